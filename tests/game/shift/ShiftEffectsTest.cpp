// The shift's effects: collected coins burst to the coin box while the
// ledger is credited at the tap as before, a served guest hops with hearts,
// a guest that gives up shakes off, and the full-heart bonus shows once per
// fill. Every effect removes itself when it ends.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "ShiftFixture.h"
#include "shift/FoodButton.h"
#include "shift/GuestMessageBox.h"
#include "shift/Money.h"
#include "ui/EffectUtil.h"

using namespace kelbotest;
using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

int countNodes(const Node* n) {
    int total = 1;
    for (const auto& c : n->getChildren()) total += countNodes(c.get());
    return total;
}

void collectEffects(Node* n, const char* frame, std::vector<RefPtr<Sprite>>& out) {
    for (const auto& c : n->getChildren()) {
        auto* s = dynamic_cast<Sprite*>(c.get());
        if (s && EffectUtil::isEffect(s) && s->getDumpFrame() == frame) out.push_back(s);
        collectEffects(c.get(), frame, out);
    }
}

class ShiftEffectsTest : public ShiftTest {
protected:
    // Level 2 stage 1 (dishes 1001 and 1002, no drinks), play started, the
    // first guest seated and no more arrivals.
    Guest* firstGuest() {
        InGameScene* s = open(2, 1);
        startPlay();
        stepUntil([&] { return !s->guests.empty(); }, 3);
        if (s->guests.empty()) return nullptr;
        s->unschedule("createGuest");
        return s->guests[0].get();
    }
    // Cooks the guest's dish and hands it over.
    void serve(Guest* g) {
        GameData* gd = GameData::getInstance();
        for (int id : gd->recipes[size_t(g->getNeedType() - 1001)]) tapItem(id);
        stepUntil([&] { return shift_->dishReady; }, 5);
        ASSERT_TRUE(shift_->dishReady);
        tapNode(g);
        ASSERT_EQ(g->dishState, 1);
    }
    int effects() { return EffectUtil::countEffects(scene_.get()); }
};

TEST_F(ShiftEffectsTest, CollectedCoinsBurstToTheCoinBoxAndTheCounterTicksUpAsTheyLand) {
    RefPtr<Guest> g = firstGuest();
    ASSERT_NE(g, nullptr);
    InGameScene* s = shift_.get();
    GameData* gd = GameData::getInstance();
    serve(g.get());
    stepUntil([&] { return !s->coinPiles.empty(); }, 4);
    ASSERT_EQ(s->coinPiles.size(), 1u);
    stepSeconds(EffectUtil::kLongestEffect);  // the guest's own effects are over
    ASSERT_EQ(effects(), 0);
    const int nodesBefore = countNodes(scene_.get());
    RefPtr<Money> pile = s->coinPiles[0];
    const int value = pile->getValue();
    ASSERT_GT(value, 0);

    tapNode(pile);
    // The ledger is credited at the tap, by the whole amount, as before.
    EXPECT_EQ(gd->shiftCoins, value);
    EXPECT_EQ(s->coinsCollected, value);
    std::vector<RefPtr<Sprite>> coins;
    collectEffects(scene_.get(), EffectUtil::kCoinFrame, coins);
    EXPECT_EQ(int(coins.size()), EffectUtil::coinsFor(value));

    // The counter shows the coins as they land: never more than credited,
    // never going back, in more than one step.
    std::vector<int> shown;
    for (int i = 0; i < 90; ++i) {
        step();
        const int v = std::stoi(s->coinLabel->getString());
        if (shown.empty() || shown.back() != v) shown.push_back(v);
        EXPECT_EQ(gd->shiftCoins, value);
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), value);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GE(shown.size(), 3u) << "the counter jumped instead of ticking up";
    EXPECT_EQ(s->coinsLanding, 0);

    // Every coin ended its flight on the coin box.
    Sprite* box = Money::cashRegister.get();
    ASSERT_NE(box, nullptr);
    const Vec2 target = s->convertToNodeSpace(box->getParent()->convertToWorldSpace(box->getPosition()));
    for (const auto& c : coins) {
        EXPECT_EQ(c->getParent(), nullptr);
        EXPECT_NEAR(c->getPositionX(), target.x, 0.5f);
        EXPECT_NEAR(c->getPositionY(), target.y, 0.5f);
    }
    // Nothing is left behind: the pile and its labels are gone, the effects too.
    stepSeconds(EffectUtil::kLongestEffect);
    EXPECT_EQ(effects(), 0);
    EXPECT_EQ(countNodes(scene_.get()), nodesBefore - 1);
}

