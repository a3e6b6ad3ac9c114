/*
 * Reads the text form of a bitmap font description into glyph, kerning and page tables, and serves
 * lookups from them. Loading resolves the name, tries a cache shared by the whole program, and
 * otherwise parses the file line by line: a tag, then key=value pairs checked against fixed
 * limits. Parsing is all or nothing, so a font that reaches the cache has passed the checks. Page
 * images are loaded separately, from the folder of the font's name.
 */
#include "engine/text/BMFontConfiguration.h"

#include <memory>
#include <string_view>

#include "engine/core/FileUtils.h"
#include "engine/core/TextureCache.h"

namespace engine {
namespace {

// These bounds keep later arithmetic small: x + width is at most 16384, which fits an int.
// kMaxChars also caps kerning pairs.
constexpr int kMaxPages = 64;
constexpr int kMaxChars = 65536;
constexpr int kMaxPageSide = 8192;
constexpr int kMaxMetric = 8192;  // offsets, advances and kerning amounts, either sign

using Pairs = std::vector<std::pair<std::string_view, std::string_view>>;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits "key=value key="quoted value" ..." into pairs.
bool splitPairs(std::string_view s, Pairs& out, std::string& err) {
    // The pairs are views into the caller's text and hold no copies, so that text must outlive
    // them.
    out.clear();
    size_t i = 0, n = s.size();
    while (true) {
        while (i < n && isSpace(s[i])) ++i;
        if (i >= n) return true;
        size_t k = i;
        while (i < n && s[i] != '=' && !isSpace(s[i])) ++i;
        // Rejects a word without '=', a space before '=' and an '=' with no key in front.
        if (i >= n || s[i] != '=' || i == k) {
            err = "expected key=value";
            return false;
        }
        std::string_view key = s.substr(k, i - k);
        ++i;
        std::string_view value;
        // A quoted value may contain spaces and ends at the next quote, as there are no escapes.
        // An unquoted one ends at a space and may be empty.
        if (i < n && s[i] == '"') {
            size_t close = s.find('"', i + 1);
            if (close == std::string_view::npos) {
                err = "unterminated quoted value";
                return false;
            }
            value = s.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t v = i;
            while (i < n && !isSpace(s[i])) ++i;
            value = s.substr(v, i - v);
        }
        out.emplace_back(key, value);
    }
}

// Returns the first match, so a repeated key keeps its earliest value. The pointer is good until
// the list is refilled.
const std::string_view* find(const Pairs& pairs, std::string_view key) {
    for (auto& p : pairs)
        if (p.first == key) return &p.second;
    return nullptr;
}

// A whole decimal number, optionally negative, within [lo, hi].
bool toInt(std::string_view v, long lo, long hi, long& out) {
    size_t i = 0;
    bool neg = false;
    // A plus sign is accepted too, but a sign with no digits after it is rejected, as is an empty
    // value.
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) neg = v[i++] == '-';
    if (i >= v.size()) return false;
    long value = 0;
    for (; i < v.size(); ++i) {
        if (v[i] < '0' || v[i] > '9') return false;
        value = value * 10 + (v[i] - '0');
        if (value > 0x7fffffffL) return false;
    }
    if (neg) value = -value;
    if (value < lo || value > hi) return false;
    out = value;
    return true;
}

// Fetches checked numbers from one line's pairs and writes the reason for a failure, prefixed with
// the tag, into the caller's error string. It holds references, so it must not outlive the pairs
// or that string.
class Reader {
public:
    Reader(const Pairs& p, std::string_view tag, std::string& err) : pairs_(p), tag_(tag), err_(err) {}
    // Reads `key` into `out`; a missing optional key keeps `out`.
    bool get(std::string_view key, long lo, long hi, int& out, bool required = true) {
        const std::string_view* v = find(pairs_, key);
        if (!v) {
            if (!required) return true;
            err_ = std::string(tag_) + ": missing " + std::string(key);
            return false;
        }
        long value;
        if (!toInt(*v, lo, hi, value)) {
            err_ = std::string(tag_) + ": bad number for " + std::string(key);
            return false;
        }
        out = int(value);
        return true;
    }

private:
    const Pairs& pairs_;
    std::string_view tag_;
    std::string& err_;
};

// Keyed by full path, so different names that resolve to the same file share one font. The map is
// built on first use.
std::unordered_map<std::string, RefPtr<BMFontConfiguration>>& cache() {
    static std::unordered_map<std::string, RefPtr<BMFontConfiguration>> c;
    return c;
}

}  // namespace

void BMFontConfiguration::clear() {
    lineHeight_ = base_ = scaleW_ = scaleH_ = 0;
    pages_.clear();
    chars_.clear();
    kernings_.clear();
}

