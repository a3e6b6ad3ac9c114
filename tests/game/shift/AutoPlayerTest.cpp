// A player that acts only by taps at design points and sees only the
// automation dump plays whole shifts to a pass: the first shift with its
// tutorial, and a drink stage and a conveyor stage of a later level.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "tests/support/AutoPlayer.h"
#include "ShiftFixture.h"
#include "collections/EncyclopediaTableView.h"
#include "engine/platform/Automation.h"
#include "shift/ClosingLayer.h"

using namespace kelbotest;

namespace {

class AutoPlayerTest : public ShiftTest {
protected:
    // The result screen, once it is on screen (found through the dump).
    static bool resultShown() {
        for (auto& n : AutoPlayer::look(engine::buildDump()))
            if (n.frame == "closing_bg.png") return true;
        return false;
    }
    ClosingLayer* resultLayer() {
        for (auto& c : scene_->getChildren())
            if (auto* r = dynamic_cast<ClosingLayer*>(c.get())) return r;
        return nullptr;
    }
    // Whether the player's actions hold one starting with `what`.
    static bool did(const std::vector<std::string>& acts, const char* what) {
        return std::find_if(acts.begin(), acts.end(), [&](const std::string& a) { return a.rfind(what, 0) == 0; }) !=
               acts.end();
    }
    // Plays the open shift to its result and checks the pass from the save and
    // the result screen. Returns the player's actions.
    std::vector<std::string> playToPass(int level, int stage) {
        AutoPlayer player([this](float x, float y) { tap(x, y); }, [this](int n) { step(n); });
        player.playToResult(400);
        std::string trail;
        for (size_t i = player.log().size() > 40 ? player.log().size() - 40 : 0; i < player.log().size(); ++i)
            trail += player.log()[i] + "\n";
        if (!resultShown() && std::getenv("KELBO_AUTOPLAYER_SHOW"))
            for (auto& n : AutoPlayer::look(engine::buildDump()))
                std::printf("%*s%s f=%s t=%s (%.0f,%.0f) o=%d\n", n.depth, "", n.cls.c_str(), n.frame.c_str(),
                            n.text.c_str(), n.x, n.y, n.opacity);
        EXPECT_TRUE(resultShown()) << "no result; last actions:\n" << trail;
        if (!resultShown()) return player.log();
        stepSeconds(3);
        ClosingLayer* result = resultLayer();
        EXPECT_NE(result, nullptr);
        GameData* gd = GameData::getInstance();
        EXPECT_GE(int(gd->levelStars.size()), level);
        if (!result || int(gd->levelStars.size()) < level) return player.log();
        EXPECT_GE(gd->levelStars[size_t(level - 1)][size_t(stage - 1)], 1) << trail;
        EXPECT_TRUE(result->getPassed()) << trail;
        // Every goal of the stage (the coin star, and the heart or guest goal of
        // stages 2 and 3) is ticked on the result screen, none crossed out.
        int ticks = 0;
        for (auto& n : AutoPlayer::look(engine::buildDump())) {
            EXPECT_NE(n.frame, "closing_cross.png");
            ticks += n.frame == "closing_tick.png" ? 1 : 0;
        }
        EXPECT_EQ(ticks, 1 + (gd->heartGoal != 0 ? 1 : 0) + (gd->guestGoal != 0 ? 1 : 0));
        if (stage == 2) {
            EXPECT_GT(gd->heartGoal, 0);
        }
        if (stage == 3) {
            EXPECT_GT(gd->guestGoal, 0);
        }
        EXPECT_GT(player.taps(), 0);
        std::printf("level %d-%d passed with %d taps\n", level, stage, player.taps());
        if (std::getenv("KELBO_AUTOPLAYER_SHOW")) {
            std::map<std::string, int> kinds;
            for (auto& a : player.log()) ++kinds[a];
            for (auto& k : kinds) std::printf("  %4d x %s\n", k.second, k.first.c_str());
            if (std::getenv("KELBO_AUTOPLAYER_SHOW")[0] == '2')
                for (auto& a : player.log()) std::printf("    %s\n", a.c_str());
        }
        return player.log();
    }
};

TEST_F(AutoPlayerTest, PlaysTheFirstShiftThroughItsTutorialToAPass) {
    open(1, 1);
    std::vector<std::string> acts = playToPass(1, 1);
    // The tutorial was on screen and was followed where its finger pointed.
    EXPECT_TRUE(did(acts, "tutorial finger"));
}

TEST_F(AutoPlayerTest, PlaysTheSecondShiftThroughItsDrinkTutorialToAPass) {
    open(1, 1);
    playToPass(1, 1);
    open(1, 2);
    std::vector<std::string> acts = playToPass(1, 2);
    EXPECT_TRUE(did(acts, "tutorial finger"));
    EXPECT_TRUE(did(acts, "serve drink"));
}

}  // namespace

