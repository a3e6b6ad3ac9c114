/*
 * Loads skeletal animation data from XML, checks it, and keeps a registry of armatures by name.
 * Text goes through parseArmatureXml, which accepts a file as a whole or not at all, and only then
 * does registerParsed replace what the file had registered before. Two maps share the state:
 * files_ records what each file supplied, and armatures_ names the current supplier of each
 * armature. When two files define the same name the later registration wins, and the earlier one
 * takes over again if the winner is removed. Sprite frame lists are released once no registered
 * file uses them.
 */
#include "engine/core/ArmatureDataManager.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/FileUtils.h"
#include "engine/core/SpriteFrameCache.h"

namespace engine {
namespace {

// Bounds that keep every value meaningful and every computation finite.
constexpr double kMaxMagnitude = 1e6;  // positions, scales, rotations
// These limits all fit in an int, so readInt can narrow its checked long without loss.
constexpr long kMaxZ = 100000;
constexpr long kMaxDuration = 100000;  // frames
constexpr long kMaxFps = 1000;

// Created on first use. It is returned by reference so that getInstance can fill the same pointer
// that reset empties.
std::unique_ptr<ArmatureDataManager>& instance() {
    static std::unique_ptr<ArmatureDataManager> p;
    return p;
}

// Decides whether a number was the whole attribute: "12 " passes, "12px" does not.
bool onlySpaceLeft(const char* p) {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    return *p == 0;
}

// Result of reading an optional attribute.
enum class Attr { Absent, Ok, Bad };

// Writes to out only when the result is Ok, so on Absent or Bad the caller's earlier value stands.
// That is what lets a default or an inherited value show through.
Attr readFloat(const tinyxml2::XMLElement* e, const char* name, float& out) {
    const char* s = e->Attribute(name);
    if (!s) return Attr::Absent;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    double v = std::strtod(s, &end);
    // end == s means no number was found. strtod also accepts "inf" and "nan", which is why
    // finiteness is tested separately.
    if (end == s || errno == ERANGE || !onlySpaceLeft(end) || !std::isfinite(v) || std::fabs(v) > kMaxMagnitude)
        return Attr::Bad;
    out = float(v);
    return Attr::Ok;
}

// Works like readFloat, with inclusive limits. The base is fixed at 10, so "010" is ten, and "1.5"
// is Bad because ".5" is left over.
Attr readInt(const tinyxml2::XMLElement* e, const char* name, long lo, long hi, int& out) {
    const char* s = e->Attribute(name);
    if (!s) return Attr::Absent;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    if (end == s || errno == ERANGE || !onlySpaceLeft(end) || v < lo || v > hi) return Attr::Bad;
    out = int(v);
    return Attr::Ok;
}

// Reads the pose attributes present on `e` over `pose`.
bool readPose(const tinyxml2::XMLElement* e, BonePose& pose) {
    struct Field {
        const char* name;
        float* value;
    } fields[] = {{"x", &pose.x}, {"y", &pose.y}, {"sx", &pose.sx}, {"sy", &pose.sy}, {"r", &pose.r}, {"a", &pose.a}};
    // An absent attribute is not an error; it keeps the value already in the pose. On a failure
    // some fields may have been overwritten, so the caller must discard the pose.
    for (auto& f : fields)
        if (readFloat(e, f.name, *f.value) == Attr::Bad) return false;
    // Tested after the loop, so it covers the final alpha, whether it was read here or inherited.
    if (pose.a < 0 || pose.a > 255) return false;
    if (const char* frame = e->Attribute("frame")) pose.frame = frame;
    return true;
}

// One parser serves a whole document. Each step returns false at the first problem, with error
// holding the message, and the callers pass that false straight up.
struct Parser {
    std::string error;

    bool fail(const std::string& what) {
        error = what;
        return false;
    }

    // A bone is appended only after every check, so its parent must already be in the list. Each
    // parent index is therefore lower than the bone's own: a bone cannot be its own ancestor, and
    // one forward pass meets parents before children.
    bool parseBone(const tinyxml2::XMLElement* e, ArmatureData& arm) {
        BoneData b;
        const char* name = e->Attribute("name");
        if (!name || !*name) return fail("armature '" + arm.name + "': a bone without a name");
        b.name = name;
        // Names must be unique because parents and tracks refer to bones by name.
        if (arm.boneIndex(b.name) >= 0) return fail("armature '" + arm.name + "': bone '" + b.name + "' twice");
        if (const char* parent = e->Attribute("parent")) {
            // An empty parent attribute means the same as none: b.parent keeps its default.
            if (*parent) {
                b.parent = arm.boneIndex(parent);
                if (b.parent < 0)
                    return fail("armature '" + arm.name + "': bone '" + b.name + "' names parent '" + parent +
                                "', which is not an earlier bone");
            }
        }
        // Both reads fall back on the defaults in BoneData when an attribute is absent; only an
        // unusable value is refused.
        if (!readPose(e, b.setup) || readInt(e, "z", -kMaxZ, kMaxZ, b.z) == Attr::Bad)
            return fail("armature '" + arm.name + "': bone '" + b.name + "' has an unreadable number");
        arm.bones.push_back(std::move(b));
        return true;
    }

