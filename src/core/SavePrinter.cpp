/*
 * Turns a save document into text, keeping one printed line per group so unchanged groups are not
 * printed again. reset decides whether the document's shape allows this and marks every line
 * stale; changed and added mark single lines through the map from element to group index; text
 * reprints the stale lines and joins all of them between head and tail. The document and groups
 * are only pointed to, so they must outlive their use here, and their owner must report each
 * change before the next text().
 */
#include "core/SavePrinter.h"

#include <tinyxml2.h>

namespace {

// Appends an attribute value with the entities tinyxml2 writes for it.
void appendEscaped(std::string& out, const char* p) {
    // `run` is the start of what is not yet copied, so plain stretches go out in one piece: for
    // a&b, "a", then the entity, then "b" after the loop.
    const char* run = p;
    for (; *p; ++p) {
        const char* entity = nullptr;
        switch (*p) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '"':
                entity = "&quot;";
                break;
            case '\'':
                entity = "&apos;";
                break;
            default:
                continue;
        }
        out.append(run, size_t(p - run));
        out += entity;
        run = p + 1;
    }
    out.append(run, size_t(p - run));
}

}  // namespace

std::string SavePrinter::print(const tinyxml2::XMLDocument& doc) {
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    // CStrSize counts the closing zero, which is left out of the string.
    return std::string(printer.CStr(), size_t(printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0));
}

bool SavePrinter::hasSaveShape(const tinyxml2::XMLDocument& doc) {
    const tinyxml2::XMLNode* first = doc.FirstChild();
    const tinyxml2::XMLElement* root = doc.RootElement();
    // A byte order mark, unprocessed entities or a childless root would make tinyxml2 print
    // something the fixed head, tail and appendEscaped do not produce.
    if (doc.HasBOM() || !doc.ProcessEntities() || !first || !first->ToDeclaration() || first->NextSibling() != root ||
        !root || root->NextSibling() || root->FirstAttribute() || !root->FirstChild())
        return false;
    for (const tinyxml2::XMLNode* n = root->FirstChild(); n; n = n->NextSibling())
        if (!n->ToElement() || n->FirstChild()) return false;
    return true;
}

void SavePrinter::printLine(const std::vector<tinyxml2::XMLElement*>& parts, std::string& out) {
    out.clear();
    // An empty group becomes an empty line and adds nothing to the text.
    if (parts.empty()) return;
    out += "    <";
    out += parts.front()->Name();
    for (const tinyxml2::XMLElement* part : parts) {
        for (const tinyxml2::XMLAttribute* a = part->FirstAttribute(); a; a = a->Next()) {
            out += ' ';
            out += a->Name();
            out += "=\"";
            appendEscaped(out, a->Value());
            out += '"';
        }
    }
    out += "/>\n";
}

std::string SavePrinter::printGroups(const tinyxml2::XMLDocument& doc, const SaveGroups& groups) {
    SavePrinter printer;
    printer.reset(&doc, &groups);
    // The empty string cannot equal the non-empty save parse compares it with, so another shape is
    // refused there.
    return printer.lines_ ? printer.text() : std::string();
}

void SavePrinter::reset(const tinyxml2::XMLDocument* doc, const SaveGroups* groups) {
    doc_ = doc;
    groups_ = groups;
    lines_ = doc && groups && hasSaveShape(*doc);
    printed_.clear();
    stale_.clear();
    lineOf_.clear();
    // The map is already empty here, so changed() finds nothing while the document is printed
    // whole.
    if (!lines_) return;
    const tinyxml2::XMLElement* root = doc->RootElement();
    head_ = std::string("<?") + doc->FirstChild()->Value() + "?>\n<" + root->Name() + ">\n";
    tail_ = std::string("</") + root->Name() + ">\n";
    for (size_t i = 0; i < groups->size(); ++i)
        for (const tinyxml2::XMLElement* part : (*groups)[i]) lineOf_.emplace(part, i);
    printed_.resize(groups->size());
    stale_.assign(groups->size(), true);
}

void SavePrinter::changed(const tinyxml2::XMLElement* part) {
    auto it = lineOf_.find(part);
    if (it != lineOf_.end()) stale_[it->second] = true;
}

void SavePrinter::added(const tinyxml2::XMLElement* part, size_t index) {
    // Lines are not added here, so a new group needs a reset. The caller must also put `part` into
    // that group's vector, because text() prints from the groups.
    if (!lines_ || index >= stale_.size()) return;
    lineOf_.emplace(part, index);
    stale_[index] = true;
}

std::string SavePrinter::text() {
    if (!doc_) return std::string();
    if (!lines_) return print(*doc_);
    size_t size = head_.size() + tail_.size();
    for (size_t i = 0; i < printed_.size(); ++i) {
        if (stale_[i]) printLine((*groups_)[i], printed_[i]);
        stale_[i] = false;
        size += printed_[i].size();
    }
    std::string out;
    out.reserve(size);
    out += head_;
    for (const std::string& line : printed_) out += line;
    out += tail_;
    return out;
}
