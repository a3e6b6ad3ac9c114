// The tutorial overlay: what each of the 22 steps shows, and the steps its
// own button advances.

#include <set>

#include "engine/scene/Armature.h"
#include "engine/ui/Menu.h"
#include "shift/NewGuideLayer.h"
#include "ShiftPopupFixture.h"

namespace {

using kelbotest::ShiftPopupTest;
using namespace engine;

// Drives the tutorial overlay through the shared GameData step and reads the outcome from the
// nodes it builds. A helper stores the step, builds the layer for it and hangs it in a scene; the
// tests then look up sprites, labels and menus or send real taps. Two values have to move
// together: the step stored in GameData and the step the layer shows. The last test puts the layer
// inside a real shift, because ending the tutorial also changes the shift's own fields.
class NewGuideLayerTest : public ShiftPopupTest {
protected:
    NewGuideLayer* overlay(Node* parent, int step) {
        // The stored step is set before the layer is built, so the game state and the drawn step
        // agree when a tap arrives.
        GameData::getInstance()->guideStep = step;
        auto layer = NewGuideLayer::create();
        layer->initGuideSkin(step);
        parent->addChild(layer, 50);
        return layer.get();
    }
    Sprite* character(NewGuideLayer* g) {
        auto found = withFrame(g->getPanelLayer(), "guide_Emma.png");
        return found.empty() ? nullptr : static_cast<Sprite*>(found[0]);
    }
};

TEST_F(NewGuideLayerTest, EveryStepShowsItsCharacterBoxFingerAndButton) {
    // These are the tap-anywhere steps plus step 8, which has neither finger nor button.
    const std::set<int> noFinger = {1, 8, 15, 17};
    const std::set<int> tapAnywhere = {1, 15, 17};
    const std::set<int> mirrored = {14, 15, 16, 17, 20, 21};
    const std::set<int> bigBox = {1, 2, 3, 8, 9};
    // One layer is redrawn for all 22 steps, so the exact counts below also prove that each redraw
    // clears the previous step's nodes.
    NewGuideLayer* g = overlay(scene(), 1);
    for (int step = 1; step <= 22; ++step) {
        SCOPED_TRACE(step);
        g->initGuideSkin(step);
        Sprite* emma = character(g);
        ASSERT_NE(emma, nullptr);
        EXPECT_EQ(emma->isFlippedX(), mirrored.count(step) == 1);
        EXPECT_EQ(emma->getPositionX() < 320, mirrored.count(step) == 1);
        const char* box = bigBox.count(step) ? "guide_b_box.png" : "guide_s_box.png";
        ASSERT_EQ(withFrame(g, box).size(), 1u);
        EXPECT_EQ(static_cast<Sprite*>(withFrame(g, box)[0])->isFlippedX(), mirrored.count(step) == 1);
        EXPECT_EQ(findOfType<Armature>(g).size(), noFinger.count(step) ? 0u : 1u);
        EXPECT_EQ(findOfType<Menu>(g).size(), tapAnywhere.count(step) ? 1u : 0u);
        auto labels = findOfType<Label>(g);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_FALSE(labels[0]->getString().empty());
    }
    for (const auto& m : missing()) ADD_FAILURE() << m;
}

TEST_F(NewGuideLayerTest, TapAnywhereAdvancesSteps1And15) {
    for (int step : {1, 15}) {
        NewGuideLayer* g = overlay(scene(), step);
        tap(320, 700);
        EXPECT_EQ(GameData::getInstance()->guideStep, step + 1);
        EXPECT_EQ(g->getShownStep(), step + 1);
        // The next step has no button of its own: further taps do nothing.
        tap(320, 700);
        EXPECT_EQ(GameData::getInstance()->guideStep, step + 1);
        // The layer leaves before the next pass, so the taps for step 15 meet one overlay only.
        g->removeFromParent();
    }
}

TEST_F(NewGuideLayerTest, Step8HasNoButtonSoOnlyItsOwnerAdvancesIt) {
    NewGuideLayer* g = overlay(scene(), 8);
    tap(320, 700);
    EXPECT_EQ(GameData::getInstance()->guideStep, 8);
    EXPECT_EQ(g->getShownStep(), 8);
}

TEST_F(NewGuideLayerTest, Step17EndsTheTutorialAndHandsBackToTheShift) {
    InGameScene* s = openShift(1, 1);
    ASSERT_NE(s, nullptr);
    auto g = NewGuideLayer::create();
    GameData::getInstance()->guideStep = 17;
    g->initGuideSkin(17);
    // The pause flag and the layer reference are set by hand, so finding both cleared after the
    // tap shows that the layer reset them.
    s->guidePause = true;
    s->guideLayer = g;
    s->addChild(g, 50);
    tap(320, 700);
    // The step goes back to 0 and not on to 18, although the overlay has skins up to 22.
    EXPECT_EQ(GameData::getInstance()->guideStep, 0);
    EXPECT_FALSE(s->guidePause);
    EXPECT_EQ(g->getParent(), nullptr);
    EXPECT_EQ(s->guideLayer.get(), nullptr);
}

}  // namespace
