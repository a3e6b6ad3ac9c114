// Random taps over a running shift while its pop-ups open and close at random,
// one or several at once: nothing crashes, no currency goes negative, the
// saved balances follow the ones in play, and each phone screen charges the
// shift's coins at most once.

#include <cstdlib>

#include "shift/AddTime.h"
#include "shift/GamePauseLayer.h"
#include "shift/NewGuideLayer.h"
#include "shift/PhoneLayer.h"
#include "shift/ReadyLayer.h"
#include "ShiftPopupFixture.h"

namespace {

using kelbotest::ShiftPopupTest;
using namespace engine;

class PopupTapSoakTest : public ShiftPopupTest {
protected:
    int roll(int n) { return int(double(std::rand()) / 2147483648.0 * n); }
    void openSomething(InGameScene* s) {
        switch (roll(5)) {
        case 0: {
            auto phone = PhoneLayer::create();
            s->addChild(phone, 50);
            phones.push_back(phone);
            break;
        }
        case 1:
            s->addChild(AddTime::create(), 30);
            break;
        case 2:
            if (!s->getChildByTag(GamePauseLayer::kTag)) s->addChild(GamePauseLayer::create(), 50, GamePauseLayer::kTag);
            break;
        case 3: {
            auto intro = ReadyLayer::create();
            intro->initSkin(104 + roll(2), 50, roll(2) * 7, 1 + roll(5));
            s->addChild(intro, 50);
            break;
        }
        default: {
            auto guide = NewGuideLayer::create();
            guide->initGuideSkin(1 + roll(22));
            s->addChild(guide, 50);
            break;
        }
        }
    }
    // Phone screens that sent an order, among all opened.
    int dispatched() const {
        int n = 0;
        for (const auto& p : phones) n += p->getDeliveryMode() != PhoneLayer::kNothingSent;
        return n;
    }
    std::vector<RefPtr<PhoneLayer>> phones;
};

TEST_F(PopupTapSoakTest, RandomTapsNeverDoubleChargeOrGoNegative) {
    const int levels[] = {4, 9, 15};
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        InGameScene* s = openShift(levels[round % 3], 1 + round % 3);
        ASSERT_NE(s, nullptr);
        std::srand(unsigned(1000 + round));
        auto* game = GameData::getInstance();
        game->cash = 20;
        game->power = 10;
        game->powerMax = 18;
        game->saveReady = true;
        game->saveData(GAME_DATA_ALL);
        stepSeconds(2.5);
        game->shiftCoins = 400;
        game->phoneLines = 1 + roll(4);
        phones.clear();
        int charges = 0;
        audio()->clearPlayLog();
        for (int frame = 0; frame < 1500; ++frame) {
            if (shift() != s) {
                // Replayed or left for the map: go on in a fresh shift.
                Director::getInstance()->resume();
                s = shift() ? shift() : openShift(levels[round % 3], 1 + round % 3);
                ASSERT_NE(s, nullptr);
                stepSeconds(2.5);
                game->shiftCoins = 400;
                continue;
            }
            const int coinsBefore = game->shiftCoins;
            const int dispatchesBefore = dispatched();
            if (roll(40) == 0) openSomething(s);
            if (roll(60) == 0) openSomething(s);  // sometimes two at once
            for (int t = roll(3); t > 0; --t) tap(float(roll(640)), float(roll(1385)), roll(2));
            step(1);
            if (shift() != s) continue;
            if (game->shiftCoins < coinsBefore) {
                ++charges;
                // A charge only comes with a dispatch in the same frame.
                EXPECT_EQ(dispatched(), dispatchesBefore + 1) << "frame " << frame << " coins " << coinsBefore << " -> " << game->shiftCoins;
            }
            ASSERT_GE(game->shiftCoins, 0);
            ASSERT_GE(game->cash, 0);
            ASSERT_GE(game->power, 0);
        }
        // Each screen that sent an order charged once; none charged twice.
        EXPECT_EQ(charges, dispatched());
        // The saved balances are the ones in play.
        EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), game->cash);
        EXPECT_EQ(ConfigXml::getProp("gPower", "power"), game->power);
        Director::getInstance()->resume();
    }
}

}  // namespace
