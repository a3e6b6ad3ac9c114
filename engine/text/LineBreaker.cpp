#include "engine/text/LineBreaker.h"

namespace engine {
namespace {

// A piece of text that is never split at a soft break unless it is wider
// than a whole line: a word, or one CJK or Thai character, with the spaces
// that follow it. [start, coreEnd) is the part that counts for the width.
struct Unit {
    size_t start, coreEnd, end;
};

std::vector<Unit> unitsOf(const std::u32string& p) {
    std::vector<Unit> units;
    size_t i = 0, n = p.size();
    while (i < n) {
        size_t start = i;
        char32_t c = p[i];
        if (c == U' ') {
            // Spaces at the start of a paragraph are kept as indentation.
            while (i < n && p[i] == U' ') ++i;
        } else if (LineBreaker::isCJK(c) || LineBreaker::isThai(c)) {
            ++i;
            while (i < n && LineBreaker::isCombiningMark(p[i])) ++i;
        } else {
            while (i < n && p[i] != U' ' && !LineBreaker::isCJK(p[i]) && !LineBreaker::isThai(p[i])) ++i;
        }
        size_t coreEnd = i;
        while (i < n && p[i] == U' ') ++i;
        units.push_back({start, coreEnd, i});
    }
    return units;
}

class ParagraphBreaker {
public:
    ParagraphBreaker(const std::u32string& p, float maxWidth, const LineBreaker::AdvanceFunc& adv,
                     std::vector<LineBreaker::Line>& out)
        : p_(p), max_(maxWidth), adv_(adv), out_(out) {}

    void run() {
        for (const Unit& u : unitsOf(p_)) place(u);
        if (!empty_ || p_.empty()) emit();
    }

private:
    void emit() {
        out_.push_back({p_.substr(lineStart_, coreEnd_ - lineStart_), coreWidth_});
        empty_ = true;
        fullWidth_ = coreWidth_ = 0;
        prev_ = 0;
        lineStart_ = coreEnd_;
    }

    void place(const Unit& u) {
        float w = fullWidth_;
        char32_t pr = prev_;
        for (size_t k = u.start; k < u.coreEnd; ++k) {
            w += adv_(pr, p_[k]);
            pr = p_[k];
        }
        bool fits = max_ <= 0 || w <= max_ + 1e-3f;
        if (!empty_ && !fits) {
            emit();
            place(u);
            return;
        }
        if (empty_) lineStart_ = u.start;
        if (!fits) {
            splitWide(u);
        } else {
            coreWidth_ = w;
            coreEnd_ = u.coreEnd;
            prev_ = pr;
        }
        empty_ = false;
        float full = coreWidth_;
        for (size_t k = u.coreEnd; k < u.end; ++k) {
            full += adv_(prev_, p_[k]);
            prev_ = p_[k];
        }
        fullWidth_ = full;
    }

    // A unit wider than a line, on an empty line: break between characters
    // (never before a combining mark).
    void splitWide(const Unit& u) {
        float w = 0;
        char32_t pr = 0;
        for (size_t k = u.start; k < u.coreEnd; ++k) {
            float a = adv_(pr, p_[k]);
            if (k > lineStart_ && w + a > max_ && !LineBreaker::isCombiningMark(p_[k])) {
                coreEnd_ = k;
                coreWidth_ = w;
                emit();
                lineStart_ = k;
                w = 0;
                a = adv_(0, p_[k]);
            }
            w += a;
            pr = p_[k];
        }
        coreEnd_ = u.coreEnd;
        coreWidth_ = w;
        prev_ = pr;
    }

    const std::u32string& p_;
    float max_;
    const LineBreaker::AdvanceFunc& adv_;
    std::vector<LineBreaker::Line>& out_;
    size_t lineStart_ = 0, coreEnd_ = 0;
    float fullWidth_ = 0, coreWidth_ = 0;
    char32_t prev_ = 0;
    bool empty_ = true;
};

}  // namespace

std::vector<LineBreaker::Line> LineBreaker::breakLines(const std::u32string& text, float maxWidth,
                                                       const AdvanceFunc& advance) {
    std::vector<Line> lines;
    if (text.empty()) return lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find(U'\n', start);
        std::u32string para = text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        if (!para.empty() && para.back() == U'\r') para.pop_back();
        ParagraphBreaker(para, maxWidth, advance, lines).run();
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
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

bool LineBreaker::isThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }

bool LineBreaker::isCombiningMark(char32_t c) {
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}

}  // namespace engine
