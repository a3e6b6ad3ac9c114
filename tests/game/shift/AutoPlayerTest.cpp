// A player that acts only by taps at design points and sees only the
// automation dump plays whole shifts to a pass: the first shift with its
// tutorial, and a drink stage and a conveyor stage of a later level.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "AutoPlayer.h"
#include "ShiftFixture.h"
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
    // Plays the open shift to its result and checks the pass from the save.
    // Returns the player's actions.
    std::vector<std::string> playToPass(int level, int stage) {
        AutoPlayer player([this](float x, float y) { tap(x, y); }, [this](int n) { step(n); });
        player.playUntil(resultShown, 400);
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
        // No goal on the result screen is crossed out.
        for (auto& n : AutoPlayer::look(engine::buildDump())) EXPECT_NE(n.frame, "closing_cross.png");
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
    EXPECT_NE(std::find_if(acts.begin(), acts.end(), [](const std::string& a) { return a.rfind("tutorial finger", 0) == 0; }),
              acts.end());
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
    EXPECT_NE(std::find_if(acts.begin(), acts.end(), [](const std::string& a) { return a.rfind("serve drink", 0) == 0; }),
              acts.end());
}

TEST_F(AutoPlayerLevel6Test, PlaysTheConveyorStageToAPass) {
    open(6, 3);
    playToPass(6, 3);
}
