/*
 * Measures text without fonts: the text is decoded, broken by LineBreaker with advanceOf as its
 * width function, and encoded back to UTF-8 line by line.
 */
#include "engine/text/HeadlessFontBackend.h"

#include <algorithm>

#include "engine/text/LineBreaker.h"

namespace engine {

float HeadlessFontBackend::advanceOf(char32_t c, float size) {
    // The mark test comes first, so a combining mark has no width whichever script test would also
    // match.
    if (LineBreaker::isCombiningMark(c)) return 0;
    if (LineBreaker::isThai(c)) return kThaiAdvance * size;
    if (LineBreaker::isCJK(c)) return kCJKAdvance * size;
    return kLatinAdvance * size;
}

TextLayout HeadlessFontBackend::measure(const std::string& utf8, const TextStyle& style) {
    float size = style.fontSize;
    auto lines = LineBreaker::breakLines(LineBreaker::decodeUtf8(utf8), style.maxWidth,
                                         [size](char32_t, char32_t c) { return advanceOf(c, size); });
    TextLayout layout;
    layout.lineCount = int(lines.size());
    float width = 0;
    for (auto& l : lines) {
        width = std::max(width, l.width);
        layout.lines.push_back({LineBreaker::encodeUtf8(l.text), l.width});
    }
    // Three lines at size 10 make a block 36 high.
    layout.size = Size(width, layout.lineCount * kLineHeight * size);
    return layout;
}

bool HeadlessFontBackend::render(const std::string&, const TextStyle&, float, Image& out) {
    out = Image();
    return false;
}

}  // namespace engine
