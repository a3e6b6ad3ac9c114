/*
 * Reads plist frame lists, cuts sprite frames from their texture and hands them out by name.
 * Loading parses the whole list first, then gets the texture, and registers frames after both have
 * succeeded, so a failed load leaves the cache as it was. frames_ holds the frame currently shown
 * for a name, while plists_ keeps what each list brought and its load order. Removal needs both,
 * to give a name back to another list that also has it. Failures to read a list or find a frame go
 * to FileUtils::recordMissing.
 */
#include "engine/core/SpriteFrameCache.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/FileUtils.h"
#include "engine/core/TextureCache.h"

namespace engine {
namespace {

// Holds the singleton so that reset() can destroy it and the next getInstance() builds an empty
// one. Pointers to the old cache are invalid after a reset.
std::unique_ptr<SpriteFrameCache>& instance() {
    static std::unique_ptr<SpriteFrameCache> p;
    return p;
}

// Reads the numbers of "{a,b}" or "{{a,b},{c,d}}": exactly `count` finite numbers.
bool parseNumbers(const char* s, float* out, int count) {
    // GetText() gives null for an element without text.
    if (!s) return false;
    int n = 0;
    const char* p = s;
    while (*p) {
        // Braces, commas and spaces are all just separators; the nesting is not checked, and the
        // count alone tells "{a,b}" from "{{a,b},{c,d}}".
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        double v = std::strtod(p, &end);
        if (end == p || !std::isfinite(v) || std::fabs(v) > 1e7) return false;
        // Tested before the write, so a surplus number cannot run past the end of out.
        if (n >= count) return false;
        out[n++] = float(v);
        p = end;
    }
    return n == count;
}

// The value element following <key>name</key> in a plist <dict>.
const tinyxml2::XMLElement* dictValue(const tinyxml2::XMLElement* dict, const char* name) {
    // A plist dict is a flat run of siblings, key then value. Just the direct children are
    // searched, so keys of nested dicts are not found; the result is null when the key is absent
    // or nothing follows it.
    for (auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const char* t = k->GetText();
        if (t && std::strcmp(t, name) == 0) return k->NextSiblingElement();
    }
    return nullptr;
}

// Fills one entry from its dict. "frame" is required; the other keys have defaults when absent,
// but a malformed offset or sourceSize fails the whole entry. On failure e may be half filled, and
// the caller drops it.
bool readFrame(const tinyxml2::XMLElement* d, FrameListEntry& e) {
    float r[4];
    const auto* frame = dictValue(d, "frame");
    if (!frame || std::strcmp(frame->Name(), "string") != 0 || !parseNumbers(frame->GetText(), r, 4)) return false;
    if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0) return false;
    e.rect = Rect(r[0], r[1], r[2], r[3]);
    float o[2] = {0, 0};
    if (const auto* off = dictValue(d, "offset")) {
        if (!parseNumbers(off->GetText(), o, 2)) return false;
    }
    e.offset = Vec2(o[0], o[1]);
    e.rotated = false;
    // A plist boolean is the element itself, <true/> or <false/>, so its name is compared and not
    // its text.
    if (const auto* rot = dictValue(d, "rotated")) e.rotated = std::strcmp(rot->Name(), "true") == 0;
    // Without a sourceSize the picture counts as untrimmed, as large as its frame.
    float s[2] = {r[2], r[3]};
    if (const auto* src = dictValue(d, "sourceSize")) {
        if (!parseNumbers(src->GetText(), s, 2) || s[0] <= 0 || s[1] <= 0) return false;
    }
    e.sourceSize = Size(s[0], s[1]);
    return true;
}

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    // The slash is kept, so "ui/a.plist" gives "ui/", and a path without a folder gives an empty
    // string; either can be put straight before a file name.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool parseFrameList(const std::string& text, FrameList& out) {
    // Cleared here and filled at the very end, so a caller never sees part of a list after a
    // failure.
    out = FrameList();
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return false;
    const auto* plist = doc.FirstChildElement("plist");
    const auto* root = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!root) return false;
    const auto* frames = dictValue(root, "frames");
    if (!frames || std::strcmp(frames->Name(), "dict") != 0) return false;
    FrameList list;
    for (auto* k = frames->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const auto* d = k->NextSiblingElement();
        const char* name = k->GetText();
        // One bad entry rejects the whole list. Two keys in a row are caught here too, since the
        // element after the first is then not a dict.
        if (!name || !*name || !d || std::strcmp(d->Name(), "dict") != 0) return false;
        FrameListEntry e;
        e.name = name;
        if (!readFrame(d, e)) return false;
        list.frames.push_back(std::move(e));
    }
    if (const auto* meta = dictValue(root, "metadata")) {
        if (const auto* tex = dictValue(meta, "textureFileName"))
            if (tex->GetText()) list.textureFileName = tex->GetText();
    }
    out = std::move(list);
    return true;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!instance()) instance() = std::make_unique<SpriteFrameCache>();
    return instance().get();
}