    bool parseTrack(const tinyxml2::XMLElement* t, const ArmatureData& arm, MovementData& m) {
        std::string where = "armature '" + arm.name + "', movement '" + m.name + "'";
        const char* boneName = t->Attribute("bone");
        int bone = boneName ? arm.boneIndex(boneName) : -1;
        if (bone < 0) return fail(where + ": a track of an unknown bone");
        // In range because parseMovement sized the tracks to the number of bones before calling
        // this.
        auto& keys = m.tracks[size_t(bone)];
        // A track without keys is refused below, so a filled list can only mean an earlier track
        // for the same bone.
        if (!keys.empty()) return fail(where + ": two tracks of bone '" + std::string(boneName) + "'");
        // Each key starts from the pose of the key before it, and the first from the bone's setup
        // pose. If the setup has x = 5, a key without x keeps 5; after a key with x = 20, a later
        // key that gives only y still has x = 20.
        BonePose previous = arm.bones[size_t(bone)].setup;
        for (auto* k = t->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
            KeyData key;
            // Anything but Ok fails here, so unlike the pose values the frame is required. Both 0
            // and the duration itself are allowed.
            if (readInt(k, "f", 0, m.duration, key.frame) != Attr::Ok)
                return fail(where + ", bone '" + boneName + "': a key without a frame in 0.." +
                            std::to_string(m.duration));
            // Strictly rising frames are what poseAt relies on: its binary search needs sorted
            // keys, and its division needs two different frames.
            if (!keys.empty() && key.frame <= keys.back().frame)
                return fail(where + ", bone '" + boneName + "': key frames do not increase");
            key.pose = previous;
            if (!readPose(k, key.pose)) return fail(where + ", bone '" + boneName + "': an unreadable number");
            previous = key.pose;
            keys.push_back(std::move(key));
        }
        if (keys.empty()) return fail(where + ", bone '" + boneName + "': a track without keys");
        return true;
    }

    bool parseMovement(const tinyxml2::XMLElement* e, ArmatureData& arm) {
        MovementData m;
        const char* name = e->Attribute("name");
        if (!name || !*name) return fail("armature '" + arm.name + "': a movement without a name");
        m.name = name;
        std::string where = "armature '" + arm.name + "', movement '" + m.name + "'";
        int loop = 0;
        // All three attributes are required, and both duration and fps are at least 1, so neither
        // can be a zero divisor later.
        if (readInt(e, "duration", 1, kMaxDuration, m.duration) != Attr::Ok ||
            readInt(e, "fps", 1, kMaxFps, m.fps) != Attr::Ok || readInt(e, "loop", 0, 1, loop) != Attr::Ok)
            return fail(where + ": duration, fps or loop missing or out of range");
        m.loop = loop == 1;
        // One slot per bone, in bone order. A slot left empty means that this movement does not
        // animate the bone.
        m.tracks.resize(arm.bones.size());
        for (auto* t = e->FirstChildElement("track"); t; t = t->NextSiblingElement("track"))
            if (!parseTrack(t, arm, m)) return false;
        arm.movements.push_back(std::move(m));
        return true;
    }

