#pragma once
// ConfigXml: the save store. Every durable value of the game is an attribute
// of one of 37 group elements in one XML file in the writable directory,
// addressed by group and key, holding decimal text in a scrambled form.
//
// Reads go through an in-memory map (`dynaConf`) filled from the file on
// first use and refilled after every write; each write loads the file,
// changes one attribute and saves the whole document again. A write replaces
// the file atomically (temporary sibling, fsync, rename), and a write whose
// load of the existing file fails is skipped, so the save on disk is always a
// complete document and an unreadable save is never overwritten. Writes
// that would make the file unreadable (a key that is no XML name, a stored
// text that is not printable ASCII) are refused.
//
// All members are static; the class has no instance data. Main thread only.

#include <map>
#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// The application name: the window title and part of the save-file name.
extern const char* const sAppName;
// Full path of the save file, set by precheck().
extern std::string dynamicPath;
// The 37 group elements of the save file, in file order.
constexpr int kConfigGroupCount = 37;
extern const char* const strElmArr[kConfigGroupCount];

// group + "::" + key -> stored (scrambled) text.
extern std::map<std::string, std::string> dynaConf;
// The document last parsed into dynaConf and its root element.
extern tinyxml2::XMLDocument* pDynamicDoc;
extern tinyxml2::XMLElement* pDynamicRoot;

class ConfigXml {
public:
    ConfigXml();
    virtual ~ConfigXml();

    // The integer value of group/key; 0 when absent, empty or not a number.
    static int getProp(const char* group, const char* key);
    // The stored (still scrambled) text of group/key, empty when absent. A
    // null key looks up the group's own text.
    static std::string getStrProp(const char* group, const char* key);
    // Writes group/key = value into the file at once; `plain` stores the
    // text as given, otherwise its scrambled form (every game caller).
    static void setProp(const char* group, const char* key, const char* value, bool plain = false);

    // The scrambled copy of a text.
    static std::string save(const std::string& text);
    // Unscrambles `text` in place and returns a copy.
    static std::string read(std::string& text);
    static void encodeWithNum(std::string& text);
    static void decodeWithNum(std::string& text);
    // Like getStrProp but never reloads after a write (only the first fill).
    static std::string getPropNormal(const char* group, const char* key);
    // Writes the first-run defaults.
    static void initXml();

    // The file's path: writable directory + "A_" + sAppName + "_config.xml".
    static std::string configPath();
    // Back to first use: empty map, flags cleared, no document (tests).
    static void resetInstance();

    // The map has been filled once / the file was written since the last fill.
    static bool inited;
    static bool updata;
    // Mask of the scramble: byte i moves by (i XOR kScrambleMask).
    static const int kScrambleMask;
};

// Sets dynamicPath; creates the file with its defaults when it does not exist.
bool precheck();
// precheck, then fills dynaConf from the file; sets ConfigXml::inited.
bool ConfigInit();
// Reads the whole file at `path` and enters every value into `map`. Returns
// the parsed document (owned by the caller) or null when the file is empty or
// does not parse; the map is then left as it was.
tinyxml2::XMLDocument* parseDoc(std::map<std::string, std::string>& map, const std::string& path);
tinyxml2::XMLDocument* parseDocNormal(std::map<std::string, std::string>& map, const std::string& path);
// Depth-first search for the first element named `name`, `element` included.
tinyxml2::XMLElement* findElement(const char* name, tinyxml2::XMLElement* element);
