#pragma once
// Text measurement and rasterisation for TrueType and system-font labels.
// The headless backend measures with fixed per-script advances (deterministic,
// no pixels); the desktop backend uses real fonts.

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Image.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
    std::string fontFile;    // full path of a TrueType file; empty for a system font
    std::string systemFont;  // system font name (may be empty: the default)
    float fontSize = 24;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    float maxWidth = 0;      // wrap width in points; 0 = no wrapping
};

// One line of a laid-out text block: its text and its width in points.
struct TextLine {
    std::string text;
    float width = 0;
};

struct TextLayout {
    Size size;          // size of the text block in points
    int lineCount = 0;
    // The lines, top to bottom, when the backend reports them (the headless
    // one does); labels use them to place each line inside their dimensions.
    std::vector<TextLine> lines;
};

class FontBackend {
public:
    virtual ~FontBackend() = default;
    virtual TextLayout measure(const std::string& utf8, const TextStyle& style) = 0;
    // White glyphs with alpha coverage, `size` as measure() gives it
    // (multiplied by `pixelScale` in pixels). False when nothing can be drawn.
    virtual bool render(const std::string& utf8, const TextStyle& style, float pixelScale, Image& out) = 0;
    // The script the system font should cover first ("latin", "zh-Hans",
    // "zh-Hant", "ja", "th"); set by the game from its language.
    virtual void setPreferredScript(const std::string& script) { script_ = script; }
    const std::string& getPreferredScript() const { return script_; }

protected:
    std::string script_ = "latin";
};

}  // namespace engine
