#pragma once
// Frame-driven timers. Per-frame updates run first, in the order they were
// scheduled, then keyed timers in the order they were scheduled. Anything
// scheduled from inside a callback starts counting on the next frame; a
// callback may unschedule itself or any other timer. Time is accumulated in
// double precision and compared with a small tolerance so that an interval of
// 1.0 s fires on exactly the 60th frame of 1/60 s.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Scheduler {
public:
    static constexpr double kTimeEpsilon = 1e-6;

    void update(float dt);

    void schedule(const SchedulerFunc& callback, Node* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, Node* target);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;

    // update(dt) of the node every frame.
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    // Multiplies every dt (1 = real speed).
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }
    size_t getTimerCount() const { return timers_.size(); }

    // Drops every timer and update (used when the director resets).
    void unscheduleAll();

private:
    struct Timer {
        Node* target;
        std::string key;
        SchedulerFunc callback;
        double interval;
        double delay;
        double elapsed = 0;
        unsigned repeat;
        unsigned timesExecuted = 0;
        bool useDelay;
        bool paused;
        bool dead = false;
        bool fresh = true;  // scheduled during this frame's update
    };
    struct Update {
        Node* target;
        bool paused;
        bool dead = false;
        bool fresh = true;
    };
    void runTimer(Timer& t, double dt);
    void compact();
    void forget(const Node* target);

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Update>> updates_;
    std::unordered_set<Node*> pausedTargets_;
    // Timers and updates held per target, dead ones until compacted: targets
    // without any skip the scans when they pause, resume or leave.
    std::unordered_map<const Node*, int> perTarget_;
    bool updating_ = false;
    bool needsCompact_ = false;
    bool compacting_ = false;
    float timeScale_ = 1.0f;
};

}  // namespace engine
