#pragma once
// ConfigXml: the save store. Every durable value of the game is an attribute
// of one of 37 group elements in one XML file in the writable directory,
// addressed by group and key, holding decimal text in a scrambled form.
//
// The file is read and parsed once, at the first use. From then on the parsed
// document in memory is the copy of the file: reads are lookups in the map
// `dynaConf` (group + "::" + key), and a write changes the document and the
// map and writes the whole document, so that after a write that succeeded the
// document is what the file holds; nothing is parsed again. A write replaces
// the file atomically (temporary sibling, fsync, rename) and keeps the
// content it replaces as a backup beside it (backupPath()).
//
// Writing many keys at once: open a batch (ConfigXml::Batch, or beginBatch /
// endBatch). While a batch is open, setProp changes the document and the map
// only; the end of the outermost batch writes the file once. The file then
// holds either none or all of the batch's writes, also when the process is
// killed or the write fails.
//
//     {
//         ConfigXml::Batch batch;
//         for (int n = 100; n <= 237; ++n) storeSavedAt(save_keys::kIngredient, 0, n);
//         storeSaved(save_keys::kUseStar, 0);
//     }  // one write
//
// Failures. A write that fails (full disk, read-only directory) keeps every
// value in memory, is said once on standard error, and is retried with the
// whole document at the next write. A save that cannot be read (truncated,
// unreadable, a directory) is never written over: the backup is loaded
// instead and takes the writes from then on, and standard error says so.
// Without a readable backup every value reads 0 and nothing is written.
// Writes that would make the file unreadable (a key that is no XML name, a
// stored text that is not printable ASCII) are refused.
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
// The in-memory copy of the file and its root element.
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
    // Sets group/key = value and writes the file at once (at the end of the
    // batch when one is open); `plain` stores the text as given, otherwise its
    // scrambled form (every game caller). A value equal to the stored one
    // writes nothing.
    static void setProp(const char* group, const char* key, const char* value, bool plain = false);

    // Batches: see the overview. Batches nest; only the outermost end writes.
    // endBatch returns false when that write failed (the values stay in
    // memory and are written at the next write).
    static void beginBatch();
    static bool endBatch();
    class Batch {
    public:
        Batch() { beginBatch(); }
        ~Batch() { endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // The scrambled copy of a text.
    static std::string save(const std::string& text);
    // Unscrambles `text` in place and returns a copy.
    static std::string read(std::string& text);
    static void encodeWithNum(std::string& text);
    static void decodeWithNum(std::string& text);
    // The same as getStrProp: the map is filled once and kept by every write.
    static std::string getPropNormal(const char* group, const char* key);
    // Writes the first-run defaults, in one batch.
    static void initXml();

    // The file's path: writable directory + "A_" + sAppName + "_config.xml".
    static std::string configPath();
    // The backup beside it: configPath() + ".bak".
    static std::string backupPath();
    // True when the document holds values the file does not (a write failed).
    static bool hasUnsavedChanges();
    // Writes of the file that succeeded since the last reset (tests, benchmarks).
    static int fileWrites();
    // Back to first use: empty map, flags cleared, no document (tests).
    static void resetInstance();

    // The map has been filled once. `updata` stays false: writes keep the map
    // current, so nothing is reloaded after them.
    static bool inited;
    static bool updata;
    // Mask of the scramble: byte i moves by (i XOR kScrambleMask).
    static const int kScrambleMask;
};

// Sets dynamicPath; when the file does not exist, builds the complete
// first-run document in memory and writes it in one atomic write.
bool precheck();
// precheck, then (unless precheck created it) loads the file, or its backup
// when it cannot be read, into the document and dynaConf; sets
// ConfigXml::inited.
bool ConfigInit();
// Reads the whole file at `path` and enters every value into `map`. Returns
// the parsed document (owned by the caller) or null when the file is empty or
// does not parse; the map is then left as it was.
tinyxml2::XMLDocument* parseDoc(std::map<std::string, std::string>& map, const std::string& path);
tinyxml2::XMLDocument* parseDocNormal(std::map<std::string, std::string>& map, const std::string& path);
// Depth-first search for the first element named `name`, `element` included.
tinyxml2::XMLElement* findElement(const char* name, tinyxml2::XMLElement* element);
