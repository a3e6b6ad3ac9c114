#pragma once
// The one line breaker of every label and every font backend. Hard breaks
// at '\n'; with a wrap width, lines are filled greedily and broken at these
// opportunities only:
// - after spaces (a no-break space is no opportunity);
// - on either side of a CJK character, except that no line starts with
//   closing punctuation, a small kana, the prolonged-sound or an iteration
//   mark, and no line ends with an opening bracket or quote;
// - inside a run of text without spaces that holds Thai (which has no
//   spaces between words), only at the word boundaries of the Thai word
//   breaker (libthai's dictionary when built in).
// A piece between opportunities that is wider than a whole line is broken
// between character clusters (never before a combining mark). Spaces at the
// start of a paragraph are kept as indentation; trailing spaces do not count
// towards a line's width and are dropped at soft breaks.
//
// Widths come either from an advance function, the width of a code point
// after the previous one on the same line (0 at the start of a line, so
// bitmap fonts can add their kerning), or from a measure function giving
// the width of a range drawn as one line (for shaped text).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ThaiWordBreaker;

class LineBreaker {
public:
    struct Line {
        std::u32string text;
        float width = 0;
        size_t begin = 0, end = 0;  // range of the text, trailing spaces left out
    };
    using AdvanceFunc = std::function<float(char32_t previous, char32_t current)>;
    using MeasureFunc = std::function<float(size_t begin, size_t end)>;

    // maxWidth 0 (or less) means no wrapping.
    static std::vector<Line> breakLines(const std::u32string& text, float maxWidth, const AdvanceFunc& advance);
    static std::vector<Line> breakMeasuredLines(const std::u32string& text, float maxWidth, const MeasureFunc& measure);

    // opportunities[i] is true when a line may start at i (0 < i < size):
    // the soft-break rules above, without widths.
    static std::vector<bool> breakOpportunities(const std::u32string& text);
    // A cluster boundary lies before position i (0 < i < size).
    static bool isClusterBoundary(const std::u32string& text, size_t i);

    // The Thai word breaker in use (created with ThaiWordBreaker::createDefault
    // on first use); a platform or a test may install another.
    static ThaiWordBreaker& thaiWordBreaker();
    static void setThaiWordBreaker(std::unique_ptr<ThaiWordBreaker> breaker);

    // UTF-8 to code points; invalid bytes become U+FFFD, one per byte.
    static std::u32string decodeUtf8(const std::string& utf8);
    static std::string encodeUtf8(const std::u32string& text);

    static bool isCJK(char32_t c);
    static bool isThai(char32_t c);
    // Marks that sit on the previous character: Thai vowels above and below
    // and tone marks, general combining marks, joiners, variation selectors
    // and the kana voicing marks.
    static bool isCombiningMark(char32_t c);
    // Spaces a line may break after.
    static bool isBreakingSpace(char32_t c);
    // Characters no line may start with (closing punctuation, small kana,
    // prolonged-sound and iteration marks) or end with (opening brackets).
    static bool isLineStartProhibited(char32_t c);
    static bool isLineEndProhibited(char32_t c);
};

}  // namespace engine
