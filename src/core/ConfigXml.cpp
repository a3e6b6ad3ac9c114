#include "core/ConfigXml.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string_view>
#include <unordered_map>

#include <tinyxml2.h>

#include "core/SaveFile.h"
#include "core/SaveParser.h"
#include "core/SavePrinter.h"
#include "core/SaveKeys.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"

const char* const sAppName = "Kelbo";
std::string dynamicPath;

using namespace save_keys;
const char* const strElmArr[kConfigGroupCount] = {
    kGroupLevel,       kGroupMoney,        kGroupCash,           kGroupPower,
    kGroupPowerMax,    kGroupUseStar,      kGroupPowerTime,      kGroupPowerSec,
    kGroupLockLv,      kGroupLevelStar,    kGroupLevelScore,     kGroupAwardCash,
    kGroupAwardPower,  kGroupIngredients,  kGroupUpgradeKitchen, kGroupTasksFinish,
    kGroupTasksDrinks, kGroupTasksGuest,   kGroupGuid,           kGroupMusic,
    kGroupEffect,      kGroupGuest,        kGroupDate,           kGroupDateCount,
    kGroupNew,         kGroupEncyclopedia, kGroupAchievement,    kGroupAchievementType,
    kGroupStudyState,  kGroupStudyTime,    kGroupDouble,         kGroupOther1,
    kGroupOther2,      kGroupOther3,       kGroupOther4,         kGroupOther5,
    kGroupEnd,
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
    // The root's elements as the file has them, and group name -> the first
    // of that name: the one writes change.
    SaveGroups groupList;
    std::unordered_map<std::string, size_t> groups;
    // Per group, built at its first write: key -> the part holding it and
    // the attribute, so that a write does not search the attributes.
    struct Place {
        tinyxml2::XMLElement* part;
        const tinyxml2::XMLAttribute* attribute;
    };
    std::vector<std::unique_ptr<std::unordered_map<std::string_view, Place>>> places;
    SavePrinter printer;
};

Store gStore;

void say(const std::string& line) {
    std::fprintf(stderr, "kelbo: %s\n", line.c_str());
}

void fillMap(std::map<std::string, std::string>& map, const SaveGroups& groups) {
    for (const std::vector<tinyxml2::XMLElement*>& parts : groups) {
        for (const tinyxml2::XMLElement* g : parts) {
            if (const char* text = g->GetText()) map[g->Name()] = text;
            std::string prefix = std::string(g->Name()) + "::";
            for (const tinyxml2::XMLAttribute* a = g->FirstAttribute(); a; a = a->Next())
                map[prefix + a->Name()] = a->Value();
        }
    }
}

// No document: every value reads 0 and nothing is written.
void resetDocument() {
    delete pDynamicDoc;
    pDynamicDoc = nullptr;
    pDynamicRoot = nullptr;
    gStore.groups.clear();
    gStore.groupList.clear();
    gStore.places.clear();
    gStore.printer.reset(nullptr, nullptr);
    gStore.writable = false;
}

