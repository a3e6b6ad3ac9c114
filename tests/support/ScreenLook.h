#pragma once
// What a player driving the game through its automation interface sees at
// one moment: the visible nodes of the dump and the state record, with small
// finders; and the save file's values, read as any XML reader reads them.

#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/AutoPlayer.h"

namespace kelbotest {

inline bool startsWith(const std::string& s, const char* p) {
    return s.rfind(p, 0) == 0;
}

// One look at the screen: the visible nodes and the state record.
struct Look {
    std::vector<SeenNode> seen;
    rapidjson::Document doc;

    explicit Look(const std::string& dump) {
        seen = AutoPlayer::look(dump);
        doc.Parse(dump.c_str(), dump.size());
    }
    bool ok() const { return !doc.HasParseError() && doc.IsObject() && doc.HasMember("state"); }
    // A whole-number field of the state record (-1 when absent or unreadable).
    int state(const char* key) const {
        if (!ok()) return -1;
        const auto& s = doc["state"];
        return s.HasMember(key) && s[key].IsInt() ? s[key].GetInt() : -1;
    }
    // A true/false field of the state record (false when absent).
    bool flag(const char* key) const {
        if (!ok()) return false;
        const auto& s = doc["state"];
        return s.HasMember(key) && s[key].IsBool() && s[key].GetBool();
    }
    // Resources the game asked for and did not find, so far.
    std::vector<std::string> missing() const {
        std::vector<std::string> out;
        if (ok() && doc.HasMember("missingResources"))
            for (const auto& m : doc["missingResources"].GetArray()) out.push_back(m.GetString());
        return out;
    }
    bool onScreen(const SeenNode& n) const {
        return n.opacity > 0 && n.x >= 0 && n.x <= 640 && n.y >= 0 && n.y <= 1385;
    }
    bool under(size_t i, const std::string& cls) const {
        for (int p = seen[i].parent; p >= 0; p = seen[size_t(p)].parent)
            if (seen[size_t(p)].cls == cls) return true;
        return false;
    }
    // The first drawn node matching, or null.
    const SeenNode* find(const std::function<bool(const SeenNode&, size_t)>& pred) const {
        for (size_t i = 0; i < seen.size(); ++i)
            if (onScreen(seen[i]) && pred(seen[i], i)) return &seen[i];
        return nullptr;
    }
    // Every drawn node matching, in tree order.
    std::vector<const SeenNode*> all(const std::function<bool(const SeenNode&, size_t)>& pred) const {
        std::vector<const SeenNode*> out;
        for (size_t i = 0; i < seen.size(); ++i)
            if (onScreen(seen[i]) && pred(seen[i], i)) out.push_back(&seen[i]);
        return out;
    }
    // The first node not faded out (opacity above 0) that matches, wherever
    // it lies: for screens whose rows may sit beyond the design's edges.
    const SeenNode* findShown(const std::function<bool(const SeenNode&, size_t)>& pred) const {
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i].opacity > 0 && pred(seen[i], i)) return &seen[i];
        return nullptr;
    }
    // A node not faded out showing `name`, inside a node of class `inside` when given.
    const SeenNode* frameShown(const std::string& name, const char* inside = nullptr) const {
        return findShown([&](const SeenNode& n, size_t i) { return n.frame == name && (!inside || under(i, inside)); });
    }
    // The menu item with `tag` inside a node of class `inside`, not faded out.
    const SeenNode* item(int tag, const char* inside) const {
        return findShown([&](const SeenNode& n, size_t i) {
            return startsWith(n.cls, "MenuItem") && n.tag == tag && under(i, inside);
        });
    }
    // The text of the top bar's label with `tag` (100 cash, 101 coins, 102 energy), "?" when none.
    std::string barText(int tag) const {
        const SeenNode* n = findShown([&](const SeenNode& s, size_t i) {
            return s.cls == "Label" && s.tag == tag && under(i, "TopInformation");
        });
        return n ? n->text : "?";
    }
    // Whether the top bar shows a label with `text`.
    bool topBarShows(const std::string& text) const {
        return !all([&](const SeenNode& n, size_t i) {
                    return n.cls == "Label" && n.text == text && under(i, "TopInformation");
                }).empty();
    }
    // The first node matching, drawn on screen or not.
    const SeenNode* findAnywhere(const std::function<bool(const SeenNode&, size_t)>& pred) const {
        for (size_t i = 0; i < seen.size(); ++i)
            if (pred(seen[i], i)) return &seen[i];
        return nullptr;
    }
    const SeenNode* frame(const std::string& name) const {
        return find([&](const SeenNode& n, size_t) { return n.frame == name; });
    }
    // A drawn node showing `name` inside a node of class `cls`.
    const SeenNode* frameIn(const std::string& name, const char* cls) const {
        return find([&](const SeenNode& n, size_t i) { return n.frame == name && under(i, cls); });
    }
    bool has(const std::string& cls) const {
        for (auto& n : seen)
            if (n.cls == cls) return true;
        return false;
    }
    int count(const std::string& frameName) const {
        int c = 0;
        for (auto& n : seen) c += onScreen(n) && n.frame == frameName ? 1 : 0;
        return c;
    }
};

// Where the tutorial wants a tap: its finger, or its speech box when it only talks.
inline const SeenNode* tutorialTarget(const Look& l) {
    if (!l.has("NewGuideLayer")) return nullptr;
    if (auto f = l.frame("yindaodonghua_ripple.png")) return f;
    return l.find(
        [](const SeenNode& n, size_t) { return startsWith(n.frame, "guide_") && n.frame != "guide_Emma.png"; });
}

// Every value of the save: "group/attribute" -> stored text. Empty when the
// file does not parse.
inline std::map<std::string, std::string> saveValues(const std::string& path) {
    std::map<std::string, std::string> out;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return out;
    for (auto* g = doc.RootElement()->FirstChildElement(); g; g = g->NextSiblingElement())
        for (auto* a = g->FirstAttribute(); a; a = a->Next())
            out[std::string(g->Name()) + "/" + a->Name()] = a->Value();
    return out;
}

// The record's fields that come from the save, as one comparable text.
inline std::string keptState(const Look& l) {
    std::string out;
    for (const char* key : {"maxLevel", "smallLevel", "lockLevel", "money", "cash", "power", "powerMax", "totalStars",
                            "usedStars", "language", "musicOn", "effectsOn"}) {
        const auto& s = l.doc["state"];
        std::string v = !s.HasMember(key) ? "?"
                        : s[key].IsBool() ? (s[key].GetBool() ? "true" : "false")
                                          : std::to_string(s[key].IsInt() ? s[key].GetInt() : -1);
        out += std::string(key) + "=" + v + " ";
    }
    return out;
}

}  // namespace kelbotest