    // Only bone and movement children are read, and elements with other names are passed over.
    // Bones may come after movements in the file, since each kind gets its own pass.
    bool parseArmature(const tinyxml2::XMLElement* e, ArmatureData& arm) {
        const char* name = e->Attribute("name");
        if (!name || !*name) return fail("an armature without a name");
        arm.name = name;
        // All bones first, so that the tracks of every movement can name any of them.
        for (auto* c = e->FirstChildElement("bone"); c; c = c->NextSiblingElement("bone"))
            if (!parseBone(c, arm)) return false;
        for (auto* c = e->FirstChildElement("movement"); c; c = c->NextSiblingElement("movement"))
            if (!parseMovement(c, arm)) return false;
        return true;
    }
};

// Blends the numbers linearly, with t = 0 giving p and t = 1 giving q. The rotation is mixed as a
// plain number too: halfway from 350 to 10 is 180. A frame name cannot be blended, so p's is held.
BonePose lerp(const BonePose& p, const BonePose& q, double t) {
    BonePose o;
    auto mix = [t](float a, float b) { return float(a + (b - a) * t); };
    o.x = mix(p.x, q.x);
    o.y = mix(p.y, q.y);
    o.sx = mix(p.sx, q.sx);
    o.sy = mix(p.sy, q.sy);
    o.r = mix(p.r, q.r);
    o.a = mix(p.a, q.a);
    o.frame = p.frame;
    return o;
}

// Replaces the extension, or appends one if the file name has none: "a/hero.xml" becomes
// "a/hero.png". A dot before the last slash belongs to a folder, so "v1.2/hero" becomes
// "v1.2/hero.png".
std::string withExtension(const std::string& path, const char* ext) {
    auto dot = path.rfind('.');
    auto slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
    return path.substr(0, dot) + ext;
}

}  // namespace

// ---------------------------------------------------------------- data

BonePose MovementData::poseAt(const std::vector<BoneData>& bones, size_t bone, double f) const {
    // A bone without keys rests in its setup pose. The index must be valid for bones even when it
    // lies beyond the tracks.
    if (bone >= tracks.size() || tracks[bone].empty()) return bones[bone].setup;
    const auto& keys = tracks[bone];
    // Holding the first and last pose outside the keyed range also protects the search below: f
    // now lies strictly between two keys, so both next and next - 1 exist.
    if (f <= keys.front().frame) return keys.front().pose;
    if (f >= keys.back().frame) return keys.back().pose;
    // The last key at or before f; the frame shown is that key's.
    auto next = std::upper_bound(keys.begin(), keys.end(), f,
                                 [](double v, const KeyData& k) { return v < double(k.frame); });
    // For keys at frames 0 and 10 and f = 2.5, k0 is frame 0, k1 is frame 10 and the blend factor
    // is 0.25.
    const KeyData& k1 = *next;
    const KeyData& k0 = *(next - 1);
    return lerp(k0.pose, k1.pose, (f - k0.frame) / double(k1.frame - k0.frame));
}

int ArmatureData::movementIndex(const std::string& n) const {
    for (size_t i = 0; i < movements.size(); ++i)
        if (movements[i].name == n) return int(i);
    return -1;
}

// An exact, case-sensitive search from the front; -1 means not found. parseBone uses it while the
// list is still growing, so it sees only the bones read so far.
int ArmatureData::boneIndex(const std::string& n) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return int(i);
    return -1;
}

// On failure out is empty and the message goes to error, if one was given. On success the message
// is cleared. A valid root without armatures succeeds with an empty list.
bool parseArmatureXml(const std::string& text, std::vector<ArmatureDataPtr>& out, std::string* error) {
    out.clear();
    auto failWith = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return failWith("not well-formed XML");
    const auto* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), "armatureData") != 0) return failWith("the root is not <armatureData>");
    Parser parser;
    // Collected apart from out, so that a failure in a later armature does not hand over the
    // earlier ones.
    std::vector<ArmatureDataPtr> result;
    for (auto* a = root->FirstChildElement("armature"); a; a = a->NextSiblingElement("armature")) {
        auto arm = std::make_shared<ArmatureData>();
        if (!parser.parseArmature(a, *arm)) return failWith(parser.error);
        for (auto& earlier : result)
            if (earlier->name == arm->name) return failWith("armature '" + arm->name + "' twice");
        result.push_back(std::move(arm));
    }
    out = std::move(result);
    if (error) error->clear();
    return true;
}

// ---------------------------------------------------------------- registry

ArmatureDataManager* ArmatureDataManager::getInstance() {
    // Builds the manager on the first call, and again on the first call after a reset.
    if (!instance()) instance() = std::make_unique<ArmatureDataManager>();
    return instance().get();
}

// Destroys the manager, so a pointer obtained from getInstance earlier must not be used again.
// Armature data that others still hold lives on, because it is shared.
void ArmatureDataManager::reset() { instance().reset(); }

