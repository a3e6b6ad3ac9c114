// Armature nodes on a running scene: building from the registry, posing,
// playing movements frame by frame, events, pausing and removal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ArmatureDataManager.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Armature.h"
#include "tests/engine/core/ArmatureTestData.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// The armature registry is shared by the whole process, so the fixture resets it around each test.
// Tests drive the clock with step() and then read poses from the armature or events from events_,
// which the callback set in addCook fills.
class ArmatureTest : public kelbotest::EngineHarness {
protected:
    // The reset comes before the cook is registered. The other way round, it would act on the data
    // just registered.
    void SetUp() override {
        EngineHarness::SetUp();
        ArmatureDataManager::reset();
        kelbotest::registerCook();
    }
    // The harness goes down first, so the armature data stays registered while the scene is being
    // taken apart.
    void TearDown() override {
        EngineHarness::TearDown();
        ArmatureDataManager::reset();
    }

    // An armature on the scene, with its movement events logged.
    Armature* addCook() {
        RefPtr<Armature> a = Armature::create("cook");
        a->setPosition(300, 600);
        scene()->addChild(a.get());
        // The callback writes to the fixture and drops the armature pointer. Two armatures made by
        // addCook therefore share one event list, with nothing to tell their entries apart.
        a->getAnimation()->setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string& id) {
            events_.push_back({type, id});
        });
        // The local reference ends here and the scene's child list keeps the armature alive. The
        // returned pointer must not be used once the armature has been removed from the scene.
        return a.get();
    }
    // Each comparison adds 1 or 0, so the result covers everything logged since events_ was last
    // cleared, whatever the movement.
    int count(MovementEventType type) const {
        int n = 0;
        for (auto& e : events_) n += e.first == type;
        return n;
    }
    // The pointer is dereferenced without a check, so the name must belong to a bone the armature
    // has.
    static const BonePose& pose(Armature* a, const char* bone) { return *a->getBonePose(bone); }

    // Entries stand in the order the callbacks ran. Some tests rely on that and read them by
    // index.
    std::vector<std::pair<MovementEventType, std::string>> events_;
};

TEST_F(ArmatureTest, BuildsOneSpritePerBoneInZOrderWithTheSetupBox) {
    Armature* a = addCook();
    EXPECT_STREQ(a->getDescription(), "Armature");
    EXPECT_EQ(a->getArmatureName(), "cook");
    ASSERT_EQ(a->getChildrenCount(), 2u);
    // No frame has run yet, so the test sorts the children itself before it reads their order by
    // index.
    a->sortAllChildren();
    // The hand (z 0) draws below the body (z 1) although it comes later in the file.
    EXPECT_EQ(a->getChildren()[0]->getName(), "hand");
    EXPECT_EQ(a->getChildren()[1]->getName(), "body");
    EXPECT_EQ(a->getBone("body")->getResourceName(), "t_body.png");
    EXPECT_EQ(a->getBone("hand")->getContentSize(), Size(10, 10));
    EXPECT_EQ(a->getBone("foot"), nullptr);

    // Box x -20..35, y -10..10.
    EXPECT_EQ(a->getContentSize(), Size(55, 20));
    // The offset is the skeleton's origin measured from the box's lower-left corner: 0 - (-20) =
    // 20 across and 0 - (-10) = 10 up. Bone positions in the node are shifted by the same amount.
    EXPECT_EQ(a->getOriginOffset(), Vec2(20, 10));
    EXPECT_EQ(a->getBone("body")->getPosition(), Vec2(20, 10));
    EXPECT_TRUE(FileUtils::getInstance()->getMissingResources().empty());
}

