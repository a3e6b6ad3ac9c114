#include "core/ConfigXml.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <unordered_map>

#include <tinyxml2.h>

#include "core/SaveFile.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"

const char* const sAppName = "Kelbo";
std::string dynamicPath;

const char* const strElmArr[kConfigGroupCount] = {
    "gLevel",      "gMoney",        "gCash",           "gPower",           "gPowerMax",    "gUseStar",
    "gPowerTime",  "gPowerSec",     "gLockLv",         "gLevelStar",       "gLevelScore",  "gAwardCash",
    "gAwardPower", "gIngredients",  "gUpgradeKitchen", "gTasksFinish",     "gTasksDrinks", "gTasksGuest",
    "gGuid",       "gMusic",        "gEffect",         "gGuest",           "gDate",        "gDateCount",
    "gNew",        "gEncyclopedia", "gAchievement",    "gAchievementType", "gStudyState",  "gStudyTime",
    "gDouble",     "gOther_1",      "gOther_2",        "gOther_3",         "gOther_4",     "gOther_5",
    "gEnd",
};

std::map<std::string, std::string> dynaConf;
tinyxml2::XMLDocument* pDynamicDoc = nullptr;
tinyxml2::XMLElement* pDynamicRoot = nullptr;

bool ConfigXml::inited = false;
bool ConfigXml::updata = false;
const int ConfigXml::kScrambleMask = 7;