// Clears out at the start and again on failure, so a caller sees a whole font or an empty one. The
// error argument may be null and is written only on failure.
bool BMFontConfiguration::parse(const std::string& text, BMFontConfiguration& out, std::string* error) {
    out.clear();
    std::string err;
    bool haveCommon = false, haveChars = false, haveKernings = false;
    int pageCount = 0, charCount = 0, kerningCount = 0;
    std::vector<bool> pageSeen;
    Pairs pairs;
    std::string_view all(text);
    size_t pos = 0;
    bool ok = true;
    while (ok && pos < all.size()) {
        size_t eol = all.find('\n', pos);
        std::string_view line = all.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        pos = eol == std::string_view::npos ? all.size() : eol + 1;
        size_t t = 0;
        while (t < line.size() && isSpace(line[t])) ++t;
        // Blank lines are skipped. A carriage return counts as space, so files with CRLF line ends
        // parse the same way.
        if (t == line.size()) continue;
        size_t te = t;
        while (te < line.size() && !isSpace(line[te])) ++te;
        std::string_view tag = line.substr(t, te - t);
        // This runs before the tag is looked at, so a malformed info line or unknown tag also
        // fails the whole font.
        if (!splitPairs(line.substr(te), pairs, err)) {
            err = std::string(tag) + ": " + err;
            ok = false;
            break;
        }
        Reader r(pairs, tag, err);
        if (tag == "info") {
            continue;
        } else if (tag == "common") {
            if (haveCommon) {
                err = "second common line";
                ok = false;
            } else {
                // The chain stops at the first bad value. Since pages is read last, pageCount is
                // still 0 after a failure and the lists below are made empty.
                ok = r.get("lineHeight", 1, kMaxMetric, out.lineHeight_) && r.get("base", 0, kMaxMetric, out.base_) &&
                     r.get("scaleW", 1, kMaxPageSide, out.scaleW_) && r.get("scaleH", 1, kMaxPageSide, out.scaleH_) &&
                     r.get("pages", 1, kMaxPages, pageCount);
                haveCommon = true;
                out.pages_.assign(size_t(pageCount), std::string());
                pageSeen.assign(size_t(pageCount), false);
            }
        } else if (tag == "page") {
            int id = 0;
            const std::string_view* file = find(pairs, "file");
            if (!haveCommon) {
                err = "page before common";
                // The upper bound comes from the common line, hence the order check above. With
                // two pages, ids 0 and 1 pass, which also keeps the pageSeen index in range.
                ok = false;
            } else if (!r.get("id", 0, pageCount - 1, id)) {
                ok = false;
            } else if (pageSeen[size_t(id)]) {
                err = "page " + std::to_string(id) + " named twice";
                ok = false;
            } else if (!file || file->empty()) {
                err = "page " + std::to_string(id) + " has no file";
                ok = false;
            } else {
                out.pages_[size_t(id)] = std::string(*file);
                pageSeen[size_t(id)] = true;
            }
        } else if (tag == "chars") {
            if (haveChars) {
                err = "second chars line";
                ok = false;
            } else {
                // The declared count is just stored here and compared after the last line, so char
                // lines may come before or after this one.
                ok = r.get("count", 0, kMaxChars, charCount);
                haveChars = true;
            }
        } else if (tag == "char") {
            BMFontChar c;
            int id = 0;
            if (!haveCommon) {
                err = "char before common";
                // Only page is optional; without it, c.page keeps its initial value.
                ok = false;
            } else if (!(r.get("id", 0, 0x10FFFF, id) && r.get("x", 0, kMaxPageSide, c.x) &&
                         r.get("y", 0, kMaxPageSide, c.y) && r.get("width", 0, kMaxPageSide, c.width) &&
                         r.get("height", 0, kMaxPageSide, c.height) &&
                         r.get("xoffset", -kMaxMetric, kMaxMetric, c.xoffset) &&
                         r.get("yoffset", -kMaxMetric, kMaxMetric, c.yoffset) &&
                         r.get("xadvance", -kMaxMetric, kMaxMetric, c.xadvance) &&
                         r.get("page", 0, pageCount - 1, c.page, false))) {
                ok = false;
            } else if (c.x + c.width > out.scaleW_ || c.y + c.height > out.scaleH_) {
                err = "char " + std::to_string(id) + " lies outside its page";
                ok = false;
            } else if (out.chars_.count(char32_t(id))) {
                err = "char " + std::to_string(id) + " listed twice";
                ok = false;
            } else if (out.chars_.size() >= size_t(kMaxChars)) {
                err = "too many chars";
                ok = false;
            } else {
                c.id = char32_t(id);
                out.chars_[c.id] = c;
            }
        } else if (tag == "kernings") {
            if (haveKernings) {
                err = "second kernings line";
                ok = false;
            } else {
                ok = r.get("count", 0, kMaxChars, kerningCount);
                haveKernings = true;
            }
        } else if (tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!(r.get("first", 0, 0x10FFFF, first) && r.get("second", 0, 0x10FFFF, second) &&
                  r.get("amount", -kMaxMetric, kMaxMetric, amount))) {
                ok = false;
            } else if (out.kernings_.size() >= size_t(kMaxChars)) {
                err = "too many kerning pairs";
                ok = false;
            } else {
                // The first character fills the high 32 bits and the second the low 32, so (65,
                // 86) and (86, 65) are separate entries. A repeated pair overwrites the amount and
                // counts once in the check against the kernings line.
                out.kernings_[(uint64_t(first) << 32) | uint64_t(second)] = amount;
            }
        }
        // Other tags belong to later versions of the format and are skipped.
    }
    if (ok) {
        // These checks need the whole file. A chars count of 0 with no char lines passes the
        // comparison and is caught by the empty test. The kernings line may be missing, and then
        // the pairs go uncounted.
        if (!haveCommon) {
            err = "no common line";
            ok = false;
        } else if (!haveChars) {
            err = "no chars line";
            ok = false;
        } else if (int(out.chars_.size()) != charCount) {
            err = "chars count " + std::to_string(charCount) + " but " + std::to_string(out.chars_.size()) +
                  " char lines";
            ok = false;
        } else if (out.chars_.empty()) {
            err = "no characters";
            ok = false;
        } else if (haveKernings && int(out.kernings_.size()) != kerningCount) {
            err = "kernings count " + std::to_string(kerningCount) + " but " + std::to_string(out.kernings_.size()) +
                  " kerning lines";
            ok = false;
        } else {
            // Pages may be named in any order, so gaps can be found only now.
            for (int i = 0; i < pageCount && ok; ++i) {
                if (!pageSeen[size_t(i)]) {
                    err = "page " + std::to_string(i) + " not named";
                    ok = false;
                }
            }
        }
    }
    if (!ok) {
        out.clear();
        if (error) *error = err;
    }
    return ok;
}