// The default anchor is the origin's place in the box, 20 / 55 across and 10 / 20 up. This puts
// the skeleton's origin, not the box's middle, on the node's position (300, 600), so the box runs
// from 300 - 20 = 280 to 300 + 35 = 335 and its top is at 610.
TEST_F(ArmatureTest, TheOriginSitsAtThePositionUntilTheAnchorIsSet) {
    Armature* a = addCook();
    EXPECT_FLOAT_EQ(a->getAnchorPoint().x, 20.0f / 55);
    EXPECT_FLOAT_EQ(a->getAnchorPoint().y, 0.5f);
    Vec2 origin = a->convertToWorldSpace(a->getOriginOffset());
    EXPECT_FLOAT_EQ(origin.x, 300);
    EXPECT_FLOAT_EQ(origin.y, 600);
    Rect box = a->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 280);
    EXPECT_FLOAT_EQ(box.getMaxX(), 335);
    EXPECT_FLOAT_EQ(box.getMaxY(), 610);

    a->setAnchorPoint(Vec2::ANCHOR_BOTTOM_RIGHT);  // the box's corner now
    box = a->getBoundingBox();
    // An anchor set by the caller replaces the origin's. With the lower-right corner at (300,
    // 600), the 55 by 20 box lies wholly to the left of and above the position.
    EXPECT_FLOAT_EQ(box.getMaxX(), 300);
    EXPECT_FLOAT_EQ(box.getMinY(), 600);

    // A skeleton centred on its origin has the middle anchor.
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileContent(
        "", "", "centred.xml",
        R"(<armatureData><armature name="centred"><bone name="b" frame="t_hand.png" x="0" y="0"/></armature></armatureData>)"));
    // One 10 by 10 image at the origin gives a box from -5 to 5 both ways, so the origin sits at 5
    // / 10 of each side. Size and anchor are ready straight after create, without a scene or a
    // frame.
    RefPtr<Armature> c = Armature::create("centred");
    EXPECT_EQ(c->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(c->getContentSize(), Size(10, 10));
}

// create still returns a usable node for an unknown name, so callers need no null check. The
// failure shows up in the missing-resource list instead.
TEST_F(ArmatureTest, AnUnknownNameGivesAnEmptyNodeAndARecord) {
    RefPtr<Armature> a = Armature::create("nobody");
    scene()->addChild(a.get());
    EXPECT_EQ(a->getChildrenCount(), 0u);
    EXPECT_EQ(a->getContentSize(), Size(0, 0));
    EXPECT_EQ(a->getAnimation()->getMovementCount(), 0);
    // With no movements, even index 0 is out of range. Both calls must leave the animation stopped
    // and its movement name empty.
    a->getAnimation()->playWithIndex(0);
    a->getAnimation()->play("wave");
    step(10);
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "");
    const auto& missing = FileUtils::getInstance()->getMissingResources();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "armature nobody"), missing.end());
}

TEST_F(ArmatureTest, PosesAtExactFramesOfThe60HzClock) {
    Armature* a = addCook();
    a->getAnimation()->play("wave");
    // 24 fps on a 60 Hz clock: frame = steps * 0.4.
    struct Case {
        int steps;  // since the previous case
        // Steps add up over the cases: 0, 15, 29, 30 and 45 in total, and times 0.4 that gives 0,
        // 6, 11.6, 12 and 18.
        double frame;
        float x, sx, r;
        // Opacity runs from 255 at frame 0 to 55 at frame 12. At frame 6 that is 255 - 100 = 155,
        // and at 11.6 it is 255 - 193.33 = 61.67, rounded to 62.
        uint8_t opacity;
        // The image is not blended. It stays that of the last key reached, while position, scale,
        // rotation and opacity are interpolated.
        const char* shown;
    } cases[] = {
        {0, 0, 0, 1, 0, 255, "t_body.png"},
        {15, 6, 6, 1.5f, 45, 155, "t_body.png"},
        {14, 11.6, 11.6f, 1.966667f, 87, 62, "t_body.png"},  // just before the key: old frame
        {1, 12, 12, 2, 90, 55, "t_body2.png"},               // on the key: its frame
        {15, 18, 6, 1.5f, 45, 155, "t_body2.png"},
    };
    for (const Case& c : cases) {
        // The first case takes no step, so it checks that play itself already applies the
        // movement's first frame.
        step(c.steps);
        SCOPED_TRACE(c.frame);
        EXPECT_NEAR(a->getAnimation()->getCurrentFrame(), c.frame, 1e-6);
        Sprite* body = a->getBone("body");
        // Expected x values are relative to the skeleton's origin, while sprites are placed from
        // the box's lower-left corner. The 20 is the origin offset between the two.
        EXPECT_NEAR(body->getPositionX(), c.x + 20, 1e-4);
        EXPECT_NEAR(body->getScaleX(), c.sx, 1e-4);
        EXPECT_NEAR(body->getScaleY(), 1, 1e-6);
        EXPECT_NEAR(body->getRotation(), c.r, 1e-3);
        EXPECT_EQ(body->getOpacity(), c.opacity);
        EXPECT_EQ(body->getResourceName(), c.shown);
    }
}