namespace {

// First-run kitchenware: bit n set = kitchenware n owned at level 1.
constexpr int kStartKitchenwareMask = 194;
constexpr int kStartKitchenwareScan = 7;

// Where the document goes and what the disk holds.
struct Store {
    std::string target;       // the file writes replace: the save, or its backup while the save is unreadable
    bool keepBackup = false;  // a write to the save keeps the content it replaces as the backup
    bool writable = false;    // false: the values live in memory only
    bool pending = false;     // the document holds changes the file does not
    int batchDepth = 0;
    SaveFile::Identity onDisk;  // the target's content after the last read or write ...
    std::string onDiskText;     // ... and its bytes
    int writes = 0;
    bool writeFailureSaid = false;
    bool backupFailureSaid = false;
    // Group name -> the first element of that name: the one writes change.
    std::unordered_map<std::string, tinyxml2::XMLElement*> groups;
};

Store gStore;

void say(const std::string& line) {
    std::fprintf(stderr, "kelbo: %s\n", line.c_str());
}

// The document as tinyxml2's default indented layout.
std::string printDocument(const tinyxml2::XMLDocument& doc) {
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    return std::string(printer.CStr(), size_t(printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0));
}

// Parses `text`; null (and `why` set) when it is empty or does not parse.
tinyxml2::XMLDocument* parseText(const std::string& text, std::string* why) {
    if (text.empty()) {
        if (why) *why = "the file is empty";
        return nullptr;
    }
    auto* doc = new tinyxml2::XMLDocument();
    if (doc->Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !doc->RootElement()) {
        if (why) *why = std::string("it does not parse: ") + (doc->Error() ? doc->ErrorStr() : "no root element");
        delete doc;
        return nullptr;
    }
    return doc;
}

void fillMap(std::map<std::string, std::string>& map, tinyxml2::XMLDocument& doc) {
    for (tinyxml2::XMLElement* g = doc.RootElement()->FirstChildElement(); g; g = g->NextSiblingElement()) {
        if (const char* text = g->GetText()) map[g->Name()] = text;
        std::string prefix = std::string(g->Name()) + "::";
        for (const tinyxml2::XMLAttribute* a = g->FirstAttribute(); a; a = a->Next())
            map[prefix + a->Name()] = a->Value();
    }
}

// Makes `doc` the in-memory copy of `path`, which holds `text`.
void adopt(tinyxml2::XMLDocument* doc, const std::string& path, bool keepBackup, const SaveFile::Identity& identity,
           std::string text) {
    delete pDynamicDoc;
    pDynamicDoc = doc;
    pDynamicRoot = doc->RootElement();
    gStore.groups.clear();
    for (tinyxml2::XMLElement* g = pDynamicRoot->FirstChildElement(); g; g = g->NextSiblingElement())
        gStore.groups.emplace(g->Name(), g);
    gStore.target = path;
    gStore.keepBackup = keepBackup;
    gStore.writable = true;
    gStore.pending = false;
    gStore.onDisk = identity;
    gStore.onDiskText = std::move(text);
}

// tinyxml2 accepts some damaged files that it does not print back in a form
// it can read; such a document is never written. A file this store wrote
// prints back as it is, so the check costs one print.
bool printsBackReadable(const tinyxml2::XMLDocument& doc, const std::string& text) {
    const std::string printed = printDocument(doc);
    if (printed == text) return true;
    std::unique_ptr<tinyxml2::XMLDocument> again(parseText(printed, nullptr));
    return again != nullptr;
}

// Reads and parses `path`; the reason in `why` when that fails.
tinyxml2::XMLDocument* loadFile(const std::string& path, std::string& text, SaveFile::Identity& identity,
                                std::string& why) {
    bool exists = false;
    SaveFile::Result r = SaveFile::readAll(path, text, exists, &identity);
    if (!r.ok) {
        why = exists ? std::string(r.step) + " failed: " + std::strerror(r.error) : "there is no such file";
        return nullptr;
    }
    return parseText(text, &why);
}

// The save, or its backup when the save cannot be read. The unreadable save
// is never written: the backup takes the writes from then on.
void loadSave() {
    const std::string save = dynamicPath;
    const std::string backup = ConfigXml::backupPath();
    std::string text, why;
    SaveFile::Identity identity;
    if (tinyxml2::XMLDocument* doc = loadFile(save, text, identity, why)) {
        const bool writable = printsBackReadable(*doc, text);
        fillMap(dynaConf, *doc);
        adopt(doc, save, true, identity, std::move(text));
        if (!writable) {
            gStore.writable = false;
            say("the save " + save + " is damaged in a way that cannot be written back; its values are read, " +
                "it is left as it is, and nothing is saved");
        }
        return;
    }
    std::string backupWhy;
    if (tinyxml2::XMLDocument* doc = loadFile(backup, text, identity, backupWhy)) {
        if (printsBackReadable(*doc, text)) {
            fillMap(dynaConf, *doc);
            adopt(doc, backup, false, identity, std::move(text));
            say("the save " + save + " cannot be read (" + why + "); the backup " + backup +
                " is loaded instead and keeps the progress from now on; " + save + " is left as it is");
            return;
        }
        delete doc;
        backupWhy = "it cannot be written back";
    }
    say("the save " + save + " cannot be read (" + why + "), nor its backup " + backup + " (" + backupWhy +
        "); both are left as they are and nothing is saved");
}

// Writes the document when it holds changes; false when that failed.
bool flush() {
    if (!gStore.pending) return true;
    if (!gStore.writable || !pDynamicDoc) return false;
    std::string text = printDocument(*pDynamicDoc);
    SaveFile::Backup backup;
    if (gStore.keepBackup) {
        backup.path = ConfigXml::backupPath();
        backup.current = gStore.onDisk;
        backup.currentText = &gStore.onDiskText;
    }
    SaveFile::Result backupResult;
    SaveFile::Identity written;
    const SaveFile::Result r = SaveFile::replace(gStore.target, text, backup, &backupResult, &written);
    if (!r.ok) {
        if (!gStore.writeFailureSaid)
            say("cannot write the save (" + r.describe(gStore.target) +
                "); the progress is kept in memory and written at the next save");
        gStore.writeFailureSaid = true;
        return false;
    }
    if (!backupResult.ok && !gStore.backupFailureSaid) {
        say("cannot keep the backup of the save (" + backupResult.describe(backup.path) + ")");
        gStore.backupFailureSaid = true;
    }
    if (gStore.writeFailureSaid) say("the save " + gStore.target + " is written again");
    gStore.writeFailureSaid = false;
    gStore.pending = false;
    ++gStore.writes;
    gStore.onDisk = written;
    gStore.onDiskText = std::move(text);
    return true;
}

std::string mapKey(const char* group, const char* key) {
    std::string k = group ? group : "";
    if (key) {
        k += "::";
        k += key;
    }
    return k;
}

// Attribute names the file can hold and read back: an XML name in ASCII.
bool isAttributeName(const char* key) {
    auto start = [](char c) { return std::isalpha((unsigned char)c) || c == '_' || c == ':'; };
    if (!start(key[0])) return false;
    for (const char* p = key; *p; ++p)
        if (!start(*p) && !std::isdigit((unsigned char)*p) && *p != '-' && *p != '.') return false;
    return true;
}

// Stored texts stay printable ASCII, so the file stays plain XML text.
bool isPrintable(const std::string& text) {
    for (char c : text)
        if ((unsigned char)c < 0x20 || (unsigned char)c > 0x7E) return false;
    return true;
}

std::string formatUnsigned(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof(buf), "%u", v);
    return buf;
}

}  // namespace

ConfigXml::ConfigXml() = default;
ConfigXml::~ConfigXml() = default;

std::string ConfigXml::configPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "A_" + sAppName + "_config.xml";
}

std::string ConfigXml::backupPath() {
    return configPath() + ".bak";
}

bool ConfigXml::hasUnsavedChanges() {
    return gStore.pending;
}

int ConfigXml::fileWrites() {
    return gStore.writes;
}

void ConfigXml::resetInstance() {
    dynaConf.clear();
    delete pDynamicDoc;
    pDynamicDoc = nullptr;
    pDynamicRoot = nullptr;
    dynamicPath.clear();
    inited = false;
    updata = false;
    gStore = Store();
    SaveFile::failWritesWith(0);
}

void ConfigXml::encodeWithNum(std::string& text) {
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char((unsigned char)text[i] + ((unsigned(i) ^ unsigned(kScrambleMask)) & 0xFFu));
}

void ConfigXml::decodeWithNum(std::string& text) {
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char((unsigned char)text[i] - ((unsigned(i) ^ unsigned(kScrambleMask)) & 0xFFu));
}