// Level 6 as a player who got there has it: the tutorial done, levels 1-5
// played, the first drink machine and the first sushi station bought.
class AutoPlayerLevel6Test : public AutoPlayerTest {
protected:
    void SetUp() override {
        AutoPlayerTest::SetUp();
        GameData* gd = GameData::getInstance();
        gd->maxLevel = 6;
        gd->guideStep = 0;
        setKitchen(1, 1);
        setKitchen(7, 1);
    }
};

TEST_F(AutoPlayerLevel6Test, PlaysTheDrinkStageToAPass) {
    open(6, 2);
    std::vector<std::string> acts = playToPass(6, 2);
    EXPECT_TRUE(did(acts, "serve drink"));
}

TEST_F(AutoPlayerLevel6Test, PlaysTheConveyorStageToAPass) {
    open(6, 3);
    std::vector<std::string> acts = playToPass(6, 3);
    EXPECT_TRUE(did(acts, "add 301"));
}

// The lucky find before play: the intro is tapped away and the shift is
// played to a pass. The seed is the first that draws a find for this stage.
TEST_F(AutoPlayerLevel6Test, TapsAwayTheLuckyFindAndPlaysToAPass) {
    // The finds the level map offers before a shift.
    GameData* gd = GameData::getInstance();
    EncyclopediaTableView::initAoEncyclopedia();
    for (int kind = 0; kind < 3; ++kind)
        for (const Encyclopedia& e : EncyclopediaTableView::listOfKind(kind)) gd->encyclopediaFinds.push_back(e);
    bool shown = false;
    for (unsigned seed = 1; seed < 400 && !shown; ++seed) {
        std::srand(seed);
        open(6, 1);
        for (int i = 0; i < 120 && !shown; ++i) {
            step();
            for (auto& n : AutoPlayer::look(engine::buildDump())) shown = shown || n.cls == "ReadyLayer";
        }
    }
    ASSERT_TRUE(shown) << "no seed drew a lucky find";
    std::vector<std::string> acts = playToPass(6, 1);
    EXPECT_TRUE(did(acts, "continue intro"));
}

// A player who starts late fails the goals and is offered extra time: it buys
// the longest the cash on the offer pays for, or declines without cash.
TEST_F(AutoPlayerLevel6Test, AnswersTheExtraTimeOfferByTheCashItHas) {
    struct Case { int cash; const char* answer; } cases[] = {{0, "decline extra time"}, {200, "buy extra time"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        GameData::getInstance()->cash = c.cash;
        open(6, 2);
        AutoPlayer player([this](float x, float y) { tap(x, y); }, [this](int n) { step(n); });
        player.setIdleSeconds(1000);
        player.playToResult(400);
        ASSERT_TRUE(resultShown());
        EXPECT_TRUE(did(player.log(), c.answer));
        if (c.cash > 0) EXPECT_LT(GameData::getInstance()->cash, c.cash);
        else EXPECT_EQ(GameData::getInstance()->cash, 0);
        ClosingLayer* result = resultLayer();
        ASSERT_NE(result, nullptr);
        EXPECT_FALSE(result->getPassed());
        result->removeFromParent();
    }
}