// Makes `doc`, with its `groups`, the in-memory copy of `path`, which holds
// `text`.
void adopt(tinyxml2::XMLDocument* doc, SaveGroups groups, const std::string& path, bool keepBackup,
           const SaveFile::Identity& identity, std::string text) {
    resetDocument();
    pDynamicDoc = doc;
    pDynamicRoot = doc->RootElement();
    gStore.groupList = std::move(groups);
    gStore.places.resize(gStore.groupList.size());
    for (size_t i = 0; i < gStore.groupList.size(); ++i)
        if (!gStore.groupList[i].empty()) gStore.groups.emplace(gStore.groupList[i].front()->Name(), i);
    gStore.printer.reset(doc, &gStore.groupList);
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
bool printsBackReadable(const std::string& text) {
    const std::string printed = gStore.printer.text();
    if (printed == text) return true;
    SaveGroups groups;
    std::unique_ptr<tinyxml2::XMLDocument> again(SaveParser::parse(printed, groups, nullptr));
    return again != nullptr;
}

// Reads and parses `path`; the reason in `why` when that fails.
tinyxml2::XMLDocument* loadFile(const std::string& path, std::string& text, SaveGroups& groups,
                                SaveFile::Identity& identity, std::string& why) {
    bool exists = false;
    SaveFile::Result r = SaveFile::readAll(path, text, exists, &identity);
    if (!r.ok) {
        why = exists ? std::string(r.step) + " failed: " + std::strerror(r.error) : "there is no such file";
        return nullptr;
    }
    return SaveParser::parse(text, groups, &why);
}

// The save, or its backup when the save cannot be read. The unreadable save
// is never written: the backup takes the writes from then on.
void loadSave() {
    const std::string save = dynamicPath;
    const std::string backup = ConfigXml::backupPath();
    std::string text, why;
    SaveGroups groups;
    SaveFile::Identity identity;
    if (tinyxml2::XMLDocument* doc = loadFile(save, text, groups, identity, why)) {
        fillMap(dynaConf, groups);
        adopt(doc, std::move(groups), save, true, identity, text);
        if (!printsBackReadable(text)) {
            gStore.writable = false;
            say("the save " + save + " is damaged in a way that cannot be written back; its values are read, " +
                "it is left as it is, and nothing is saved");
        }
        return;
    }
    std::string backupWhy;
    if (tinyxml2::XMLDocument* doc = loadFile(backup, text, groups, identity, backupWhy)) {
        adopt(doc, std::move(groups), backup, false, identity, text);
        if (printsBackReadable(text)) {
            fillMap(dynaConf, gStore.groupList);
            say("the save " + save + " cannot be read (" + why + "); the backup " + backup +
                " is loaded instead and keeps the progress from now on; " + save + " is left as it is");
            return;
        }
        resetDocument();
        backupWhy = "it cannot be written back";
    }
    say("the save " + save + " cannot be read (" + why + "), nor its backup " + backup + " (" + backupWhy +
        "); both are left as they are and nothing is saved");
}

// Writes the document when it holds changes; false when that failed.
bool flush() {
    if (!gStore.pending) return true;
    if (!gStore.writable || !pDynamicDoc) return false;
    std::string text = gStore.printer.text();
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

// Where the keys of group `index` are, built at the group's first write.
std::unordered_map<std::string_view, Store::Place>& placesOf(size_t index) {
    std::unique_ptr<std::unordered_map<std::string_view, Store::Place>>& places = gStore.places[index];
    if (!places) {
        places.reset(new std::unordered_map<std::string_view, Store::Place>());
        for (tinyxml2::XMLElement* part : gStore.groupList[index])
            for (const tinyxml2::XMLAttribute* a = part->FirstAttribute(); a; a = a->Next())
                places->emplace(a->Name(), Store::Place{part, a});
    }
    return *places;
}

// Sets key = stored in group `index`; false when it held that already. A
// new key goes to the group's last part, or to a new part once that holds
// as many as a parsed part, so that no write searches a long attribute list.
bool setAttribute(size_t index, const char* key, const std::string& stored) {
    std::unordered_map<std::string_view, Store::Place>& places = placesOf(index);
    auto it = places.find(key);
    if (it != places.end()) {
        if (stored == it->second.attribute->Value()) return false;
        // The attribute belongs to a part of the document, which is not const.
        const_cast<tinyxml2::XMLAttribute*>(it->second.attribute)->SetAttribute(stored.c_str());
        gStore.printer.changed(it->second.part);
        return true;
    }
    std::vector<tinyxml2::XMLElement*>& parts = gStore.groupList[index];
    tinyxml2::XMLElement* part = parts.back();
    size_t count = 0;
    for (const tinyxml2::XMLAttribute* a = part->FirstAttribute(); a; a = a->Next()) ++count;
    if (count >= SaveParser::kPartSize && gStore.printer.keepsLines()) {
        tinyxml2::XMLElement* next = pDynamicDoc->NewElement(part->Name());
        pDynamicRoot->InsertAfterChild(part, next);
        parts.push_back(next);
        gStore.printer.added(next, index);
        part = next;
    }
    part->SetAttribute(key, stored.c_str());
    const tinyxml2::XMLAttribute* a = part->FindAttribute(key);
    places.emplace(a->Name(), Store::Place{part, a});
    gStore.printer.changed(part);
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
    resetDocument();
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
    std::string text;
    bool exists = false;
    if (!SaveFile::readAll(path, text, exists).ok || text.empty()) return nullptr;
    auto* doc = new tinyxml2::XMLDocument();
    if (doc->Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !doc->RootElement()) {
        delete doc;
        return nullptr;
    }
    SaveGroups groups;
    SaveParser::wholeGroups(*doc, groups);
    fillMap(map, groups);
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
    SaveGroups groups;
    SaveParser::wholeGroups(*doc, groups);
    adopt(doc, std::move(groups), dynamicPath, true, SaveFile::Identity(), std::string());
    gStore.pending = true;
    ConfigXml::initXml();
    return !gStore.pending;
}

void ConfigXml::initXml() {
    Batch batch;
    const int64_t now = engine::Clock::now();
    storeSaved(kPowerTime, unsigned(now));
    storeSaved(kLevel, 1);
    storeSaved(kMoney, 200);
    storeSaved(kPower, 18);
    storeSaved(kPowerMax, 18);
    storeSaved(kLockLv, 31);
    for (int n = 1; n <= kStartKitchenwareScan; ++n) {
        if (!(kStartKitchenwareMask & (1 << n))) continue;
        storeSavedAt(kUpgradeKitchen, 1, n);
    }
    // Yesterday's day number, so that the daily sign-in is open on the first day.
    const std::tm t = engine::Clock::localTime(now);
    storeSaved(kDate, std::atoi(formatText("%d%02d%02d", t.tm_year, t.tm_mon + 1, t.tm_mday - 1).c_str()));
    storeSaved(kEnd, 1);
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
    // A leading decimal number. The clock keys are written unsigned ("%u")
    // and read back as their 32 bits; anything beyond saturates, since a
    // damaged save may hold any text.
    const char* begin = text.c_str();
    char* end = nullptr;
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin) return 0;
    if (value > INT_MAX && value <= (long long)UINT_MAX) return int(uint32_t(value));
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

void ConfigXml::setProp(const char* group, const char* key, const char* value, bool plain) {
    if (!group || !key || !value || !isAttributeName(key)) return;
    const std::string stored = plain ? std::string(value) : save(value);
    if (!isPrintable(stored)) return;
    if (!inited) ConfigInit();
    auto g = gStore.groups.find(group);
    if (pDynamicDoc && g != gStore.groups.end() && setAttribute(g->second, key, stored)) {
        dynaConf[mapKey(group, key)] = stored;
        gStore.pending = true;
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
