#pragma once
// A bitmap font in the AngelCode BMFont text format: line height, base line,
// page images and one rectangle per character, plus kerning pairs.
//
// parse() is strict, so that a damaged file is told apart from a good one:
// every line must be a tag followed by key=value pairs, numbers must be
// whole numbers in range, glyph rectangles must lie inside the page, every
// declared page must be named, and the number of char (and kerning) lines
// must match their count lines — which is how a truncated file shows.
// load() reads a .fnt through FileUtils; a missing or malformed file gives
// null and a record in the missing-resources list, never a crash.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct BMFontChar {
    char32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;  // in the page, pixels, top-left origin
    int xoffset = 0, yoffset = 0;             // from the pen, y down from the line's top
    int xadvance = 0;
    int page = 0;
};

class BMFontConfiguration : public Ref {
public:
    // False (with a reason in `error`) when the text is not a usable font;
    // `out` is then left empty.
    static bool parse(const std::string& text, BMFontConfiguration& out, std::string* error = nullptr);

    // The font at `fntName` (a resource name or an absolute path), parsed
    // once per full path. Null when missing or malformed (recorded).
    static RefPtr<BMFontConfiguration> load(const std::string& fntName);
    static void purgeCache();

    // The page textures through the texture cache, page files being relative
    // to the folder of `fntName`. Empty when any page image is missing (the
    // texture cache records which).
    std::vector<RefPtr<Texture2D>> loadPageTextures(const std::string& fntName) const;

    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    int getScaleW() const { return scaleW_; }
    int getScaleH() const { return scaleH_; }
    const std::vector<std::string>& getPageFiles() const { return pages_; }
    size_t getCharCount() const { return chars_.size(); }
    // Null when the font has no glyph for `c`.
    const BMFontChar* getChar(char32_t c) const;
    int getKerning(char32_t first, char32_t second) const;
    size_t getKerningCount() const { return kernings_.size(); }
    bool empty() const { return chars_.empty(); }

private:
    void clear();

    int lineHeight_ = 0, base_ = 0, scaleW_ = 0, scaleH_ = 0;
    std::vector<std::string> pages_;
    std::unordered_map<char32_t, BMFontChar> chars_;
    std::unordered_map<uint64_t, int> kernings_;
};

}  // namespace engine