// Both bone sprites are direct children of the armature, so nesting of nodes cannot carry the hand
// along with the body. The bone transform has to include the parent bone's move, turn and scale.
TEST_F(ArmatureTest, ChildBonesFollowTheirParentWhenDrawn) {
    Armature* a = addCook();
    a->getAnimation()->play("wave");
    step(30);  // frame 12: body at (12, -6), x scale 2, turned 90 degrees clockwise
    // The hand's origin, 30 points along the body's x axis: scaled to 60, turned to point down.
    Vec2 handOrigin = a->getBoneTransform("hand").apply(Vec2(0, 0));
    // The transform ends in the node's own space, so the origin offset (20, 10) is added to the
    // body's (12, -6). The hand comes out at (32, -56).
    EXPECT_NEAR(handOrigin.x, 12 + 20, 1e-3);
    EXPECT_NEAR(handOrigin.y, -6 + 10 - 60, 1e-3);

    // Recording must be on before the step whose draws are to be read.
    renderer_.setRecording(true);
    step(1, 0);  // draw without advancing
    const auto& records = renderer_.getRecords();
    ASSERT_EQ(records.size(), 2u);
    // First the hand (z 0): its lower-left corner, 5 points left and below its origin
    // in its own space, after the body's turn and scale.
    AffineTransform handToWorld = a->getBoneTransform("hand").concat(a->getNodeToWorldTransform());
    Vec2 corner = handToWorld.apply(Vec2(-5, -5));
    // The record's first vertex is the sprite's lower-left corner, so it can be compared directly
    // with the corner worked out from the bone transform.
    EXPECT_NEAR(records[0].first.x, corner.x, 1e-3);
    EXPECT_NEAR(records[0].first.y, corner.y, 1e-3);
    // Same place by hand: (-5, -5) of the hand is (25, -5) on the body; scaled (50, -5);
    // turned clockwise (-5, -50); moved to the body's (32, 4); the node's lower-left is
    // at (300 - 20, 600 - 10), the origin being at the node's position.
    EXPECT_NEAR(corner.x, 300 - 20 + 32 - 5, 1e-3);
    // The last 10 is the hand's half width, 5, doubled by the body's scale. After the clockwise
    // turn the hand's left edge points up, so it adds to y, giving 544.
    EXPECT_NEAR(corner.y, 600 - 10 - 56 + 10, 1e-3);
}

TEST_F(ArmatureTest, LoopSettingOfTheFileOrOfTheCall) {
    struct Case {
        const char* movement;
        // -1 keeps the movement's own setting from the file, 0 plays once and 1 loops. The cases
        // override each movement's setting in the opposite direction as well as keeping it.
        int loopArg;
        bool loops;
    } cases[] = {{"wave", -1, true}, {"wave", 0, false}, {"pop", -1, false}, {"pop", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.movement) + " loop " + std::to_string(c.loopArg));
        // count() sums over the whole list, so events of the previous case have to go first.
        events_.clear();
        Armature* a = addCook();
        a->getAnimation()->play(c.movement, -1, c.loopArg);
        // In 2.5 seconds a one-second movement passes its end twice when it loops, at 1 and 2
        // seconds. Otherwise it ends once and stays stopped.
        stepSeconds(2.5);  // both movements last one second
        EXPECT_EQ(a->getAnimation()->isPlaying(), c.loops);
        EXPECT_EQ(a->getAnimation()->isComplete(), !c.loops);
        EXPECT_EQ(count(MovementEventType::LOOP_COMPLETE), c.loops ? 2 : 0);
        EXPECT_EQ(count(MovementEventType::COMPLETE), c.loops ? 0 : 1);
        // Left on the scene, a looping armature would go on logging into the next case's events.
        // The pointer is dead after this.
        a->removeFromParent();
    }
}

