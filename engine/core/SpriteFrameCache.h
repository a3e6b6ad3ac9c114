#pragma once
// Sprite frames by name, added from frame lists (XML property lists) with
// their texture. A damaged frame list adds nothing and is recorded as a
// missing resource; a frame that is asked for and absent is recorded too.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/SpriteFrame.h"

namespace engine {

struct FrameListEntry {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
};

struct FrameList {
    std::vector<FrameListEntry> frames;
    std::string textureFileName;
};

// Parses frame-list text. False (and an empty list) when it is malformed:
// not XML, no frames dictionary, or a frame with unreadable or impossible
// numbers.
bool parseFrameList(const std::string& text, FrameList& out);

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void reset();

    // Adds the frames of `plist`, reading the texture named inside it (from
    // the plist's folder) or `texturePath` when given. Returns false when
    // nothing could be added.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& texturePath = "");
    bool addSpriteFramesWithFileContent(const std::string& text, Texture2D* texture, const std::string& plistName);
    void removeSpriteFramesFromFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    // Null (recorded as missing) when absent.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) > 0; }
    bool isPlistLoaded(const std::string& plist) const { return plists_.count(plist) > 0; }
    size_t getFrameCount() const { return frames_.size(); }

private:
    // Each loaded list's own frames, and when it was loaded: a name several
    // lists share shows the latest list's frame, and when that list is
    // removed, the frame of the latest list still loaded that has the name.
    struct LoadedList {
        std::vector<RefPtr<SpriteFrame>> frames;
        uint64_t order = 0;
    };
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, LoadedList> plists_;
    uint64_t loads_ = 0;
};

}  // namespace engine
