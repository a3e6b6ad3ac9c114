// The level intro of a lucky find: the discovery mark and its banner, the
// rarity stars and bonus row, today's goals, the drop during which taps do
// nothing, and the hand-over to the shift.

#include "collections/GetNew.h"
#include "engine/scene/Armature.h"
#include "shift/ReadyLayer.h"
#include "ShiftPopupFixture.h"

namespace {

using kelbotest::ShiftPopupTest;
using namespace engine;

// Each test calls intro() first, then moves the clock in explicit steps and looks at the scene,
// the play log or the save. Time passes only through those steps, so the waits below decide which
// phase of the intro is being checked.
class ReadyLayerTest : public ShiftPopupTest {
protected:
    void SetUp() override { ShiftPopupTest::SetUp(); }
    // A shift past its own start, with an intro for the find laid over it.
    ReadyLayer* intro(int level, int stage, int id, int coins, int hearts, int stars) {
        // The three seconds let the shift's own start run out, so a ready banner seen later comes
        // from the intro's hand-over. The skin is set before the layer joins the scene, and the
        // returned pointer is good only while the layer stays there.
        shift_ = openShift(level, stage);
        stepSeconds(3.0);
        auto layer = ReadyLayer::create();
        layer->initSkin(id, coins, hearts, stars);
        shift_->addChild(layer, 50);
        return layer.get();
    }
    // Searches the running scene instead of asking a kept pointer, so it still works once the
    // intro has removed itself.
    bool introShown() { return !findOfType<ReadyLayer>(running()).empty(); }
    // The shift's ready banner appears 0.5 s after startGame.
    size_t readyBanners() { return withFrame(shift_, "ready.png").size(); }
    int discovered(int id) {
        return ConfigXml::getProp("gEncyclopedia", ("encyclopedia_" + std::to_string(id)).c_str());
    }
    std::vector<GetNew*> banners() { return findOfType<GetNew>(running()); }

    // Replaced by every intro() call and null before the first, so readyBanners() counts only in
    // the latest shift.
    InGameScene* shift_ = nullptr;
};

TEST_F(ReadyLayerTest, FirstDiscoveryIsSavedAnnouncedAndBadged) {
    ReadyLayer* layer = intro(5, 2, 104, 50, 7, 2);
    EXPECT_TRUE(layer->getIsNew());
    EXPECT_EQ(discovered(104), 1);
    EXPECT_TRUE(banners().empty());  // announced once the item has landed
    stepSeconds(1.0);
    auto shown = banners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getNewState(), NEW_STATE_ENCYCLOPEDIA);
    EXPECT_EQ(findOfType<Armature>(layer->getPanelLayer()).size(), 2u);  // smoke and "new!"
    ASSERT_EQ(layer->getStarIcons().size(), 2u);
    for (const auto& star : layer->getStarIcons()) EXPECT_EQ(star->getOpacity(), 255);
    for (const auto& m : missing()) ADD_FAILURE() << m;
}

TEST_F(ReadyLayerTest, FoundAgainShowsNoBadgeAndNoBanner) {
    // The find has to be on record before the intro is built, because that is when it is judged
    // new or not.
    ConfigXml::setProp("gEncyclopedia", "encyclopedia_301", "1", false);
    ReadyLayer* layer = intro(5, 2, 301, 50, 5, 3);
    EXPECT_FALSE(layer->getIsNew());
    stepSeconds(1.0);
    EXPECT_TRUE(banners().empty());
    EXPECT_EQ(findOfType<Armature>(layer->getPanelLayer()).size(), 1u);  // only the smoke
    EXPECT_EQ(discovered(301), 1);
}

TEST_F(ReadyLayerTest, RarityStarsAreCentredOnTheScreen) {
    struct Case {
        int stars;
    };
    for (const Case c : {Case{1}, Case{3}, Case{5}}) {
        SCOPED_TRACE(c.stars);
        ReadyLayer* layer = intro(5, 2, 305, 100, 10, c.stars);
        const auto& icons = layer->getStarIcons();
        // Stops the test here on a wrong count, since the lines below index into the icons.
        ASSERT_EQ(int(icons.size()), c.stars);
        const float mid = Utils::getInstance()->setAbsolutePos(320, 443).x;
        const float w = icons[0]->getContentSize().width;
        // Offsets are in design units while positions are in points, so the width of one design
        // unit converts them. With three stars of width w the expected offsets are -1.05w, 0.05w
        // and 1.15w; a single star sits exactly on the middle.
        const float scale = Utils::getInstance()->setAbsolutePos(321, 0).x - mid;  // design unit in points
        for (int i = 0; i < c.stars; ++i)
            EXPECT_NEAR(icons[size_t(i)]->getPositionX(), mid + scale * (-1.05f * w * (c.stars - 1) / 2 + 1.1f * w * i),
                        0.01f);
        layer->removeFromParent();
    }
}

