#pragma once
// Splits text into lines for labels. Hard breaks at '\n'; with a wrap width,
// soft breaks after spaces and on either side of a CJK character, and inside
// runs of Thai (which has no spaces between words). A word wider than the
// wrap width is broken between characters. Trailing spaces do not count
// towards a line's width and are dropped at soft breaks.
//
// The advance function gives the width of a code point after the previous
// one on the same line (0 at the start of a line), so that bitmap fonts can
// add their kerning.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class LineBreaker {
public:
    struct Line {
        std::u32string text;
        float width = 0;
    };
    using AdvanceFunc = std::function<float(char32_t previous, char32_t current)>;

    // maxWidth 0 (or less) means no wrapping.
    static std::vector<Line> breakLines(const std::u32string& text, float maxWidth, const AdvanceFunc& advance);

    // UTF-8 to code points; invalid bytes become U+FFFD, one per byte.
    static std::u32string decodeUtf8(const std::string& utf8);
    static std::string encodeUtf8(const std::u32string& text);

    static bool isCJK(char32_t c);
    static bool isThai(char32_t c);
    // Thai vowel and tone marks that sit on the previous character.
    static bool isCombiningMark(char32_t c);
};

}  // namespace engine