TEST_F(ShiftEffectsTest, ResultTakesTheFinalCoinsEvenWhileTheLastBurstFlies) {
    // The counter waits for landing coins, the shift's end does not: the
    // result opens with the ledger's coins and the counter shows them.
    InGameScene* s = open(5, 1);
    startPlay();
    s->addTimeUsed = 1;  // no extra-time offer: the result opens
    s->creditCoins(40);
    s->coinsLanding = 40;  // a burst still on its way
    s->updataUserData(0);
    EXPECT_EQ(s->coinLabel->getString(), "0");
    s->closingCallback(0);
    ASSERT_TRUE(s->shiftOver);
    EXPECT_EQ(s->coinLabel->getString(), "40");
    EXPECT_EQ(s->coinsLanding, 0);
}

TEST_F(ShiftEffectsTest, TapsReachWhatLiesUnderAnEffect) {
    // Effects over a food button and over a coin pile take no tap from them.
    InGameScene* s = open(2, 1);
    startPlay();
    stepSeconds(0.5);  // the plate is laid
    FoodButton* base = s->foodButtonFor(100);
    ASSERT_NE(base, nullptr);
    Node* picture = nullptr;
    for (auto& m : s->buttonList)
        if (m->getTag() == 100 && !m->getChildren().empty()) picture = m->getChildren().front().get();
    ASSERT_NE(picture, nullptr);
    const Vec2 at = s->convertToNodeSpace(picture->getParent()->convertToWorldSpace(picture->getPosition()));
    RefPtr<Money> pile = Money::create();
    pile->setMoney(30);
    pile->setPosition(s->seatX[0], 782);
    s->addChild(pile.get(), 10);
    s->coinPiles.push_back(pile);
    for (const Vec2& p : {at, pile->getPosition()}) {
        EffectUtil::flash(s, p, 20, 300);
        EffectUtil::ring(s, p, 20, 300);
        EffectUtil::sparkles(s, p, 20, 8, 40);
        EffectUtil::coinBurst(s, p + Vec2(0, -60), p + Vec2(0, 60), EffectUtil::kMaxCoins, 20);
    }
    step(3);
    ASSERT_GT(effects(), 0);
    const size_t items = s->tableItems.size();
    tapItem(100);
    EXPECT_EQ(s->tableItems.size(), items + 1);
    const int coins = GameData::getInstance()->shiftCoins;
    tapNode(pile.get());
    EXPECT_EQ(GameData::getInstance()->shiftCoins, coins + 30);
    EXPECT_TRUE(s->coinPiles.empty());
}

TEST_F(ShiftEffectsTest, ServedGuestHopsBackOntoItsSeatWithHeartsThatFade) {
    Guest* g = firstGuest();
    ASSERT_NE(g, nullptr);
    const float seat = g->restY();
    ASSERT_FLOAT_EQ(g->getPositionY(), seat);
    serve(g);
    std::vector<RefPtr<Sprite>> hearts;
    collectEffects(scene_.get(), EffectUtil::kHeartFrame, hearts);
    EXPECT_EQ(hearts.size(), 3u);
    float highest = seat;
    for (int i = 0; i < 20; ++i) {
        step();
        highest = std::max(highest, g->getPositionY());
    }
    EXPECT_GT(highest, seat + 8);
    EXPECT_FLOAT_EQ(g->getPositionY(), seat);
    EXPECT_FLOAT_EQ(g->getPositionX(), shift_->seatX[size_t(g->getTag() - 1)]);
    stepSeconds(1.0);
    for (const auto& h : hearts) EXPECT_EQ(h->getParent(), nullptr);
}