TEST_F(ArmatureTest, LoopingWrapsOnTheExactFrame) {
    Armature* a = addCook();
    a->getAnimation()->play("wave");
    // 59 steps of 0.4 give frame 23.6, one step short of the movement's 24 frames. The next step
    // lands on the end and must report frame 0, not 24.
    step(59);
    EXPECT_EQ(count(MovementEventType::LOOP_COMPLETE), 0);
    EXPECT_NEAR(a->getAnimation()->getCurrentFrame(), 23.6, 1e-6);
    step(1);
    EXPECT_EQ(count(MovementEventType::LOOP_COMPLETE), 1);
    EXPECT_EQ(a->getAnimation()->getCurrentFrame(), 0);
    // Many loops later the clock is still on the frame grid.
    step(60 * 99);
    EXPECT_EQ(count(MovementEventType::LOOP_COMPLETE), 100);
    // The comparison is exact on purpose. 0.4 has no exact binary form, so a clock that simply
    // summed it over 6000 steps could drift off the grid.
    EXPECT_EQ(a->getAnimation()->getCurrentFrame(), 0);
    // 30 steps reach frame 12, where the image changes. A clock even slightly behind would still
    // show t_body.png, so this catches drift that a tolerance would hide.
    step(30);
    EXPECT_EQ(a->getBone("body")->getResourceName(), "t_body2.png");
}

TEST_F(ArmatureTest, OnceOnlyHoldsTheLastPoseAndCompletesOnce) {
    Armature* a = addCook();
    a->getAnimation()->play("pop");
    // The hand starts this movement at scale 0, and play applies that at once, before any step.
    EXPECT_EQ(pose(a, "hand").sx, 0);
    step(1);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0], std::make_pair(MovementEventType::START, std::string("pop")));
    step(58);  // 59 steps: frame 9.833
    EXPECT_EQ(count(MovementEventType::COMPLETE), 0);
    EXPECT_TRUE(a->getAnimation()->isPlaying());
    // At 10 fps each step is a sixth of a frame, so the 60th step reaches frame 10 and completes
    // the movement in that same step.
    step(1);
    EXPECT_EQ(count(MovementEventType::COMPLETE), 1);
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_EQ(pose(a, "hand").sx, 1);
    // Two more seconds must neither repeat COMPLETE nor move the frame past 10 or back to 0. The
    // movement's name stays readable after it has ended.
    step(120);
    EXPECT_EQ(count(MovementEventType::COMPLETE), 1);
    EXPECT_EQ(a->getAnimation()->getCurrentFrame(), 10);
    EXPECT_EQ(a->getBone("hand")->getScaleX(), 1);
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "pop");
}

