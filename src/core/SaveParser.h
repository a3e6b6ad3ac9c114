#pragma once
// SaveParser: parses a save with tinyxml2 in time linear in its size.
//
// tinyxml2 checks every attribute it parses against all attributes of the
// element before it, which makes one parse quadratic in an element's
// attribute count: the save of a player who has played every level holds
// 1,890 attributes in each of three groups, and that check is most of the
// start-up. A save in its own shape (a declaration, then a root holding only
// empty elements with attributes) is therefore handed to tinyxml2 with each
// large element cut into consecutive parts of at most kPartSize attributes;
// the document keeps those parts, and SaveGroups says which parts make one
// element of the file. Duplicate names across the parts of one element are
// rejected as tinyxml2 rejects them in one element. The cut is used only
// when printing the parts back as one element per group gives the file byte
// for byte; any other file is parsed whole, as tinyxml2 parses it.

#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// The elements of the root as the file has them, in file order; each is held
// in the document as one or more consecutive elements of its name.
using SaveGroups = std::vector<std::vector<tinyxml2::XMLElement*>>;

class SaveParser {
public:
    static constexpr size_t kPartSize = 32;

    // Parses `text` into a new document (owned by the caller) and fills
    // `groups`. Null, with the reason in `why`, when it is empty or does not
    // parse.
    static tinyxml2::XMLDocument* parse(const std::string& text, SaveGroups& groups, std::string* why);

    // Every element of the root its own group (a document parsed whole).
    static void wholeGroups(tinyxml2::XMLDocument& doc, SaveGroups& groups);

private:
    // `text` with its large elements cut into parts; false when it is not
    // in the save's shape or has no element to cut. `parts` receives the
    // number of parts of each element.
    static bool cut(const std::string& text, std::string& out, std::vector<size_t>& parts);
    static tinyxml2::XMLDocument* parseWhole(const std::string& text, std::string* why);
};