TEST_F(ReadyLayerTest, TapsDuringTheDropDoNothingAndOneTapAfterStartsTheShiftOnce) {
    ReadyLayer* layer = intro(5, 2, 104, 50, 7, 2);
    ASSERT_EQ(readyBanners(), 0u);
    step(5);
    tap(320, 700);
    EXPECT_FALSE(layer->isClosing());
    stepSeconds(1.0);
    ASSERT_TRUE(layer->getButton()->isEnabled());
    tap(320, 700);
    // No frame runs between the two taps, so the second reaches an intro that is already closing
    // and must be ignored.
    tap(320, 700);
    EXPECT_TRUE(layer->isClosing());
    // One sound for three taps: the one during the drop and the repeated one were both silent.
    EXPECT_EQ(played("sound/buttondown.mp3"), 1);
    // The coin flies to the counter in 0.6 s; then the shift starts.
    stepSeconds(0.5);
    EXPECT_TRUE(introShown());
    stepSeconds(0.2);
    EXPECT_FALSE(introShown());
    // This brings the time since the tap to 1.25 s, past the 0.6 s flight plus the banner's 0.5 s
    // delay, 1.1 s together.
    stepSeconds(0.55);
    EXPECT_EQ(readyBanners(), 1u);
}

TEST_F(ReadyLayerTest, BonusRowAndFlightsLeaveOutAZeroBonus) {
    struct Case {
        const char* name;
        int coins, hearts;
    };
    const Case cases[] = {{"both", 50, 7}, {"no hearts", 35, 0}, {"no coins", 0, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadyLayer* layer = intro(5, 2, 204, c.coins, c.hearts, 2);
        // The panel's bonus icons sit on the row at y 505.
        const float rowY = Utils::getInstance()->setAbsolutePos(0, 505).y;
        // Counts by height as well as by picture, because the goal row of a stage 2 intro shows a
        // heart too.
        auto onRow = [&](const char* frame) {
            int n = 0;
            for (Node* s : withFrame(layer->getPanelLayer(), frame))
                if (std::abs(s->getPositionY() - rowY) < 0.5f) ++n;
            return n;
        };
        EXPECT_EQ(onRow("ready_coin.png"), c.coins ? 1 : 0);
        EXPECT_EQ(onRow("ready_heart.png"), c.hearts ? 1 : 0);
        stepSeconds(1.0);
        tap(320, 700);
        // Two frames are enough for the flights to be created and far too few for them to land.
        step(2);
        // Flights leave from the layer itself.
        size_t flights = 0;
        // Looks at direct children only, which leaves out the same pictures inside the panel.
        for (const auto& child : layer->getChildren()) {
            const std::string f = child->getDumpFrame();
            if (f == "ready_coin.png" || f == "ready_heart.png") ++flights;
        }
        EXPECT_EQ(flights, size_t((c.coins ? 1 : 0) + (c.hearts ? 1 : 0)));
        // Whatever flies, the shift starts.
        stepSeconds(1.3);
        EXPECT_FALSE(introShown());
        EXPECT_EQ(readyBanners(), 1u);
    }
}

TEST_F(ReadyLayerTest, GoalRowShowsTheFirstStarsCoinsAndTheStagesGoal) {
    struct Case {
        int stage;
        const char* goalIcon;  // beside the coins, or none
    };
    const Case cases[] = {{1, nullptr}, {2, "ready_heart.png"}, {3, "ready_people.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        ReadyLayer* layer = intro(12, c.stage, 104, 50, 7, 2);
        auto* game = GameData::getInstance();
        // For a coin goal of 100 this gives 35.71 + 1, rounded down to 36. The goals are read
        // after intro() has opened the shift for this stage.
        const std::string coins = std::to_string(int(std::floor(0.3571f * game->coinGoal + 1)));
        const float goalY = Utils::getInstance()->setAbsolutePos(0, 882).y;
        std::vector<std::string> texts;
        for (Label* l : findOfType<Label>(layer->getPanelLayer()))
            if (std::abs(l->getPositionY() - goalY) < 0.5f) texts.push_back(l->getString());
        std::vector<std::string> expected{coins};
        if (c.stage == 2) expected.push_back("x" + std::to_string(game->heartGoal));
        if (c.stage == 3) expected.push_back("x" + std::to_string(game->guestGoal));
        // Both lists are sorted because only the set of texts matters, not the order in which the
        // labels were added.
        std::sort(texts.begin(), texts.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(withFrame(layer->getPanelLayer(), "ready_people.png").size(), c.stage == 3 ? 1u : 0u);
        if (c.goalIcon) {
            // The bonus of 7 hearts already puts a heart on the panel, so finding the picture is
            // not enough; one must be at the goal row's height.
            bool atGoalRow = false;
            for (Node* s : withFrame(layer->getPanelLayer(), c.goalIcon))
                atGoalRow = atGoalRow || std::abs(s->getPositionY() - goalY) < 0.5f;
            EXPECT_TRUE(atGoalRow);
        }
        layer->removeFromParent();
    }
}

}  // namespace
