/*
 * Runs actions on nodes of a live scene, frame by frame, and compares the nodes' properties, the
 * callbacks' records and the number of running actions with exact expectations. A test attaches an
 * action with runAction, advances the harness with step or stepSeconds, and reads the result
 * between steps. The expected numbers rest on 60 frames a second, so step(30) is half a second.
 * Actions advance only in those steps, so what is read in between is the state at the end of a
 * frame. The later tests turn to the manager's bookkeeping: removal in mid-run, order among nodes,
 * stopping by tag and cloning.
 */
#include <cmath>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Animation.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

class ActionTest : public kelbotest::EngineHarness {
protected:
    // The scene holds the node and the returned RefPtr holds it too, so a test can take the node
    // out of the scene and still read it or add it again.
    RefPtr<Node> addNode() {
        auto n = Node::create();
        scene()->addChild(n);
        return n;
    }
};

TEST_F(ActionTest, IntervalActionsReachTheirEndOnTheExactFrame) {
    auto n = addNode();
    n->runAction(MoveTo::create(1.0f, Vec2(100, 50)));
    step(30);
    EXPECT_NEAR(n->getPositionX(), 50, 0.01);
    EXPECT_NEAR(n->getPositionY(), 25, 0.01);
    // Frame 59 of 60: the action must still be running here. The single step that follows has to
    // finish it, so rounding in the summed frame times may neither end it early nor delay it by a
    // frame.
    step(29);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    step(1);
    // Compared exactly, unlike the half-way check: the last frame must set the target itself and
    // not a value interpolated close to it.
    EXPECT_EQ(n->getPosition(), Vec2(100, 50));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EachKindSetsItsProperty) {
    // One row per action kind, with the value expected after 30 and after 60 frames of a
    // one-second action. The RefPtr member takes its own reference, which keeps the action alive
    // once the temporary returned by create is gone.
    struct Case {
        const char* name;
        RefPtr<FiniteTimeAction> action;
        std::function<float(Node*)> read;
        float atHalf, atEnd;
    };
    // The first pair is the end offset and the other two are the control points. Half-way, y is
    // 3/8 * 100 + 3/8 * 100 + 1/8 * 0 = 75, and at the end it is 0.
    BezierConfig bz{{100, 0}, {0, 100}, {100, 100}};
    std::vector<Case> cases = {
        {"move by", MoveBy::create(1, {40, 0}).get(), [](Node* n) { return n->getPositionX(); }, 20, 40},
        {"scale to", ScaleTo::create(1, 3).get(), [](Node* n) { return n->getScale(); }, 2, 3},
        {"scale to y", ScaleTo::create(1, 1, 5).get(), [](Node* n) { return n->getScaleY(); }, 3, 5},
        {"rotate by", RotateBy::create(1, 90).get(), [](Node* n) { return n->getRotation(); }, 45, 90},
        {"rotate to short way", RotateTo::create(1, 270).get(), [](Node* n) { return n->getRotation(); }, -45, 270},
        {"fade out", FadeOut::create(1).get(), [](Node* n) { return float(n->getOpacity()); }, 128, 0},
        {"fade to", FadeTo::create(1, 55).get(), [](Node* n) { return float(n->getOpacity()); }, 155, 55},
        {"bezier by", BezierBy::create(1, bz).get(), [](Node* n) { return n->getPositionY(); }, 75, 0},
        {"sine ease in", EaseSineIn::create(MoveBy::create(1, {100, 0})).get(),
         [](Node* n) { return n->getPositionX(); }, 100 * (1 - std::cos(kPi / 4)), 100},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh node per row gives each action the default start: position 0, scale 1, rotation
        // 0 and opacity 255. "Scale to y" therefore passes (1 + 5) / 2 = 3 half-way.
        auto n = addNode();
        n->runAction(c.action.get());
        step(30);
        // The wide tolerance is for opacity, which is a whole number: half of 255 is 127.5, read
        // as 127 or 128. "Rotate to" 270 turns the short way, through -90, so it reads -45 here.
        EXPECT_NEAR(c.read(n.get()), c.atHalf, 0.6);
        step(30);
        // The short turn ends at -90, which is the same direction as 270, but the rotation must
        // read back as the 270 that was asked for.
        EXPECT_NEAR(c.read(n.get()), c.atEnd, 0.01);
    }
}