TEST_F(ShiftEffectsTest, GuestWhoGivesUpLeavesAtOnceAndItsShakingCopyFades) {
    RefPtr<Guest> g = firstGuest();
    ASSERT_NE(g, nullptr);
    InGameScene* s = shift_.get();
    GuestMessageBox* box = nullptr;
    for (auto& b : s->orderBoxes)
        if (b->getTag() == g->getTag()) box = b.get();
    ASSERT_NE(box, nullptr);
    box->setWaitingTime(1);
    const int arrived = s->guestsArrived;
    stepUntil([&] { return s->guests.empty(); }, 1.5);
    // The guest left as before: out of the lists and the scene at once.
    ASSERT_TRUE(s->guests.empty());
    EXPECT_EQ(g->getParent(), nullptr);
    EXPECT_EQ(s->guestsArrived, arrived);
    EXPECT_EQ(s->guestsServed, 0);
    // In its place a copy shakes and fades; a puff rises.
    Sprite* copy = nullptr;
    for (const auto& c : s->getChildren())
        if (EffectUtil::isEffect(c.get()) && static_cast<Sprite*>(c.get())->getSpriteFrame() == g->getSpriteFrame())
            copy = static_cast<Sprite*>(c.get());
    ASSERT_NE(copy, nullptr);
    std::set<int> xs;
    for (int i = 0; i < 12; ++i) {
        step();
        xs.insert(int(std::lround(copy->getPositionX())));
    }
    EXPECT_GE(xs.size(), 3u) << "the copy did not shake";
    std::vector<RefPtr<Sprite>> puffs;
    collectEffects(scene_.get(), EffectUtil::kPuffFrame, puffs);
    EXPECT_FALSE(puffs.empty());
    stepSeconds(EffectUtil::kLongestEffect);
    EXPECT_EQ(effects(), 0);
}

TEST_F(ShiftEffectsTest, FullHeartEventStartsOncePerFillAndEndsWithTheBonus) {
    InGameScene* s = open(5, 1);
    startPlay();
    s->unschedule("createGuest");
    GameData* gd = GameData::getInstance();
    for (int fill = 1; fill <= 2; ++fill) {
        SCOPED_TRACE(fill);
        const size_t sounds = effectCount("sound/full_heart.mp3");
        s->heartMeterCount = 49;
        s->heartMaskMove(0);
        EXPECT_EQ(s->fullHeartEvents, fill - 1) << "started before the meter was full";
        s->heartMeterCount = 50;
        s->heartMaskMove(0);
        ASSERT_TRUE(gd->fullHeartActive);
        EXPECT_EQ(s->fullHeartEvents, fill);
        EXPECT_EQ(effectCount("sound/full_heart.mp3"), sounds + 1);
        std::vector<RefPtr<Sprite>> big;
        collectEffects(scene_.get(), EffectUtil::kBigHeartFrame, big);
        ASSERT_EQ(big.size(), 1u);
        ASSERT_NE(s->heartGlow, nullptr);
        // More hearts and more meter steps while the bonus runs start nothing new.
        s->heartMeterCount = 80;
        s->heartMaskMove(0);
        stepSeconds(2);
        EXPECT_EQ(s->fullHeartEvents, fill);
        // The big heart flew into the meter and is gone; the meter still glows.
        EXPECT_EQ(big[0]->getParent(), nullptr);
        const Vec2 meter = s->heartMeterCentre();
        EXPECT_NEAR(big[0]->getPositionX(), meter.x, 0.5f);
        EXPECT_NEAR(big[0]->getPositionY(), meter.y, 0.5f);
        ASSERT_NE(s->heartGlow, nullptr);
        RefPtr<Sprite> glow = s->heartGlow;
        EXPECT_GT(glow->getOpacity(), 0);
        stepUntil([&] { return !gd->fullHeartActive; }, 12);
        ASSERT_FALSE(gd->fullHeartActive);
        EXPECT_EQ(s->heartGlow, nullptr);
        stepSeconds(EffectUtil::kLongestEffect);
        EXPECT_EQ(glow->getParent(), nullptr);
        EXPECT_EQ(effects(), 0);
    }
}

}  // namespace
