#pragma once
// Text through SDL_ttf (FreeType rasterising, HarfBuzz shaping): TrueType
// labels from a font file and system-font labels from Debian's font
// packages, chosen by the preferred script: DejaVu Sans for Latin, Noto Sans
// CJK SC / TC / JP for Simplified and Traditional Chinese and Japanese, a
// TLWG font for Thai.
//
// Each character is drawn with the label's font when that font has a glyph
// for it, otherwise with the system font of the character's script, so a
// Latin TrueType font with Chinese text shows Chinese glyphs, not boxes.
// Text is split into runs of one font and one script; each run is shaped
// as a whole, with its script named to the shaper.
//
// Wrapping to maxWidth follows the engine's one LineBreaker (spaces, CJK
// line-start and line-end rules, Thai word boundaries); the lines are
// measured by shaping them, so line widths are the widths drawn.
//
// Sizes are in points; render() draws at fontSize x pixelScale pixels into an
// image of measure()'s size x pixelScale (rounded up). Fonts are opened once
// per (file, face, pixel size).

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/text/FontBackend.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlFontBackend : public FontBackend {
public:
    struct FontFace {
        std::string path;
        int index = 0;  // face inside a collection (.ttc)
        bool valid() const { return !path.empty(); }
    };

    SdlFontBackend();
    ~SdlFontBackend() override;
    SdlFontBackend(const SdlFontBackend&) = delete;
    SdlFontBackend& operator=(const SdlFontBackend&) = delete;

    TextLayout measure(const std::string& utf8, const TextStyle& style) override;
    bool render(const std::string& utf8, const TextStyle& style, float pixelScale, Image& out) override;

    // The system font for a script ("latin", "zh-Hans", "zh-Hant", "ja",
    // "th"); invalid when the font package is missing.
    FontFace systemFace(const std::string& script);
    // The font that draws `c` in a label whose own font lacks it.
    FontFace fallbackFace(char32_t c);
    // Opened fonts held in the cache.
    size_t getOpenFontCount() const { return fonts_.size(); }

private:
    struct Run {
        size_t begin = 0, end = 0;  // code-point range
        TTF_Font* font = nullptr;
        const char* script = "Latn";
    };
    struct Shaped {
        std::u32string text;
        std::vector<Run> runs;
        int lineSkip = 0, ascent = 0;
    };

    TTF_Font* openFont(const FontFace& face, int pixelSize);
    FontFace primaryFace(const TextStyle& style);
    Shaped shape(const std::u32string& text, const TextStyle& style, int pixelSize);
    float measureRange(const Shaped& s, size_t begin, size_t end);

    bool ttfReady_ = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::map<std::string, FontFace> systemFaces_;
    std::map<std::string, bool> fileExists_;
};

}  // namespace engine