void SpriteFrameCache::reset() { instance().reset(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& texturePath) {
    // A list already loaded is not read again, even if texturePath differs; it has to be removed
    // first.
    if (plists_.count(plist)) return true;
    FileUtils* fu = FileUtils::getInstance();
    std::string text = fu->getStringFromFile(plist);
    if (text.empty()) {
        fu->recordMissing(plist);
        return false;
    }
    FrameList list;
    if (!parseFrameList(text, list)) {
        fu->recordMissing(plist + " (malformed frame list)");
        return false;
    }
    std::string texName = texturePath;
    if (texName.empty()) {
        if (list.textureFileName.empty()) {
            fu->recordMissing(plist + " (no texture named)");
            return false;
        }
        // The name inside the list is relative to the list's own folder, whereas a texturePath
        // from the caller is used as given.
        texName = folderOf(plist) + list.textureFileName;
    }
    Texture2D* tex = TextureCache::getInstance()->addImage(texName);
    if (!tex) return false;
    LoadedList loaded;
    loaded.order = ++loads_;
    for (auto& e : list.frames) {
        // A frame reaching outside its texture is damaged: skip it (the lookup records it).
        float w = e.rotated ? e.rect.size.height : e.rect.size.width;
        // The rect has the upright size, but a rotated frame lies on its side in the texture. A 40
        // by 10 rect at x 100, rotated, takes 10 across and 40 down, so it ends at 110 and not at
        // 140.
        float h = e.rotated ? e.rect.size.width : e.rect.size.height;
        if (e.rect.origin.x + w > tex->getPixelsWide() || e.rect.origin.y + h > tex->getPixelsHigh()) continue;
        RefPtr<SpriteFrame> f = SpriteFrame::create(tex, e.rect, e.rotated, e.offset, e.sourceSize);
        f->setName(e.name);
        // Takes the name over from any earlier list. That list still holds its own frame in
        // plists_, which is what makes the name restorable.
        frames_[e.name] = f;
        loaded.frames.push_back(f);
    }
    plists_[plist] = std::move(loaded);
    return true;
}

// Does the same for text already in memory and a texture from the caller. It has no early return
// for a known plistName: a repeated call parses again and replaces that list's record.
bool SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& text, Texture2D* tex,
                                                      const std::string& plistName) {
    FrameList list;
    if (!tex || !parseFrameList(text, list)) {
        FileUtils::getInstance()->recordMissing(plistName + " (malformed frame list)");
        return false;
    }
    LoadedList loaded;
    loaded.order = ++loads_;
    for (auto& e : list.frames) {
        float w = e.rotated ? e.rect.size.height : e.rect.size.width;
        float h = e.rotated ? e.rect.size.width : e.rect.size.height;
        if (e.rect.origin.x + w > tex->getPixelsWide() || e.rect.origin.y + h > tex->getPixelsHigh()) continue;
        RefPtr<SpriteFrame> f = SpriteFrame::create(tex, e.rect, e.rotated, e.offset, e.sourceSize);
        f->setName(e.name);
        frames_[e.name] = f;
        loaded.frames.push_back(f);
    }
    plists_[plistName] = std::move(loaded);
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = plists_.find(plist);
    if (it == plists_.end()) return;
    // Taken out of plists_ before the search below, so the list cannot be its own heir. Holding it
    // here also keeps its frames alive while frames_ lets go of them.
    LoadedList gone = std::move(it->second);
    plists_.erase(it);
    for (auto& frame : gone.frames) {
        auto f = frames_.find(frame->getName());
        // A name set since by another list, or by hand, stays as it is.
        if (f == frames_.end() || f->second != frame) continue;
        // Another list still loaded may have the name too: the latest of them shows.
        SpriteFrame* heir = nullptr;
        uint64_t heirOrder = 0;
        for (auto& [name, list] : plists_)
            if (list.order > heirOrder)
                for (auto& other : list.frames)
                    if (other->getName() == frame->getName()) {
                        // With "x" in lists of order 1, 2 and 3, removing the third gives "x" to
                        // the second. Removing the first changes nothing, because the name then
                        // shows a frame that is not its own.
                        heir = other.get();
                        heirOrder = list.order;
                        break;
                    }
        if (heir)
            f->second = heir;
        else
            frames_.erase(f);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->setName(name);
    frames_[name] = frame;
}

// Drops the name but not the list's record, so loading the same file again returns early and does
// not bring it back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    // The cache keeps its reference; a caller that holds the frame beyond its removal needs one of
    // its own.
    if (it != frames_.end()) return it->second.get();
    FileUtils::getInstance()->recordMissing("frame " + name);
    return nullptr;
}

}  // namespace engine
