/*
 * Calls node updates and keyed timer callbacks once a frame from two lists. update() walks the
 * updates and then the timers; the code it calls may schedule, unschedule or pause freely, because
 * removal during the walk just sets a dead flag. compact() takes dead entries out after the walk,
 * or at once when none is running. perTarget_ counts the entries still in the lists, dead or not,
 * since several methods skip their scan for a target without a count. Targets are plain pointers,
 * so a node must be unscheduled by the time it is gone.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::schedule(const SchedulerFunc& callback, Node* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    // Rescheduling an existing key updates its interval and restarts it.
    for (auto& t : timers_) {
        if (!t->dead && t->target == target && t->key == key) {
            // The old timer is replaced, not edited: its elapsed time and call count are lost, and
            // the new one goes to the end of the list, so it also runs later in the frame.
            t->dead = true;
            needsCompact_ = true;
        }
    }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->key = key;
    t->callback = callback;
    t->interval = std::max(0.0f, interval);
    t->delay = std::max(0.0f, delay);
    t->repeat = repeat;
    t->useDelay = delay > 0;
    // A target can be paused while it has no timers at all; pausedTargets_ remembers that, and
    // timers added later start paused.
    t->paused = paused || pausedTargets_.count(target) > 0;
    t->fresh = updating_;
    ++perTarget_[target];
    timers_.push_back(std::move(t));
    if (!updating_) compact();
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    for (auto& t : timers_) {
        if (!t->dead && t->target == target && t->key == key) {
            t->dead = true;
            needsCompact_ = true;
        }
    }
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    // Every node that leaves asks; most have no timer, so they cost no scan.
    if (!perTarget_.count(target)) {
        // The count includes dead entries, so no count means nothing to mark. The paused mark
        // still has to go, or a later node at the same address would start out paused.
        pausedTargets_.erase(target);
        return;
    }
    for (auto& t : timers_) {
        if (t->target == target && !t->dead) {
            t->dead = true;
            needsCompact_ = true;
        }
    }
    for (auto& u : updates_) {
        if (u->target == target && !u->dead) {
            u->dead = true;
            needsCompact_ = true;
        }
    }
    pausedTargets_.erase(target);
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    for (auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return true;
    // Dead timers do not count, so a key unscheduled earlier in the same frame already reads as
    // not scheduled.
    return false;
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    for (auto& u : updates_)
        if (!u->dead && u->target == target) return;
    auto u = std::make_unique<Update>();
    u->target = target;
    u->paused = paused || pausedTargets_.count(target) > 0;
    u->fresh = updating_;
    ++perTarget_[target];
    updates_.push_back(std::move(u));
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& u : updates_) {
        if (!u->dead && u->target == target) {
            u->dead = true;
            needsCompact_ = true;
        }
    }
    if (!updating_) compact();
}

void Scheduler::pauseTarget(Node* target) {
    pausedTargets_.insert(target);
    if (!perTarget_.count(target)) return;
    for (auto& t : timers_)
        if (t->target == target) t->paused = true;
    for (auto& u : updates_)
        if (u->target == target) u->paused = true;
}

// Clears the flag on all of the target's entries, including those that were scheduled with paused
// set.
void Scheduler::resumeTarget(Node* target) {
    pausedTargets_.erase(target);
    if (!perTarget_.count(target)) return;
    for (auto& t : timers_)
        if (t->target == target) t->paused = false;
    for (auto& u : updates_)
        if (u->target == target) u->paused = false;
}

bool Scheduler::isTargetPaused(Node* target) const { return pausedTargets_.count(target) > 0; }

void Scheduler::unscheduleAll() {
    for (auto& t : timers_) t->dead = true;
    for (auto& u : updates_) u->dead = true;
    needsCompact_ = true;
    pausedTargets_.clear();
    if (!updating_) compact();
}

// Adds the scaled frame time to one timer and makes the calls now due. The limit is tested as
// timesExecuted > repeat, so repeat 0 gives one call and repeat 2 gives three; the delayed call
// counts as one of them.
void Scheduler::runTimer(Timer& t, double dt) {
    t.elapsed += dt;
    if (t.useDelay) {
        if (t.elapsed + kTimeEpsilon < t.delay) return;
        // Time beyond the delay counts towards the first interval: with delay 0.5 and 0.6 elapsed,
        // 0.1 is carried over.
        t.elapsed -= t.delay;
        t.useDelay = false;
        ++t.timesExecuted;
        SchedulerFunc cb = t.callback;  // the callback may unschedule (and so replace) this timer
        cb(float(t.delay));
        if (t.dead) return;
        if (t.repeat != kRepeatForever && t.timesExecuted > t.repeat) {
            t.dead = true;
            needsCompact_ = true;
            return;
        }
    }
    if (t.interval <= 0) {
        // Every frame; one call per frame whatever dt is.
        ++t.timesExecuted;
        SchedulerFunc cb = t.callback;
        cb(float(t.elapsed));
        t.elapsed = 0;
        if (!t.dead && t.repeat != kRepeatForever && t.timesExecuted > t.repeat) {
            t.dead = true;
            needsCompact_ = true;
        }
        return;
    }
    // A long frame is caught up with several calls: interval 0.1 and 0.35 elapsed make three calls
    // and leave 0.05. The flags are tested again on each round because the callback may have
    // paused or unscheduled this timer; if paused, the time left over stays in elapsed.
    while (!t.dead && !t.paused && t.elapsed + kTimeEpsilon >= t.interval) {
        t.elapsed -= t.interval;
        // The tolerance lets a call come up to 1e-6 early, which would leave a tiny negative
        // remainder.
        if (t.elapsed < 0) t.elapsed = 0;
        ++t.timesExecuted;
        SchedulerFunc cb = t.callback;
        cb(float(t.interval));
        if (!t.dead && t.repeat != kRepeatForever && t.timesExecuted > t.repeat) {
            t.dead = true;
            needsCompact_ = true;
        }
    }
}

void Scheduler::update(float dtIn) {
    double dt = double(dtIn) * timeScale_;
    updating_ = true;
    // Entries added during the previous frame's walk become eligible now. This must come before
    // the loops, so that fresh afterwards marks just what this frame adds.
    for (auto& u : updates_) u->fresh = false;
    for (auto& t : timers_) t->fresh = false;
    // Index loops: callbacks may append; new entries are marked fresh and wait a frame.
    for (size_t i = 0; i < updates_.size(); ++i) {
        // The entry is held by unique_ptr, so this pointer stays good even when a callback appends
        // and the vector reallocates.
        Update* u = updates_[i].get();
        if (u->dead || u->paused || u->fresh) continue;
        RefPtr<Node> keep(u->target);
        u->target->update(float(dt));
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->paused || t->fresh) continue;
        RefPtr<Node> keep(t->target);  // the callback may remove the node from the scene
        runTimer(*t, dt);
    }
    // Cleared before compact(), so that a node destroyed there can have its own unscheduling
    // compacted straight away.
    updating_ = false;
    compact();
}

void Scheduler::forget(const Node* target) {
    // Undoes one increment made by schedule() or scheduleUpdate(), called as an entry leaves its
    // list. The key goes at zero because the scans are skipped on absence, not on a zero count.
    auto it = perTarget_.find(target);
    if (it != perTarget_.end() && --it->second <= 0) perTarget_.erase(it);
}

void Scheduler::compact() {
    // Destroying a timer destroys its callback, whose captures may hold the
    // last reference to a node; that node's destructor unschedules its own
    // timers. So the lists are made consistent first and the dead entries are
    // destroyed afterwards, outside any list operation.
    while (needsCompact_ && !compacting_) {
        compacting_ = true;
        needsCompact_ = false;
        std::vector<std::unique_ptr<Timer>> deadTimers;
        std::vector<std::unique_ptr<Update>> deadUpdates;
        size_t w = 0;
        for (size_t r = 0; r < timers_.size(); ++r) {
            if (timers_[r]->dead) {
                forget(timers_[r]->target);
                deadTimers.push_back(std::move(timers_[r]));
            } else {
                // Live entries slide down in order, which keeps the calling order. Until something
                // dead is found w equals r, and moving a unique_ptr onto itself leaves it intact.
                timers_[w++] = std::move(timers_[r]);
            }
        }
        // The slots from w on were emptied by the moves, so shrinking destroys no timer and runs
        // no callback's destructor.
        timers_.resize(w);
        w = 0;
        for (size_t r = 0; r < updates_.size(); ++r) {
            if (updates_[r]->dead) {
                forget(updates_[r]->target);
                deadUpdates.push_back(std::move(updates_[r]));
            } else {
                updates_[w++] = std::move(updates_[r]);
            }
        }
        updates_.resize(w);
        compacting_ = false;
        deadTimers.clear();  // may unschedule more, which sets needsCompact_ again
        deadUpdates.clear();
    }
}

}  // namespace engine
