#pragma once
// A player that sees only the automation dump (the running scene's visible
// nodes with their pictures, texts and design positions) and acts only by
// tapping design points. It plays a shift the way a person at the screen
// would: read the order bubbles, look the dish up on the recipe card, tap the
// ingredients and the station, serve, pour drinks and collect coins.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kelbotest {

// One visible node of the dump, flattened.
struct SeenNode {
    std::string cls, frame, text;
    int tag = 0;
    float x = 0, y = 0, w = 0, h = 0;  // the anchor point and the box's size
    float left = 0, bottom = 0;         // the box's lower-left corner
    int opacity = 255;
    int parent = -1;  // index in the list, -1 for the scene
    int depth = 0;
};

class AutoPlayer {
public:
    // tap(x, y) taps a design point; step(frames) runs the clock; dump()
    // returns the automation dump of the screen (by default the running
    // game's own, for a player in the same process).
    AutoPlayer(std::function<void(float, float)> tap, std::function<void(int)> step,
               std::function<std::string()> dump = {});

    // Parses a dump document into the visible nodes (invisible subtrees and
    // fully transparent nodes are left out).
    static std::vector<SeenNode> look(const std::string& dumpJson);

    // Looks at the screen once and taps at most once; returns what it did.
    std::string act();
    // Plays until the result panel shows (true) or maxSeconds of game time pass.
    bool playToResult(double maxSeconds);

    // For this much game time from the first look, only pop-ups are answered.
    void setIdleSeconds(double s) { idleSeconds_ = s; }
    // Plays at a person's pace: at most one tap every `tapInterval` seconds,
    // and nothing that appeared less than `reaction` seconds ago is tapped.
    void setHumanPace(double tapInterval, double reaction) {
        tapInterval_ = tapInterval;
        reaction_ = reaction;
    }

    const std::vector<std::string>& log() const { return log_; }
    int taps() const { return taps_; }

private:
    bool tapAt(float x, float y, const std::string& why);
    // False while the pace or the reaction time forbids tapping `node` now.
    bool mayTap(int index) const;
    void noteSeen(const std::vector<SeenNode>& seen);
    static std::string sightKey(const SeenNode& n);
    std::function<void(float, float)> tap_;
    std::function<void(int)> step_;
    std::function<std::string()> dump_;
    std::vector<std::string> log_;
    int taps_ = 0;
    // What the phone was called for, and items it turned out not to offer.
    int lastCall_ = 0;
    int looks_ = 0, phoneRetryAt_ = 0;
    double idleSeconds_ = 0;
    int phoneTaps_ = 0;  // taps since the phone screen opened
    std::vector<int> notOnPhone_;
    // Human pace: game time, the last tap, and when each thing on screen was first seen.
    double tapInterval_ = 0, reaction_ = 0;
    double now_ = 0, lastTapAt_ = -1e9;
    std::map<std::string, double> firstSeen_;
    std::vector<std::string> seenKeys_;  // of the current look, by node index
};

}  // namespace kelbotest
