#pragma once
// SavePrinter: the save document as text, byte for byte as tinyxml2's
// default indented layout prints it. A document of the save's own shape (a
// declaration, then a root holding only empty elements with attributes) is
// kept as one printed line per group, so that a write prints again only the
// groups it changed and joins the lines; a group may be held in the document
// as several parts (SaveParser), printed as the one element they make. Any
// other document is printed whole by tinyxml2's XMLPrinter every time.

#include <string>
#include <unordered_map>
#include <vector>

#include "core/SaveParser.h"

class SavePrinter {
public:
    // Prints `doc` with its `groups` (neither owned; null for none) from now on.
    void reset(const tinyxml2::XMLDocument* doc, const SaveGroups* groups);
    // The attributes of `part`, an element of the root, changed.
    void changed(const tinyxml2::XMLElement* part);
    // `part` was added to the group at `index` (only while keepsLines()).
    void added(const tinyxml2::XMLElement* part, size_t index);
    // The document has the save's shape: a group may be held in parts.
    bool keepsLines() const { return lines_; }
    // The document as text.
    std::string text();

    // tinyxml2's own print of a document.
    static std::string print(const tinyxml2::XMLDocument& doc);
    // The print of a document in the save's shape from its groups; empty
    // when it does not have that shape.
    static std::string printGroups(const tinyxml2::XMLDocument& doc, const SaveGroups& groups);

private:
    static bool hasSaveShape(const tinyxml2::XMLDocument& doc);
    static void printLine(const std::vector<tinyxml2::XMLElement*>& parts, std::string& out);

    const tinyxml2::XMLDocument* doc_ = nullptr;
    const SaveGroups* groups_ = nullptr;
    bool lines_ = false;  // the document has the save's shape and is kept as lines
    std::string head_, tail_;
    std::vector<std::string> printed_;
    std::vector<bool> stale_;
    std::unordered_map<const tinyxml2::XMLElement*, size_t> lineOf_;
};
