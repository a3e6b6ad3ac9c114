#include "engine/text/LineBreaker.h"

#include "engine/text/ThaiWordBreaker.h"

namespace engine {
namespace {

// Lines may run over by rounding error.
constexpr float kSlack = 1e-3f;

bool contains(const char32_t* list, char32_t c) {
    for (; *list; ++list)
        if (*list == c) return true;
    return false;
}

// Thai vowels written before the consonant they follow in speech.
bool isThaiLeadingVowel(char32_t c) {
    return c >= 0x0E40 && c <= 0x0E44;
}
// Thai vowels that belong to the syllable before them, and the repetition mark.
bool isThaiFollowingVowel(char32_t c) {
    return c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45 || c == 0x0E46;
}

std::unique_ptr<ThaiWordBreaker>& thaiSlot() {
    static std::unique_ptr<ThaiWordBreaker> breaker;
    return breaker;
}

// Marks the runs of text without spaces that hold Thai (`inThai`, from the
// second character of a run on) and the word boundaries the Thai word
// breaker finds in them (`words`).
void markThaiWords(const std::u32string& t, std::vector<bool>& inThai, std::vector<bool>& words) {
    size_t i = 0, n = t.size();
    auto separates = [](char32_t c) { return LineBreaker::isBreakingSpace(c) || c == U'\n' || c == U'\r'; };
    while (i < n) {
        if (separates(t[i])) {
            ++i;
            continue;
        }
        size_t a = i;
        bool thai = false;
        for (; i < n && !separates(t[i]); ++i) thai = thai || LineBreaker::isThai(t[i]);
        if (!thai || i - a < 2) continue;
        for (size_t k = a + 1; k < i; ++k) inThai[k] = true;
        for (size_t k : LineBreaker::thaiWordBreaker().wordBoundaries(t.substr(a, i - a)))
            if (k > 0 && k < i - a) words[a + k] = true;
    }
}

// The widths of [from, from + k) for a growing k, from an advance function:
// the greedy fill asks for ever longer ranges from one line start.
class AdvanceMeasure {
public:
    AdvanceMeasure(const std::u32string& t, const LineBreaker::AdvanceFunc& adv) : t_(t), adv_(adv) {}

    float operator()(size_t a, size_t b) {
        if (a != from_ || sums_.empty()) {
            from_ = a;
            sums_.assign(1, 0.0f);
        }
        while (sums_.size() <= b - a) {
            size_t k = from_ + sums_.size() - 1;
            sums_.push_back(sums_.back() + adv_(k == from_ ? 0 : t_[k - 1], t_[k]));
        }
        return sums_[b - a];
    }

private:
    const std::u32string& t_;
    const LineBreaker::AdvanceFunc& adv_;
    size_t from_ = 0;
    std::vector<float> sums_;
};

// Greedy filling of one paragraph [start, paraEnd) of the text.
class ParagraphBreaker {
public:
    ParagraphBreaker(const std::u32string& t, const std::vector<bool>& opportunities, float maxWidth,
                     const LineBreaker::MeasureFunc& measure, std::vector<LineBreaker::Line>& out)
        : t_(t), ok_(opportunities), max_(maxWidth), measure_(measure), out_(out) {}

    void run(size_t start, size_t paraEnd) {
        if (max_ <= 0) {
            emit(start, paraEnd);
            return;
        }
        do {
            if (fits(start, paraEnd)) {
                emit(start, paraEnd);
                return;
            }
            size_t end = longestFit(start, paraEnd, [this](size_t i) { return ok_[i]; });
            if (end == 0) end = overlongBreak(start, paraEnd);
            emit(start, end);
            start = end;
            while (start < paraEnd && LineBreaker::isBreakingSpace(t_[start])) ++start;
        } while (start < paraEnd);
    }

private:
    size_t trimEnd(size_t a, size_t b) const {
        while (b > a && LineBreaker::isBreakingSpace(t_[b - 1])) --b;
        return b;
    }
    bool fits(size_t a, size_t b) { return measure_(a, trimEnd(a, b)) <= max_ + kSlack; }

    void emit(size_t a, size_t b) {
        b = trimEnd(a, b);
        LineBreaker::Line line;
        line.text = t_.substr(a, b - a);
        line.width = a < b ? measure_(a, b) : 0;
        line.begin = a;
        line.end = b;
        out_.push_back(std::move(line));
    }

    // The last allowed position that still leaves a fitting, non-empty line; 0 if none.
    template <class Allowed>
    size_t longestFit(size_t start, size_t paraEnd, Allowed allowed) {
        size_t best = 0;
        for (size_t i = start + 1; i < paraEnd; ++i) {
            if (!allowed(i) || trimEnd(start, i) == start) continue;
            if (!fits(start, i)) break;
            best = i;
        }
        return best;
    }

    // No opportunity fits: the piece is wider than the line. Break between
    // clusters, where the CJK rules allow it if they can, else at any
    // cluster; at least one cluster a line.
    size_t overlongBreak(size_t start, size_t paraEnd) {
        auto clusters = [this](size_t i) { return LineBreaker::isClusterBoundary(t_, i); };
        auto polite = [&](size_t i) {
            return clusters(i) && !LineBreaker::isLineStartProhibited(t_[i]) &&
                   !LineBreaker::isLineEndProhibited(t_[i - 1]);
        };
        size_t end = longestFit(start, paraEnd, polite);
        if (end == 0) end = longestFit(start, paraEnd, clusters);
        if (end != 0) return end;
        for (size_t i = start + 1; i < paraEnd; ++i)
            if (clusters(i)) return i;
        return paraEnd;
    }