// Derives the other two paths from the configuration path: "hero.xml" goes with "hero.png" and
// "hero.plist".
bool ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath) {
    return addArmatureFileInfo(withExtension(configFilePath, ".png"), withExtension(configFilePath, ".plist"),
                               configFilePath);
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& configFilePath) {
    auto known = files_.find(configFilePath);
    // The parsed data is reused only if the image and the frame list are also the same; otherwise
    // the file is read again.
    if (known != files_.end() && known->second.imagePath == imagePath && known->second.plistPath == plistPath) {
        // Already parsed: make its armatures current again.
        std::vector<ArmatureDataPtr> armatures = known->second.armatures;
        // The list is copied first because registerParsed erases this file's entry, and known with
        // it, before storing the new one.
        return registerParsed(imagePath, plistPath, configFilePath, std::move(armatures));
    }
    FileUtils* fu = FileUtils::getInstance();
    std::string text = fu->getStringFromFile(configFilePath);
    // An empty text is treated as a missing file: it is recorded and nothing is registered.
    if (text.empty()) {
        fu->recordMissing(configFilePath);
        return false;
    }
    return addArmatureFileContent(imagePath, plistPath, configFilePath, text);
}

bool ArmatureDataManager::addArmatureFileContent(const std::string& imagePath, const std::string& plistPath,
                                                 const std::string& configFilePath, const std::string& xmlText) {
    std::vector<ArmatureDataPtr> armatures;
    std::string error;
    // Parsing comes before any change to the registry, so a malformed text leaves an earlier
    // registration of the same file in place.
    if (!parseArmatureXml(xmlText, armatures, &error)) {
        FileUtils::getInstance()->recordMissing(configFilePath + " (malformed armature file: " + error + ")");
        return false;
    }
    return registerParsed(imagePath, plistPath, configFilePath, std::move(armatures));
}

bool ArmatureDataManager::registerParsed(const std::string& imagePath, const std::string& plistPath,
                                         const std::string& configFilePath, std::vector<ArmatureDataPtr> armatures) {
    // The old registration goes first, so names that the new data no longer contains disappear or
    // fall back to another file. If the frame list stays the same it is not released in between.
    std::string previousPlist = forgetFile(configFilePath);
    if (previousPlist != plistPath) releaseFrameListIfUnused(previousPlist);
    // The frame cache loads each frame list once, however many skeletons share it.
    if (!plistPath.empty()) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, imagePath);
    FileInfo& info = files_[configFilePath];
    info.imagePath = imagePath;
    info.plistPath = plistPath;
    info.armatures = std::move(armatures);
    // The counter rises with each registration, repeated ones included, and lets forgetFile find
    // the most recent supplier.
    info.order = nextOrder_++;
    // Takes over names that another file may hold now. That file keeps its own data in files_,
    // ready for a fallback.
    for (auto& a : info.armatures) armatures_[a->name] = Entry{a, configFilePath};
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath) {
    if (!files_.count(configFilePath)) return;
    // forgetFile has to run first: while the file is still in files_, it would count as a user of
    // its own frame list.
    releaseFrameListIfUnused(forgetFile(configFilePath));
}

void ArmatureDataManager::releaseFrameListIfUnused(const std::string& plist) {
    if (plist.empty()) return;
    for (auto& [name, info] : files_)
        if (info.plistPath == plist) return;  // another skeleton still draws from it
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
}

// Removes the file from both maps and returns its frame list path, leaving the release to the
// caller. An unknown file gives an empty path, which releaseFrameListIfUnused ignores.
std::string ArmatureDataManager::forgetFile(const std::string& configFilePath) {
    auto it = files_.find(configFilePath);
    if (it == files_.end()) return std::string();
    // Moved out and erased before the search below, so the file cannot be picked as its own
    // fallback.
    FileInfo removed = std::move(it->second);
    files_.erase(it);
    for (auto& a : removed.armatures) {
        auto entry = armatures_.find(a->name);
        // A name that another file has since taken over is left alone. If A and then B register
        // "hero", removing A changes nothing for that name, while removing B brings A's version
        // back.
        if (entry == armatures_.end() || entry->second.file != configFilePath) continue;
        // Fall back to the most recently registered other file with this name.
        uint64_t bestOrder = 0;
        Entry best;
        for (auto& [name, info] : files_) {
            for (auto& other : info.armatures) {
                if (other->name == a->name && info.order > bestOrder) {
                    bestOrder = info.order;
                    best = Entry{other, name};
                }
            }
        }
        if (best.data)
            entry->second = best;
        else
            armatures_.erase(entry);
    }
    return removed.plistPath;
}

// Returns null for an unknown name. The result shares ownership, so it stays valid after its file
// is removed or replaced, but it does not follow to the new data.
ArmatureDataPtr ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second.data;
}

}  // namespace engine