// Returns null for a file that is not found or does not parse, and records the name in both cases.
// Failures are not cached, so a later call tries the file again.
RefPtr<BMFontConfiguration> BMFontConfiguration::load(const std::string& fntName) {
    FileUtils* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(fntName);
    if (full.empty()) {
        fu->recordMissing(fntName);
        return nullptr;
    }
    auto it = cache().find(full);
    if (it != cache().end()) return it->second;
    RefPtr<BMFontConfiguration> font(new BMFontConfiguration());
    std::string err;
    if (!parse(fu->getStringFromFile(full), *font, &err)) {
        fu->recordMissing(fntName + " (malformed bitmap font: " + err + ")");
        return nullptr;
    }
    cache()[full] = font;
    return font;
}

// Drops the cache's references; a font still held by a RefPtr elsewhere lives on, and the next
// load parses the file afresh.
void BMFontConfiguration::purgeCache() { cache().clear(); }

std::vector<RefPtr<Texture2D>> BMFontConfiguration::loadPageTextures(const std::string& fntName) const {
    size_t slash = fntName.find_last_of('/');
    // The slash is kept, so "fonts/score.fnt" with page "score_0.png" gives "fonts/score_0.png". A
    // name without a slash adds no folder.
    std::string dir = slash == std::string::npos ? std::string() : fntName.substr(0, slash + 1);
    std::vector<RefPtr<Texture2D>> out;
    for (const std::string& page : pages_) {
        Texture2D* t = TextureCache::getInstance()->addImage(dir + page);
        // One missing page gives an empty result, since a partial list would break the match
        // between position and page id.
        if (!t) return {};
        out.emplace_back(t);
    }
    return out;
}

// The pointer refers to the font's own table, so it must not be used after the font is cleared or
// destroyed.
const BMFontChar* BMFontConfiguration::getChar(char32_t c) const {
    auto it = chars_.find(c);
    return it == chars_.end() ? nullptr : &it->second;
}

int BMFontConfiguration::getKerning(char32_t first, char32_t second) const {
    if (kernings_.empty()) return 0;
    // The key must be packed exactly as parse does it. A pair that is not listed needs no
    // adjustment and gives 0.
    auto it = kernings_.find((uint64_t(first) << 32) | uint64_t(second));
    return it == kernings_.end() ? 0 : it->second;
}

}  // namespace engine
