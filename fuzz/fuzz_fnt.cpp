// Bitmap-font (.fnt) text: the parser's contract, and laying text out with
// whatever font it accepts (the input itself, decoded as UTF-8, is the text).

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/text/BMFontConfiguration.h"
#include "engine/text/HeadlessFontBackend.h"
#include "engine/text/LineBreaker.h"

using namespace engine;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    BMFontConfiguration font;
    std::string error;
    const bool parsed = BMFontConfiguration::parse(text, font, &error);
    if (!parsed) {
        check(!error.empty());
        check(font.empty() && font.getPageFiles().empty() && font.getLineHeight() == 0);
    } else {
        check(font.getLineHeight() > 0 && !font.getPageFiles().empty() && !font.empty());
        for (const std::string& p : font.getPageFiles()) check(!p.empty());
    }

    // The text's code points, a bounded number of them.
    std::u32string chars = LineBreaker::decodeUtf8(text.substr(0, 4096));
    for (char32_t c : chars) {
        check(c <= 0x10FFFF);
        if (!parsed) continue;
        if (const BMFontChar* g = font.getChar(c)) {
            check(g->id == c);
            check(g->x >= 0 && g->y >= 0 && g->width >= 0 && g->height >= 0);
            check(g->x + g->width <= font.getScaleW() && g->y + g->height <= font.getScaleH());
            check(g->page >= 0 && size_t(g->page) < font.getPageFiles().size());
        }
    }

    // Line breaking with the font's advances (or the headless metrics) at a
    // width taken from the input.
    const float width = size > 0 ? float(data[0] % 64) * 4 : 0;
    LineBreaker::AdvanceFunc advance = [&](char32_t prev, char32_t c) {
        if (!parsed) return HeadlessFontBackend::advanceOf(c, 10);
        const BMFontChar* g = font.getChar(c);
        return float(prev ? font.getKerning(prev, c) : 0) + (g ? float(g->xadvance) : 0);
    };
    auto lines = LineBreaker::breakLines(chars, width, advance);
    size_t kept = 0;
    for (const auto& l : lines) {
        check(std::isfinite(l.width));
        kept += l.text.size();
        for (char32_t c : l.text) check(c != U'\n');
    }
    check(kept <= chars.size());
    // Without wrapping there is one line per paragraph.
    if (width == 0) {
        size_t breaks = 0;
        for (char32_t c : chars) breaks += (c == U'\n');
        check(lines.empty() ? chars.empty() : lines.size() == breaks + 1);
    }
    return 0;
}