    const std::u32string& t_;
    const std::vector<bool>& ok_;
    float max_;
    const LineBreaker::MeasureFunc& measure_;
    std::vector<LineBreaker::Line>& out_;
};

}  // namespace

std::vector<LineBreaker::Line> LineBreaker::breakMeasuredLines(const std::u32string& text, float maxWidth,
                                                               const MeasureFunc& measure) {
    std::vector<Line> lines;
    if (text.empty()) return lines;
    std::vector<bool> opportunities = maxWidth > 0 ? breakOpportunities(text) : std::vector<bool>(text.size());
    ParagraphBreaker breaker(text, opportunities, maxWidth, measure, lines);
    size_t start = 0;
    while (true) {
        size_t nl = text.find(U'\n', start);
        size_t end = nl == std::u32string::npos ? text.size() : nl;
        size_t paraEnd = end > start && text[end - 1] == U'\r' ? end - 1 : end;
        breaker.run(start, paraEnd);
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

std::vector<LineBreaker::Line> LineBreaker::breakLines(const std::u32string& text, float maxWidth,
                                                       const AdvanceFunc& advance) {
    AdvanceMeasure measure(text, advance);
    return breakMeasuredLines(text, maxWidth, [&measure](size_t a, size_t b) { return measure(a, b); });
}

std::vector<bool> LineBreaker::breakOpportunities(const std::u32string& t) {
    std::vector<bool> inThai(t.size()), thaiWords(t.size()), out(t.size());
    markThaiWords(t, inThai, thaiWords);
    for (size_t i = 1; i < t.size(); ++i) {
        char32_t prev = t[i - 1], cur = t[i];
        bool ok = false;
        if (isCombiningMark(cur) || isBreakingSpace(cur) || cur == U'\n' || prev == U'\n') {
            ok = false;  // after the spaces, not before them; paragraphs end at '\n' anyway
        } else if (isLineStartProhibited(cur) || isLineEndProhibited(prev)) {
            ok = false;
        } else if (isBreakingSpace(prev)) {
            ok = true;
        } else if (inThai[i]) {
            ok = thaiWords[i];
        } else {
            ok = isCJK(prev) || isCJK(cur);
        }
        out[i] = ok;
    }
    return out;
}

bool LineBreaker::isClusterBoundary(const std::u32string& t, size_t i) {
    char32_t prev = t[i - 1], cur = t[i];
    if (isCombiningMark(cur)) return false;
    if (isThai(prev) && isThai(cur) && (isThaiLeadingVowel(prev) || isThaiFollowingVowel(cur))) return false;
    return true;
}

ThaiWordBreaker& LineBreaker::thaiWordBreaker() {
    auto& slot = thaiSlot();
    if (!slot) slot = ThaiWordBreaker::createDefault();
    return *slot;
}

void LineBreaker::setThaiWordBreaker(std::unique_ptr<ThaiWordBreaker> breaker) {
    thaiSlot() = std::move(breaker);
}

std::u32string LineBreaker::decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Reject overlong forms, surrogates and values beyond Unicode.
        static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string LineBreaker::encodeUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool LineBreaker::isCJK(char32_t c) {
    return (c >= 0x2E80 && c <= 0x303F)     // radicals, CJK symbols and punctuation
           || (c >= 0x3040 && c <= 0x30FF)  // hiragana, katakana
           || (c >= 0x3100 && c <= 0x31FF)  // bopomofo, katakana extensions
           || (c >= 0x3400 && c <= 0x4DBF)  // extension A
           || (c >= 0x4E00 && c <= 0x9FFF)  // unified ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)  // hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)  // compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFFEF)  // full-width forms
           || (c >= 0x20000 && c <= 0x2FFFF);
}

bool LineBreaker::isThai(char32_t c) {
    return c >= 0x0E00 && c <= 0x0E7F;
}

bool LineBreaker::isCombiningMark(char32_t c) {
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) ||
           (c >= 0x0300 && c <= 0x036F) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x3099 && c <= 0x309A);
}

bool LineBreaker::isBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool LineBreaker::isLineStartProhibited(char32_t c) {
    // Closing brackets and quotes, stops and commas, middle dots, the
    // prolonged-sound and iteration marks, wave dashes, ellipses and small
    // kana (Japanese and Chinese line-start rules), and their ASCII kin.
    static const char32_t kList[] =
        U"、。，．・：；！？）」』】〕〉》〙〗〟〞’”｝］＞｠｣ー〜～…‥々〻ゝゞヽヾ゛゜"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｯｬｭｮｰ"
        U"!),.:;?]}%";
    return contains(kList, c);
}

bool LineBreaker::isLineEndProhibited(char32_t c) {
    static const char32_t kList[] = U"（「『【〔〈《〘〖〝‘“｛［＜｟｢([{";
    return contains(kList, c);
}

}  // namespace engine