TEST_F(ArmatureTest, PlayByNameAndByIndexAreTheSame) {
    Armature* byName = addCook();
    Armature* byIndex = addCook();
    EXPECT_EQ(byName->getAnimation()->getMovementCount(), 2);
    byName->getAnimation()->play("pop");
    // Indexes count from 0 in the order of the movements, so with two movements pop is 1.
    byIndex->getAnimation()->playWithIndex(1);
    EXPECT_EQ(byName->getAnimation()->getCurrentMovementID(), "pop");
    EXPECT_EQ(byIndex->getAnimation()->getCurrentMovementID(), "pop");
    EXPECT_EQ(byIndex->getAnimation()->getCurrentMovementIndex(), 1);
    for (int i = 0; i < 5; ++i) {
        step(7);
        EXPECT_EQ(pose(byName, "hand").sx, pose(byIndex, "hand").sx);
        EXPECT_EQ(byName->getAnimation()->getCurrentFrame(), byIndex->getAnimation()->getCurrentFrame());
    }
    // Guards the loop above: two armatures both stuck at scale 0 would have compared equal at each
    // stop.
    EXPECT_GT(pose(byName, "hand").sx, 0);

    // Unknown movements change nothing and are recorded.
    byName->getAnimation()->play("dance");
    // Valid indexes are 0 and 1, so 2 and -1 test just past each end. The movement already playing
    // must carry on.
    byIndex->getAnimation()->playWithIndex(2);
    byIndex->getAnimation()->playWithIndex(-1);
    EXPECT_EQ(byName->getAnimation()->getCurrentMovementID(), "pop");
    EXPECT_EQ(byIndex->getAnimation()->getCurrentMovementID(), "pop");
    const auto& missing = FileUtils::getInstance()->getMissingResources();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "movement dance of armature cook"), missing.end());
    EXPECT_NE(std::find(missing.begin(), missing.end(), "movement #2 of armature cook"), missing.end());
}

TEST_F(ArmatureTest, StopsWithTheDirectorsPauseAndItsOwn) {
    Armature* a = addCook();
    a->getAnimation()->play("wave");
    step(10);
    double f = a->getAnimation()->getCurrentFrame();
    EXPECT_NEAR(f, 4, 1e-6);
    // The director's pause holds back the animation although step() keeps being called, and the 30
    // paused steps are not made up after resume: 4 + 10 * 0.4 = 8.
    Director::getInstance()->pause();
    step(30);
    EXPECT_EQ(a->getAnimation()->getCurrentFrame(), f);
    Director::getInstance()->resume();
    step(10);
    EXPECT_NEAR(a->getAnimation()->getCurrentFrame(), 8, 1e-6);

    a->getAnimation()->pause();
    // While paused on its own account the animation counts as not playing, so code that must tell
    // a pause from an end has to ask isPaused.
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_TRUE(a->getAnimation()->isPaused());
    step(10);
    EXPECT_NEAR(a->getAnimation()->getCurrentFrame(), 8, 1e-6);
    a->getAnimation()->resume();
    EXPECT_TRUE(a->getAnimation()->isPlaying());
    step(5);
    EXPECT_NEAR(a->getAnimation()->getCurrentFrame(), 10, 1e-6);

    // stop keeps the frame and the pose. Frame 10 lies 10/12 of the way to x 12, so the body stays
    // at x 10.
    a->getAnimation()->stop();
    step(5);
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_NEAR(a->getAnimation()->getCurrentFrame(), 10, 1e-6);
    EXPECT_NEAR(pose(a, "body").x, 10, 1e-4);  // the pose stays
}

TEST_F(ArmatureTest, AdvancesOnlyWhileInTheRunningScene) {
    RefPtr<Armature> a = Armature::create("cook");
    a->getAnimation()->play("wave");
    step(10);
    // play was accepted off the scene, but the clock does not run there. The movement starts from
    // frame 0 once the node is added.
    EXPECT_EQ(a->getAnimation()->getCurrentFrame(), 0);
    scene()->addChild(a.get());
    step(10);
    EXPECT_NEAR(a->getAnimation()->getCurrentFrame(), 4, 1e-6);
    // The local reference keeps the armature alive off the scene. Its playing state survives the
    // removal, so adding it again continues from frame 4 without another play.
    a->removeFromParent();  // with cleanup
    step(10);
    EXPECT_NEAR(a->getAnimation()->getCurrentFrame(), 4, 1e-6);
    scene()->addChild(a.get());
    step(10);
    EXPECT_NEAR(a->getAnimation()->getCurrentFrame(), 8, 1e-6);
}