TEST_F(ActionTest, InstantInsideSequenceFiresInTheFrameOfItsTurn) {
    auto n = addNode();
    std::vector<int> firedAt;
    int frame = 0;
    n->runAction(Sequence::create(CallFunc::create([&] { firedAt.push_back(frame); }), DelayTime::create(0.5f),
                                  CallFunc::create([&] { firedAt.push_back(frame); }), DelayTime::create(0.25f),
                                  CallFunc::create([&] { firedAt.push_back(frame); }), nullptr));
    // The callbacks capture frame by reference, so the counter must already hold the step's number
    // when step() runs. The first callback records 1, since runAction itself fires nothing. The
    // delays end at 0.5 * 60 = 30 and 30 + 0.25 * 60 = 45, and each callback fires in the very
    // frame its delay ends.
    for (frame = 1; frame <= 60; ++frame) step();
    EXPECT_EQ(firedAt, (std::vector<int>{1, 30, 45}));
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestPart) {
    auto n = addNode();
    n->runAction(Spawn::create(MoveBy::create(0.5f, {10, 0}), FadeOut::create(1.0f), nullptr));
    step(30);
    // The move is over at frame 30 and must hold its end value while the fade goes on. The spawn
    // counts as one running action until its longest part ends at frame 60.
    EXPECT_FLOAT_EQ(n->getPositionX(), 10);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    step(30);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatAndRepeatForeverKeepExactPeriods) {
    auto a = addNode();
    auto b = addNode();
    int ticksA = 0, ticksB = 0;
    a->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++ticksA; }), nullptr), 3));
    // A third of a second has no exact float value, yet ten seconds must give exactly 30 ticks,
    // the last of them in the final frame. Error that built up from period to period would lose or
    // add a tick.
    b->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1.0f / 3), CallFunc::create([&] { ++ticksB; }), nullptr)));
    stepSeconds(10);
    // Three periods of 0.5 s are over after 1.5 s. The remaining 8.5 s must add no tick, and the
    // finished action must be gone from the node.
    EXPECT_EQ(ticksA, 3);
    EXPECT_EQ(ticksB, 30);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfAndCallbacksThatRemoveNodes) {
    auto parent = addNode();
    Node* child;
    Node* sibling;
    {
        auto c = Node::create();
        auto s = Node::create();
        // Only raw pointers leave this block, so the test itself keeps neither node alive. Both
        // must not be used once the steps below have removed them.
        child = c.get();
        sibling = s.get();
        parent->addChild(c);
        parent->addChild(s);
    }
    int siblingTicks = 0;
    sibling->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++siblingTicks; }), nullptr)));
    // The child's callback removes its sibling, then the child removes itself.
    child->runAction(Sequence::create(DelayTime::create(0.15f), CallFunc::create([&] { sibling->removeFromParent(); }),
                                      RemoveSelf::create(), nullptr));
    stepSeconds(1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The sibling ticks at 0.1 s and would tick again at 0.2 s, but it is removed at 0.15 s. The
    // count also shows that a node removed from another node's callback gets no further turn.
    EXPECT_EQ(siblingTicks, 1);
}

