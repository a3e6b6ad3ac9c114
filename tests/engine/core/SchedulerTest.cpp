/*
 * Drives node timers frame by frame through the harness and checks on which frames, and how often,
 * their callbacks run. The tests attach nodes to the harness scene, schedule lambdas that count or
 * record, and advance the engine with step() or stepSeconds(); the expected numbers rest on 60
 * frames a second. Later tests cover what may happen while timers run: callbacks that unschedule,
 * schedule or remove, nodes that pause or leave the scene, and a callback that owns the last
 * reference to another node.
 */
#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

class SchedulerTest : public kelbotest::EngineHarness {};

struct TimerCase {
    const char* name;
    float interval;
    // Runs after the first one: 2 gives three runs in all, 0 gives one.
    unsigned repeat;
    // Seconds before the first run, in place of the first interval. With a delay of 0.5 and an
    // interval of 1 the runs fall on frames 30, 90 and 150; with a delay of 0 the first run waits
    // a full interval.
    float delay;
    int frames;
    std::vector<int> expectedFireFrames;  // 1-based frame numbers
};

TEST_F(SchedulerTest, RepeatingTimersFireOnExactFrames) {
    const TimerCase cases[] = {
        {"one second", 1.0f, kRepeatForever, 0, 190, {60, 120, 180}},
        {"tenth of a second", 0.1f, kRepeatForever, 0, 31, {6, 12, 18, 24, 30}},
        {"two repeats", 0.5f, 2, 0, 300, {30, 60, 90}},
        {"delay then interval", 1.0f, kRepeatForever, 0.5f, 160, {30, 90, 150}},
        {"one-shot with delay", 0, 0, 2.0f, 300, {120}},
        {"every frame three times", 0, 2, 0, 10, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = Node::create();
        scene()->addChild(node);
        std::vector<int> fired;
        int frame = 0;
        node->schedule([&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay, "t");
        // Advances the variable the callback captured by reference. A new loop variable declared
        // here would leave the callback recording 0.
        for (frame = 1; frame <= c.frames; ++frame) step();
        EXPECT_EQ(fired, c.expectedFireFrames);
        // Ends the endless timers before fired and frame, which their callbacks hold by reference,
        // go out of scope.
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, LongFramesCatchUpMissedTicks) {
    auto node = Node::create();
    scene()->addChild(node);
    int count = 0;
    node->schedule([&](float) { ++count; }, 0.1f, "t");
    // A single frame of 0.35 s passes the ticks at 0.1, 0.2 and 0.3, so the callback runs three
    // times within it.
    step(1, 0.35f);
    EXPECT_EQ(count, 3);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndScheduleOthers) {
    auto node = Node::create();
    scene()->addChild(node);
    int a = 0, b = 0;
    node->schedule(
        [&](float) {
            ++a;
            // The lambda goes on using its captures after unscheduling its own timer, so the
            // callback has to stay alive until it returns.
            node->unschedule("a");
            node->schedule([&](float) { ++b; }, 0, "b");
        },
        0.1f, "a");
    // Six frames, with the timer due on the last of them, so "b" has no later frame to run in yet.
    stepSeconds(0.1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // scheduled during this frame: starts next frame
    step(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

TEST_F(SchedulerTest, CallbackMayRemoveItsOwnNode) {
    auto parent = Node::create();
    scene()->addChild(parent);
    Node* child = nullptr;
    {
        auto c = Node::create();
        // A raw pointer, because a captured RefPtr would keep the node alive. Once c goes out of
        // scope the parent holds the only reference.
        child = c.get();
        parent->addChild(c);
    }
    int fired = 0;
    child->schedule(
        [&](float) {
            ++fired;
            child->removeFromParent();  // destroys the node once the callback returns
        },
        0.1f, "x");
    stepSeconds(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, DirectorPauseStopsTimersNodePauseStopsOnlyThatNode) {
    auto a = Node::create();
    auto b = Node::create();
    scene()->addChild(a);
    scene()->addChild(b);
    int ca = 0, cb = 0;
    a->schedule([&](float) { ++ca; }, 0, "t");
    b->schedule([&](float) { ++cb; }, 0, "t");
    step(5);
    Director::getInstance()->pause();
    // Frames are still stepped during the pause, but they count for neither timer and are not made
    // up after resume().
    step(5);
    EXPECT_EQ(ca, 5);
    EXPECT_EQ(cb, 5);
    Director::getInstance()->resume();
    a->pause();
    step(5);
    EXPECT_EQ(ca, 5);
    EXPECT_EQ(cb, 10);
    a->resume();
    step(1);
    EXPECT_EQ(ca, 6);
}

TEST_F(SchedulerTest, TimersOfNodesOutsideTheSceneWaitUntilTheyEnter) {
    auto n = Node::create();
    int count = 0;
    n->schedule([&](float) { ++count; }, 0, "t");
    step(3);
    EXPECT_EQ(count, 0);
    scene()->addChild(n);
    step(3);
    EXPECT_EQ(count, 3);
    // Passing false keeps the timer scheduled, so the count stops because the node left the scene,
    // not because its timer was removed.
    n->removeFromParentAndCleanup(false);
    step(3);
    EXPECT_EQ(count, 3);
}

TEST_F(SchedulerTest, UpdateRunsEveryFrameWithDt) {
    struct Counter : Node {
        int frames = 0;
        float total = 0;
        void update(float dt) override {
            ++frames;
            total += dt;
        }
    };
    RefPtr<Counter> c(new Counter());
    scene()->addChild(c);
    c->scheduleUpdate();
    step(30);
    EXPECT_EQ(c->frames, 30);
    EXPECT_NEAR(c->total, 0.5f, 1e-4);
    c->unscheduleUpdate();
    step(5);
    EXPECT_EQ(c->frames, 30);
}

}  // namespace

namespace {

class SchedulerRegressionTest : public kelbotest::EngineHarness {};

// A timer whose callback held the last reference to another node crashed when
// it was unscheduled: destroying the callback destroyed the node, whose
// destructor unscheduled its own timers in the middle of the list clean-up.
TEST_F(SchedulerRegressionTest, UnschedulingATimerThatHoldsTheLastReferenceToANodeWithTimers) {
    auto owner = Node::create();
    scene()->addChild(owner);
    int ownerTicks = 0, heldTicks = 0;
    {
        auto held = Node::create();
        scene()->addChild(held);
        held->schedule([&](float) { ++heldTicks; }, 0, "tick");
        held->removeFromParentAndCleanup(false);  // keeps its timer; only the lambda below holds it now
        RefPtr<Node> capture = held;
        owner->schedule([&ownerTicks, capture](float) { ++ownerTicks; }, 0, "hold");
    }
    step(2);
    owner->unschedule("hold");  // destroys `held`, whose destructor unschedules "tick"
    step(2);
    EXPECT_EQ(ownerTicks, 2);
    EXPECT_EQ(heldTicks, 0);  // it was never running
    // The same from inside a callback, during the frame's update.
    {
        auto held = Node::create();
        scene()->addChild(held);
        held->schedule([](float) {}, 0, "tick");
        held->removeFromParentAndCleanup(false);
        RefPtr<Node> capture = held;
        // Binds owner as a plain Node reference: a RefPtr inside a callback that owner itself
        // keeps would form a cycle. Unscheduling here gives up the callback holding the last
        // reference to `held` while that callback is still running.
        owner->schedule([capture, &owner = *owner](float) { owner.unschedule("self"); }, 0, "self");
    }
    step(3);
    EXPECT_FALSE(owner->isScheduled("self"));
}

}  // namespace
