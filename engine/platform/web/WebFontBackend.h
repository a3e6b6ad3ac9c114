#pragma once
// Text through the page's canvas 2D (web/kelbo-text.js): the game's
// TrueType fonts are the page's web fonts, registered by the loader under a
// family named after the file; characters a font lacks (Chinese, Japanese,
// Thai) come from the browser's own fonts for the preferred script, which
// the canvas is told as its language. Lines break where the browser's word
// segmentation allows (Thai words, CJK characters; not before closing nor
// after opening punctuation), after spaces, and in a word wider than the
// line between grapheme clusters. Lines are measured with the canvas, so
// line widths are the widths drawn.
//
// Sizes are in points; render() draws at fontSize x pixelScale pixels into
// an image of measure()'s size x pixelScale (rounded up, wider when a line
// comes out wider at that size), white with the glyph coverage as alpha.

#include "engine/text/FontBackend.h"

namespace engine {

class WebFontBackend : public FontBackend {
public:
    TextLayout measure(const std::string& utf8, const TextStyle& style) override;
    bool render(const std::string& utf8, const TextStyle& style, float pixelScale, Image& out) override;
};

}  // namespace engine
