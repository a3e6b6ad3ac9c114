// The shift's coin ledger: shiftCoins is always the find's bonus plus the
// coins collected less the coins the phone charged, and the shift's pop-ups
// reach the running shift through InGameScene::running.

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "shift/InGameScene.h"
#include "tests/game/shift/ShiftFixture.h"

namespace {

class CoinLedgerTest : public kelbotest::ShiftTest {};

TEST_F(CoinLedgerTest, CreditsAndChargesKeepTheBalanceOfTheLedger) {
    InGameScene* shift = open(3, 1);
    ASSERT_EQ(InGameScene::running(), shift);
    GameData* gd = GameData::getInstance();
    struct Step {
        int bonus;  // < 0: no reopening
        int credit, charge;
        int coins, collected, spent;
    } steps[] = {
        {25, 0, 0, 25, 25, 0},                         // a find's bonus opens the ledger
        {-1, 40, 0, 65, 65, 0},                        // a pile collected
        {-1, 0, 30, 35, 65, 30},                       // the phone charges
        {-1, 0, 50, -15, 65, 80}, {0, 0, 0, 0, 0, 0},  // a new shift without a find
    };
    for (const Step& s : steps) {
        if (s.bonus >= 0) shift->openCoinLedger(s.bonus);
        if (s.credit) shift->creditCoins(s.credit);
        if (s.charge) shift->chargeCoins(s.charge);
        EXPECT_EQ(gd->shiftCoins, s.coins);
        EXPECT_EQ(shift->coinsCollected, s.collected);
        EXPECT_EQ(shift->coinsSpent, s.spent);
        EXPECT_EQ(gd->shiftCoins, shift->coinsCollected - shift->coinsSpent);
    }
}

TEST_F(CoinLedgerTest, NoShiftIsFoundOutsideAShift) {
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    step(2);
    EXPECT_EQ(InGameScene::running(), nullptr);
}

}  // namespace
