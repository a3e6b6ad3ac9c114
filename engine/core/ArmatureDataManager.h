#pragma once
// Skeleton data of armature animations and the registry that loads it.
//
// An armature file set is a PNG texture, its frame list and one or more XML
// skeleton files (docs/formats.md). Registering a skeleton file loads the
// frame list into the sprite-frame cache (once per frame list, however many
// skeleton files share it) and makes the file's armatures available by name;
// a later file with the same armature name replaces the earlier one. A
// skeleton file that is missing or malformed registers nothing and is
// recorded as a missing resource.
//
// Parsed data is immutable and shared: an Armature node keeps the data it was
// built from, so replacing or removing a file never disturbs a node that is
// already on screen.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The animatable values of one bone: position in points relative to the
// parent bone, scale, rotation in degrees clockwise, opacity 0..255 and the
// displayed frame ("" for none).
struct BonePose {
    float x = 0, y = 0;
    float sx = 1, sy = 1;
    float r = 0;
    float a = 255;
    std::string frame;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for the armature origin
    int z = 0;
    BonePose setup;
};

// A key pose with every value resolved: attributes left out in the file
// carry the previous key's value (the setup pose's for the first key).
struct KeyData {
    int frame = 0;
    BonePose pose;
};

struct MovementData {
    std::string name;
    int duration = 1;  // frames
    int fps = 24;
    bool loop = false;
    // Keys of each bone (indexed like ArmatureData::bones), strictly
    // increasing frames in 0..duration; empty when the bone is not keyed and
    // holds its setup pose.
    std::vector<std::vector<KeyData>> tracks;

    // The pose of bone `bone` at (possibly fractional) frame `f`.
    BonePose poseAt(const std::vector<BoneData>& bones, size_t bone, double f) const;
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    // Index of the first movement with this name, -1 when there is none.
    int movementIndex(const std::string& name) const;
    int boneIndex(const std::string& name) const;
};

using ArmatureDataPtr = std::shared_ptr<const ArmatureData>;

// Parses skeleton XML text. False (with `error` set and `out` empty) when the
// text is not well-formed XML, the root is not <armatureData>, or any
// armature, bone, movement, track or key is incomplete or inconsistent:
// unreadable or out-of-range numbers, a parent that is not an earlier bone,
// a track of an unknown bone, keys outside 0..duration or not increasing.
bool parseArmatureXml(const std::string& text, std::vector<ArmatureDataPtr>& out, std::string* error = nullptr);

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void reset();

    // Registers "NAME.xml" with "NAME.png" and "NAME.plist" beside it.
    bool addArmatureFileInfo(const std::string& configFilePath);
    // Registers a skeleton file with the texture and frame list it draws
    // from. Registering a file again makes its armatures current again.
    // False when the skeleton file is missing or malformed (nothing is
    // registered from it); a missing texture or frame list only leaves the
    // bones without pictures.
    bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFilePath);
    // Same, with the skeleton text given directly (`configFilePath` names it).
    bool addArmatureFileContent(const std::string& imagePath, const std::string& plistPath,
                                const std::string& configFilePath, const std::string& xmlText);
    // Forgets the file's armatures (a name also defined by another registered
    // file falls back to the most recently registered of those) and, when no
    // other registered file uses its frame list, the frame list's frames.
    void removeArmatureFileInfo(const std::string& configFilePath);

    // Null when no registered file defines the name.
    ArmatureDataPtr getArmatureData(const std::string& name) const;
    bool isFileRegistered(const std::string& configFilePath) const { return files_.count(configFilePath) > 0; }
    size_t getArmatureCount() const { return armatures_.size(); }

private:
    struct FileInfo {
        std::string imagePath;
        std::string plistPath;
        std::vector<ArmatureDataPtr> armatures;
        uint64_t order = 0;  // when it was last registered
    };
    struct Entry {
        ArmatureDataPtr data;
        std::string file;
    };
    bool registerParsed(const std::string& imagePath, const std::string& plistPath,
                        const std::string& configFilePath, std::vector<ArmatureDataPtr> armatures);
    // Drops the file's record and its armature names; returns its frame list.
    std::string forgetFile(const std::string& configFilePath);
    void releaseFrameListIfUnused(const std::string& plist);

    std::unordered_map<std::string, FileInfo> files_;
    std::unordered_map<std::string, Entry> armatures_;
    uint64_t nextOrder_ = 1;
};

}  // namespace engine