TEST_F(ArmatureTest, RemovingTheArmatureFromItsCompletionCallback) {
    // Declared outside the block because the callback refers to it and runs in steps taken after
    // the block has ended.
    int completes = 0;
    {
        RefPtr<Armature> a = Armature::create("cook");
        scene()->addChild(a.get());
        a->getAnimation()->setMovementEventCallFunc([&](Armature* arm, MovementEventType type, const std::string&) {
            if (type != MovementEventType::COMPLETE) return;
            ++completes;
            arm->removeFromParent();  // the scene held the last reference
            // Reads the armature after its removal. It must stay alive until the callback returns,
            // although the scene has already let go of it.
            EXPECT_EQ(arm->getArmatureName(), "cook");
        });
        a->getAnimation()->play("pop");
    }
    ASSERT_EQ(scene()->getChildrenCount(), 1u);
    stepSeconds(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    // Further frames must not reach the removed armature, so the count stays at one.
    step(30);
    EXPECT_EQ(completes, 1);
}

TEST_F(ArmatureTest, PlayingAnotherMovementFromTheCallback) {
    Armature* a = addCook();
    // Replaces the logging callback from addCook, so this one has to log as well.
    a->getAnimation()->setMovementEventCallFunc([this](Armature* arm, MovementEventType type, const std::string& id) {
        events_.push_back({type, id});
        if (type == MovementEventType::COMPLETE) arm->getAnimation()->play("wave");
    });
    a->getAnimation()->play("pop");
    stepSeconds(1);
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "wave");
    // The new movement is started while the old one is still finishing. Ending pop must not
    // afterwards stop wave or overwrite its name.
    EXPECT_TRUE(a->getAnimation()->isPlaying());
    step(1);
    // The three events are START and COMPLETE of pop, then START of wave.
    ASSERT_EQ(events_.size(), 3u);
    EXPECT_EQ(events_[2], std::make_pair(MovementEventType::START, std::string("wave")));
}

TEST_F(ArmatureTest, BlendsIntoTheNextMovementOverDurationTo) {
    Armature* a = addCook();
    a->getAnimation()->play("wave");
    step(30);  // body at x 12, hand unkeyed at scale 1
    a->getAnimation()->play("pop", 5);
    // 5 frames at pop's 10 fps: half a second from the shown pose to pop's first frame.
    EXPECT_NEAR(pose(a, "body").x, 12, 1e-4);
    EXPECT_NEAR(pose(a, "hand").sx, 1, 1e-4);
    // Halfway through the 30 blend steps the body has gone from 12 to 6 and the hand from scale 1
    // to 0.5. The movement's own frame stays at 0 until the blend is over.
    step(15);
    EXPECT_NEAR(pose(a, "body").x, 6, 1e-4);
    EXPECT_NEAR(pose(a, "hand").sx, 0.5, 1e-4);
    EXPECT_EQ(a->getAnimation()->getCurrentFrame(), 0);
    step(15);
    EXPECT_NEAR(pose(a, "body").x, 0, 1e-4);
    EXPECT_NEAR(pose(a, "hand").sx, 0, 1e-4);
    step(30);
    // The clock starts after the blend, so 30 more steps are half a second at 10 fps: frame 5, not
    // 10.
    EXPECT_NEAR(a->getAnimation()->getCurrentFrame(), 5, 1e-6);
    EXPECT_NEAR(pose(a, "hand").sx, 0.5, 1e-4);
}

TEST_F(ArmatureTest, FadingTheArmatureFadesItsBones) {
    Armature* a = addCook();
    a->getAnimation()->play("wave");
    a->setOpacity(128);
    step(15);  // body opacity 155
    // Whole-number division cuts the fraction off: 155 * 128 / 255 = 77.8 becomes 77. The hand is
    // fully opaque itself and simply shows the armature's 128.
    EXPECT_EQ(a->getBone("body")->getDisplayedOpacity(), uint8_t(155 * 128 / 255));
    EXPECT_EQ(a->getBone("hand")->getDisplayedOpacity(), 128);
}

}  // namespace