std::string ConfigXml::save(const std::string& text) {
    std::string copy = text;
    encodeWithNum(copy);
    return copy;
}

std::string ConfigXml::read(std::string& text) {
    decodeWithNum(text);
    return text;
}

tinyxml2::XMLElement* findElement(const char* name, tinyxml2::XMLElement* element) {
    if (!element || !name) return nullptr;
    if (std::strcmp(element->Name(), name) == 0) return element;
    for (tinyxml2::XMLElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement())
        if (tinyxml2::XMLElement* found = findElement(name, c)) return found;
    return nullptr;
}

tinyxml2::XMLDocument* parseDoc(std::map<std::string, std::string>& map, const std::string& path) {
    std::string text, why;
    SaveFile::Identity identity;
    tinyxml2::XMLDocument* doc = loadFile(path, text, identity, why);
    if (doc) fillMap(map, *doc);
    return doc;
}

tinyxml2::XMLDocument* parseDocNormal(std::map<std::string, std::string>& map, const std::string& path) {
    return parseDoc(map, path);
}

bool precheck() {
    dynamicPath = ConfigXml::configPath();
    struct stat st;
    if (::stat(dynamicPath.c_str(), &st) == 0 || errno != ENOENT) return true;

    // The whole first-run document is built in memory and written once, so
    // a save on the disk is always complete.
    auto* doc = new tinyxml2::XMLDocument();
    doc->InsertEndChild(doc->NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
    tinyxml2::XMLElement* root = doc->NewElement("config");
    doc->InsertEndChild(root);
    for (const char* group : strElmArr) root->InsertEndChild(doc->NewElement(group));
    adopt(doc, dynamicPath, true, SaveFile::Identity(), std::string());
    gStore.pending = true;
    ConfigXml::initXml();
    return !gStore.pending;
}

void ConfigXml::initXml() {
    Batch batch;
    const int64_t now = engine::Clock::now();
    setProp("gPowerTime", "powerTime", formatUnsigned(unsigned(now)).c_str(), false);
    setProp("gLevel", "level", "1", false);
    setProp("gMoney", "money", "200", false);
    setProp("gPower", "power", "18", false);
    setProp("gPowerMax", "powerMax", "18", false);
    setProp("gLockLv", "lockLv", "31", false);
    for (int n = 1; n <= kStartKitchenwareScan; ++n) {
        if (!(kStartKitchenwareMask & (1 << n))) continue;
        char key[32];
        std::snprintf(key, sizeof(key), "upgradeKitchen_%d", n);
        setProp("gUpgradeKitchen", key, "1", false);
    }
    // Yesterday's day number, so that the daily sign-in is open on the first day.
    const std::tm t = engine::Clock::localTime(now);
    char date[32];
    std::snprintf(date, sizeof(date), "%d%02d%02d", t.tm_year, t.tm_mon + 1, t.tm_mday - 1);
    setProp("gDate", "date", date, false);
    setProp("gEnd", "end", "1", false);
}

bool ConfigInit() {
    // Set first: the first-run defaults are written through setProp.
    ConfigXml::inited = true;
    precheck();
    if (!pDynamicDoc) loadSave();
    return true;
}

std::string ConfigXml::getStrProp(const char* group, const char* key) {
    if (!inited) ConfigInit();
    auto it = dynaConf.find(mapKey(group, key));
    return it == dynaConf.end() ? std::string() : it->second;
}

std::string ConfigXml::getPropNormal(const char* group, const char* key) {
    return getStrProp(group, key);
}

int ConfigXml::getProp(const char* group, const char* key) {
    std::string text = getStrProp(group, key);
    read(text);
    int value = 0;
    if (text.empty() || std::sscanf(text.c_str(), "%d", &value) != 1) return 0;
    return value;
}

void ConfigXml::setProp(const char* group, const char* key, const char* value, bool plain) {
    if (!group || !key || !value || !isAttributeName(key)) return;
    const std::string stored = plain ? std::string(value) : save(value);
    if (!isPrintable(stored)) return;
    if (!inited) ConfigInit();
    auto g = gStore.groups.find(group);
    if (pDynamicDoc && g != gStore.groups.end()) {
        tinyxml2::XMLElement* element = g->second;
        const tinyxml2::XMLAttribute* a = element->FindAttribute(key);
        if (!a || stored != a->Value()) {
            // The attribute belongs to `element`, which is not const.
            if (a)
                const_cast<tinyxml2::XMLAttribute*>(a)->SetAttribute(stored.c_str());
            else
                element->SetAttribute(key, stored.c_str());
            dynaConf[mapKey(group, key)] = stored;
            gStore.pending = true;
        }
    }
    // Also retries a write that failed before.
    if (gStore.batchDepth == 0) flush();
}

void ConfigXml::beginBatch() {
    ++gStore.batchDepth;
}

bool ConfigXml::endBatch() {
    if (gStore.batchDepth == 0) return flush();
    if (--gStore.batchDepth > 0) return true;
    return flush();
}
