/*
 * Parses a save by giving tinyxml2 a rewritten copy whose large elements are split, and checks the
 * outcome before using it. parse asks cut for the copy and the part counts, walks the parsed
 * elements in step with those counts to build the groups, and accepts them only if SavePrinter
 * gives the original text back. A refusal by the lexer, the parser, the duplicate check or the
 * comparison leads to parsing the original text whole, one element per group. The group pointers
 * belong to the returned document and die with it.
 */
#include "core/SaveParser.h"

#include <tinyxml2.h>

#include <memory>
#include <string_view>
#include <unordered_set>

#include "core/SavePrinter.h"

namespace {

// A cursor over the text with the few tokens of the save's shape.
struct Lexer {
    // Held by reference; the views from name() and attribute() point into this string and last
    // only as long as it does.
    const std::string& text;
    size_t at = 0;

    bool done() const { return at >= text.size(); }
    // Past the end this gives '\0', which no token accepts, so the scanning loops stop there.
    char peek(size_t ahead = 0) const { return at + ahead < text.size() ? text[at + ahead] : '\0'; }
    // compare throws when `at` is beyond the size, but `at` equal to the size is fine; the cursor
    // only moves over characters already seen.
    bool startsWith(std::string_view s) const { return text.compare(at, s.size(), s) == 0; }
    void skipSpace() {
        while (!done() && (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n')) ++at;
    }
    static bool nameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }
    static bool nameChar(char c) { return nameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
    // An ASCII XML name; empty when there is none here.
    std::string_view name() {
        const size_t start = at;
        if (!nameStart(peek())) return {};
        while (nameChar(peek())) ++at;
        return std::string_view(text).substr(start, at - start);
    }
    // name = "value" (or 'value'): the whole attribute's text, or empty.
    std::string_view attribute() {
        // The slice is returned raw, entities undecoded, so cut can copy it verbatim. A failed
        // call does not put the cursor back; cut gives up on the whole text then.
        const size_t start = at;
        if (name().empty()) return {};
        skipSpace();
        if (peek() != '=') return {};
        ++at;
        skipSpace();
        const char quote = peek();
        if (quote != '"' && quote != '\'') return {};
        // Stopping at '<' too rejects a value holding a raw '<', which XML forbids. The closing
        // zero only ends the set for find_first_of.
        const char ends[] = {quote, '<', '\0'};
        const size_t close = text.find_first_of(ends, at + 1);
        if (close == std::string::npos || text[close] != quote) return {};
        at = close + 1;
        return std::string_view(text).substr(start, at - start);
    }
};

}  // namespace

// `parts` is appended to, not cleared, so it must arrive empty. On false both outputs may be half
// filled and must not be used.
bool SaveParser::cut(const std::string& text, std::string& out, std::vector<size_t>& parts) {
    Lexer lx{text};
    lx.skipSpace();
    if (!lx.startsWith("<?xml")) return false;
    const size_t declEnd = text.find("?>", lx.at);
    if (declEnd == std::string::npos) return false;
    lx.at = declEnd + 2;
    lx.skipSpace();
    if (lx.peek() != '<') return false;
    ++lx.at;
    const std::string_view root = lx.name();
    lx.skipSpace();
    if (root.empty() || lx.peek() != '>') return false;
    ++lx.at;
    out.clear();
    // The extra sixteenth is room for the repeated names and brackets; a longer result just makes
    // the string grow.
    out.reserve(text.size() + text.size() / 16);
    out.append(text, 0, lx.at);

    bool anyCut = false;
    std::vector<std::string_view> attributes;
    for (;;) {
        // White space between elements is not copied; its exact form matters only when parse
        // compares the printed text with the original.
        lx.skipSpace();
        if (lx.startsWith("</")) break;
        const size_t elementStart = lx.at;
        if (lx.peek() != '<') return false;
        ++lx.at;
        const std::string_view name = lx.name();
        if (name.empty()) return false;
        attributes.clear();
        for (;;) {
            const size_t before = lx.at;
            lx.skipSpace();
            if (lx.startsWith("/>")) {
                lx.at += 2;
                break;
            }
            if (lx.peek() == '>') {
                // An empty element written with its end tag.
                ++lx.at;
                if (!lx.startsWith("</")) return false;
                lx.at += 2;
                if (lx.name() != name) return false;
                lx.skipSpace();
                if (lx.peek() != '>') return false;
                ++lx.at;
                break;
            }
            if (lx.at == before) return false;  // attributes are separated by white space
            const std::string_view a = lx.attribute();
            if (a.empty()) return false;
            attributes.push_back(a);
        }
        // An element of up to 32 attributes, or of none, is copied as it stands and counts as one
        // part.
        if (attributes.size() <= kPartSize) {
            out.append(text, elementStart, lx.at - elementStart);
            parts.push_back(1);
            continue;
        }
        anyCut = true;
        size_t count = 0;
        // With 70 attributes, i takes 0, 32 and 64, giving parts of 32, 32 and 6 and a count of 3.
        for (size_t i = 0; i < attributes.size(); i += kPartSize, ++count) {
            out += '<';
            out += name;
            for (size_t j = i; j < attributes.size() && j < i + kPartSize; ++j) {
                out += ' ';
                out += attributes[j];
            }
            out += "/>";
        }
        parts.push_back(count);
    }
    lx.at += 2;
    if (lx.name() != root) return false;
    lx.skipSpace();
    if (lx.peek() != '>') return false;
    ++lx.at;
    lx.skipSpace();
    if (!lx.done()) return false;
    out += "</";
    out += root;
    out += ">\n";
    // Text in the right shape with nothing to cut also gives false, which spares parse the
    // comparison.
    return anyCut;
}

tinyxml2::XMLDocument* SaveParser::parseWhole(const std::string& text, std::string* why) {
    auto* doc = new tinyxml2::XMLDocument();
    if (doc->Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !doc->RootElement()) {
        // The message is copied before the delete because ErrorStr belongs to the document.
        if (why) *why = std::string("it does not parse: ") + (doc->Error() ? doc->ErrorStr() : "no root element");
        delete doc;
        return nullptr;
    }
    return doc;
}

// The document must have a root element, which parseWhole ensures for the ones it returns.
void SaveParser::wholeGroups(tinyxml2::XMLDocument& doc, SaveGroups& groups) {
    groups.clear();
    for (tinyxml2::XMLElement* g = doc.RootElement()->FirstChildElement(); g; g = g->NextSiblingElement())
        groups.push_back({g});
}

tinyxml2::XMLDocument* SaveParser::parse(const std::string& text, SaveGroups& groups, std::string* why) {
    groups.clear();
    if (text.empty()) {
        if (why) *why = "the file is empty";
        return nullptr;
    }
    std::string cutText;
    std::vector<size_t> parts;
    if (cut(text, cutText, parts)) {
        // No reason is asked for, since a failure here only leads to the whole parse below, which
        // gives its own.
        std::unique_ptr<tinyxml2::XMLDocument> doc(parseWhole(cutText, nullptr));
        bool ok = doc != nullptr;
        tinyxml2::XMLElement* e = ok ? doc->RootElement()->FirstChildElement() : nullptr;
        std::unordered_set<std::string_view> names;
        for (size_t i = 0; ok && i < parts.size(); ++i) {
            groups.emplace_back();
            names.clear();
            // `e` runs on across groups: with parts {1, 3} the first group takes one element and
            // the second the next three.
            for (size_t p = 0; ok && p < parts[i]; ++p, e = e->NextSiblingElement()) {
                ok = e != nullptr;
                if (!ok) break;
                groups.back().push_back(e);
                // tinyxml2 has already checked the names inside one element, so only names spread
                // over several parts need the set.
                if (parts[i] > 1)
                    for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); ok && a; a = a->Next())
                        ok = names.insert(a->Name()).second;
            }
        }
        // A remaining element means counts and document disagree. The comparison also turns away
        // text that cut accepts but the printer writes differently, such as values in single
        // quotes.
        ok = ok && e == nullptr && SavePrinter::printGroups(*doc, groups) == text;
        if (ok) return doc.release();
        // These pointers lead into `doc`, which is deleted at the end of this block.
        groups.clear();
    }
    tinyxml2::XMLDocument* doc = parseWhole(text, why);
    if (doc) wholeGroups(*doc, groups);
    return doc;
}
