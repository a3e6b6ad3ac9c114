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
    int state(const char* key) const {
        const auto& s = doc["state"];
        return s.HasMember(key) && s[key].IsInt() ? s[key].GetInt() : -1;
    }
    // A true/false field of the state record (false when absent).
    bool flag(const char* key) const {
        const auto& s = doc["state"];
        return s.HasMember(key) && s[key].IsBool() && s[key].GetBool();
    }
    bool onScreen(const SeenNode& n) const {
        return n.opacity > 0 && n.x >= 0 && n.x <= 640 && n.y >= 0 && n.y <= 1385;
    }
    bool under(size_t i, const char* cls) const {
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
    bool has(const char* cls) const {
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
