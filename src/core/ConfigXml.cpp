#include "core/ConfigXml.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <tinyxml2.h>

#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"

const char* const sAppName = "Kelbo";
std::string dynamicPath;

const char* const strElmArr[kConfigGroupCount] = {
    "gLevel",      "gMoney",        "gCash",       "gPower",         "gPowerMax",    "gUseStar",    "gPowerTime",
    "gPowerSec",   "gLockLv",       "gLevelStar",  "gLevelScore",    "gAwardCash",   "gAwardPower", "gIngredients",
    "gUpgradeKitchen", "gTasksFinish", "gTasksDrinks", "gTasksGuest", "gGuid",       "gMusic",      "gEffect",
    "gGuest",      "gDate",         "gDateCount",  "gNew",           "gEncyclopedia", "gAchievement",
    "gAchievementType", "gStudyState", "gStudyTime", "gDouble",      "gOther_1",     "gOther_2",    "gOther_3",
    "gOther_4",    "gOther_5",      "gEnd",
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

// Writes `data` to a sibling temporary file, flushes it to the disk and
// renames it over `path`, so that `path` holds either its old or its new
// content whatever happens during the write. False (and `path` untouched)
// on any failure.
bool writeFileAtomically(const std::string& path, const std::string& data) {
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = data.data();
    size_t left = data.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// The document as tinyxml2's default indented layout.
std::string printDocument(tinyxml2::XMLDocument& doc) {
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    return std::string(printer.CStr(), size_t(printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0));
}

bool loadDocument(tinyxml2::XMLDocument& doc, const std::string& path) {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty()) return false;
    return doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS && doc.RootElement() != nullptr;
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

void ConfigXml::resetInstance() {
    dynaConf.clear();
    delete pDynamicDoc;
    pDynamicDoc = nullptr;
    pDynamicRoot = nullptr;
    dynamicPath.clear();
    inited = false;
    updata = false;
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
    auto* doc = new tinyxml2::XMLDocument();
    if (!loadDocument(*doc, path)) {
        delete doc;
        return nullptr;
    }
    for (tinyxml2::XMLElement* g = doc->RootElement()->FirstChildElement(); g; g = g->NextSiblingElement()) {
        if (const char* text = g->GetText()) map[g->Name()] = text;
        for (const tinyxml2::XMLAttribute* a = g->FirstAttribute(); a; a = a->Next())
            map[std::string(g->Name()) + "::" + a->Name()] = a->Value();
    }
    return doc;
}

tinyxml2::XMLDocument* parseDocNormal(std::map<std::string, std::string>& map, const std::string& path) {
    return parseDoc(map, path);
}

bool precheck() {
    dynamicPath = ConfigXml::configPath();
    struct stat st;
    if (::stat(dynamicPath.c_str(), &st) == 0) return true;

    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
    tinyxml2::XMLElement* root = doc.NewElement("config");
    doc.InsertEndChild(root);
    for (const char* group : strElmArr) root->InsertEndChild(doc.NewElement(group));
    if (!writeFileAtomically(dynamicPath, printDocument(doc))) return false;
    ConfigXml::initXml();
    return true;
}

void ConfigXml::initXml() {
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
    precheck();
    if (tinyxml2::XMLDocument* doc = parseDoc(dynaConf, dynamicPath)) {
        delete pDynamicDoc;
        pDynamicDoc = doc;
        pDynamicRoot = doc->RootElement();
    }
    ConfigXml::inited = true;
    return true;
}

std::string ConfigXml::getStrProp(const char* group, const char* key) {
    if (!inited) ConfigInit();
    if (updata) {
        ConfigInit();
        updata = false;
    }
    auto it = dynaConf.find(mapKey(group, key));
    return it == dynaConf.end() ? std::string() : it->second;
}

std::string ConfigXml::getPropNormal(const char* group, const char* key) {
    if (!inited) ConfigInit();
    auto it = dynaConf.find(mapKey(group, key));
    return it == dynaConf.end() ? std::string() : it->second;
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
    const std::string path = configPath();
    tinyxml2::XMLDocument doc;
    // A file that is gone or unreadable is left alone rather than replaced by
    // a document holding this one value. The next read reloads: a file that
    // is gone is then created again with its defaults.
    if (!loadDocument(doc, path)) {
        updata = true;
        return;
    }
    for (tinyxml2::XMLElement* g = doc.RootElement()->FirstChildElement(); g; g = g->NextSiblingElement()) {
        if (std::strcmp(g->Name(), group) != 0) continue;
        g->SetAttribute(key, stored.c_str());
        break;
    }
    // tinyxml2 accepts some damaged files that it does not print back in a
    // form it can read again; such a file is left as it is.
    const std::string text = printDocument(doc);
    tinyxml2::XMLDocument check;
    if (check.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS && check.RootElement())
        writeFileAtomically(path, text);
    updata = true;
}