TEST_F(ActionTest, ActionsStopWhenTheNodeLeavesAndPauseWithTheDirector) {
    auto n = addNode();
    n->runAction(MoveBy::create(1, {60, 0}));
    step(10);
    Director::getInstance()->pause();
    // Ten paused frames must not move the node, and they are not caught up later: at 60 units a
    // second, ten more frames after resume give 20 and not 30.
    step(10);
    EXPECT_NEAR(n->getPositionX(), 10, 0.01);
    Director::getInstance()->resume();
    step(10);
    EXPECT_NEAR(n->getPositionX(), 20, 0.01);
    n->removeFromParent();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Removing nodes one by one outside a frame used to compact the whole list
// each time; the list now keeps the removed places until it sweeps them. The
// nodes left must still run in the order their actions were added, and a
// removed node can be animated again.
TEST_F(ActionTest, RemovingManyAnimatedNodesKeepsTheRestRunningInOrder) {
    // Holding references here keeps the removed nodes alive, so that node 0 can go back into the
    // scene later.
    std::vector<RefPtr<Node>> nodes;
    std::vector<int> ran;
    for (int i = 0; i < 40; ++i) {
        nodes.push_back(addNode());
        nodes.back()->runAction(RepeatForever::create(
            Sequence::create(CallFunc::create([&ran, i] { ran.push_back(i); }), DelayTime::create(1), nullptr)));
    }
    ActionManager* am = Director::getInstance()->getActionManager();
    EXPECT_EQ(am->getTargetCount(), 40u);
    // Keeps every fourth node: 3, 7, ... 39, ten in all. The count must drop at once, before a
    // frame runs, so places kept for removed nodes are not counted as targets.
    for (int i = 0; i < 40; ++i)
        if (i % 4 != 3) nodes[size_t(i)]->removeFromParent();
    EXPECT_EQ(am->getTargetCount(), 10u);
    // Node 0 was first in the original order. Its new action must put it at the end of the list,
    // which is why 100 comes last and not before 3.
    scene()->addChild(nodes[0]);
    nodes[0]->runAction(CallFunc::create([&ran] { ran.push_back(100); }));
    EXPECT_EQ(am->getTargetCount(), 11u);
    ran.clear();
    step(1);
    EXPECT_EQ(ran, (std::vector<int>{3, 7, 11, 15, 19, 23, 27, 31, 35, 39, 100}));
    // The one-shot callback on node 0 ended within that step, so its node is no longer a target
    // and the count falls from 11 to 10.
    EXPECT_EQ(am->getTargetCount(), 10u);
    // A node whose only owner is the manager goes when its last action stops.
    bool gone = false;
    {
        RefPtr<Node> loose = Node::create();
        loose->runAction(RepeatForever::create(DelayTime::create(1)));
        loose->runAction(CallFunc::create([&gone] { gone = true; }));  // never runs: stopped first
        Node* raw = loose.get();
        // From here the manager alone keeps the node alive. Stopping the actions gives up that
        // hold, so raw must not be touched after the call.
        loose.reset();
        raw->stopAllActions();
    }
    EXPECT_FALSE(gone);
    EXPECT_EQ(am->getTargetCount(), 10u);
}

TEST_F(ActionTest, StopActionByTagFromInsideAnotherAction) {
    auto n = addNode();
    auto mover = MoveBy::create(2, {100, 0});
    mover->setTag(7);
    n->runAction(mover);
    // The mover covers 50 units a second and is stopped at 0.5 s, at 25. It was added first, so it
    // has already moved in frame 30 when this callback stops it.
    n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { n->stopActionByTag(7); }), nullptr));
    stepSeconds(2);
    EXPECT_NEAR(n->getPositionX(), 25, 0.01);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, FrameAnimationShowsFramesInTurnAndRestoresTheOriginal) {
    Image img;
    img.allocate(8, 8);
    auto tex = Texture2D::createWithImage("anim", img);
    std::vector<RefPtr<SpriteFrame>> frames;
    std::vector<SpriteFrame*> raw;
    for (int i = 0; i < 3; ++i) {
        // The frames differ only in their rectangles on one shared texture. This vector owns them,
        // while raw holds the plain pointers that the animation is built from and the checks
        // compare.
        frames.push_back(SpriteFrame::create(tex.get(), Rect(float(i), 0, 1, 1)));
        raw.push_back(frames.back().get());
    }
    auto original = SpriteFrame::create(tex.get(), Rect(7, 7, 1, 1));
    auto s = Sprite::createWithSpriteFrame(original.get());
    scene()->addChild(s);
    // Three frames of 0.1 s, shown twice, last 0.6 s or 36 ticks, just the number of steps taken
    // below.
    auto anim = Animation::createWithSpriteFrames(raw, 0.1f, 2);
    anim->setRestoreOriginalFrame(true);
    s->runAction(Animate::create(anim.get()));
    std::vector<SpriteFrame*> seen;
    for (int i = 0; i < 36; ++i) {
        step();
        seen.push_back(s->getSpriteFrame());
    }
    // 0.1 s a frame = 6 ticks: frame 0 shows from tick 1, frame 1 from tick 6 ...
    EXPECT_EQ(seen[0], raw[0]);
    // seen[i] is the state after tick i + 1, so index 6 is tick 7, one past the change. That keeps
    // the check off the boundary itself.
    EXPECT_EQ(seen[6], raw[1]);
    EXPECT_EQ(seen[12], raw[2]);
    EXPECT_EQ(seen[18], raw[0]);  // second loop
    // Tick 36 ends the second loop, and the original frame must be back in that same tick, not one
    // later.
    EXPECT_EQ(seen[35], original.get());
}

}  // namespace

namespace {

class ActionCloneTest : public kelbotest::EngineHarness {};

TEST_F(ActionCloneTest, ClonedCompositesRunIndependentlyOnAnotherNode) {
    auto a = Node::create();
    auto b = Node::create();
    scene()->addChild(a);
    scene()->addChild(b);
    int calls = 0;
    auto seq = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)),
                                Spawn::create(MoveBy::create(0.5f, Vec2(0, 20)), FadeOut::create(0.5f), nullptr),
                                CallFunc::create([&] { ++calls; }), nullptr);
    // The copy is taken before the original starts, so it carries no progress. Its inner actions
    // must be copies too, or the two runs would share their start values and elapsed time.
    RefPtr<Action> copy = seq->clone();
    a->runAction(seq);
    stepSeconds(0.5);
    b->runAction(copy.get());  // starts half-way through a's run
    // The sequence lasts 0.5 + 0.5 s. The first node needs another half second and the second a
    // full one, so both are done here. Both callbacks add to the same counter, hence two calls.
    stepSeconds(1);
    for (Node* n : {a.get(), b.get()}) {
        EXPECT_EQ(n->getPosition(), Vec2(10, 20));
        EXPECT_EQ(n->getOpacity(), 0);
    }
    EXPECT_EQ(calls, 2);
}

}  // namespace
