// Every one of the 104 achievements can be completed by some sequence of
// play. The events play can report, and how much of each, come from the
// content tables: the guest kinds that come to the counter, the dishes the
// levels order, the kitchenware levels that exist, the entries there are to
// discover, the coins all kitchenware upgrades cost, the levels and stars of
// the map. Events that repeat with every shift (guests served, cash spent,
// wasted dishes, ...) are unbounded and reported once with a large amount.

#include <algorithm>
#include <set>

#include "GameSceneFixture.h"
#include "core/ContentTables.h"

namespace {

using namespace ContentTables;
using kelbotest::GameSceneTest;

// More than any target: what repeated shifts add up to.
constexpr int kRepeated = 10000000;
// Kitchenware upgrades and the shift specials are counted with 1 per event.
constexpr int kFeedKitchenware = 20, kFeedShiftSpecial = 21, kFeedSnackRefill = 22;

int guestKindsThatArrive() {
    int most = 0;
    for (const auto& band : kGuestKindBands) most = std::max(most, band[1]);
    return most;
}

// Dishes some stage of some level orders.
std::set<int> dishesOrdered() {
    std::set<int> dishes;
    for (const auto& stage : kLevelDishTable)
        for (int number : stage)
            if (number != 0) dishes.insert(1000 + number);
    return dishes;
}

int dishKind(int dishId) {
    return kDishTable[dishId - kFirstDish][1];
}

int entriesToDiscover() {
    int n = 0;
    for (const auto& row : kEncyclopediaCatalogue) n += row[1] != 0 ? 1 : 0;
    return n;
}

// Coins spent buying every kitchenware up to its last level.
int coinsOfAllUpgrades() {
    double total = 0;
    for (int w = 0; w < kKitchenwareCount; ++w)
        for (int level = 0; level < kKitchenwareLevels[w][1]; ++level) total += kKitchenwarePrices[w][2 * level + 1];
    return int(total);
}

// Every achievement that some feed row with `feed` (and `key`) names.
std::vector<int> fedBy(int feed, int key) {
    std::vector<int> ids;
    for (int k = 0; k < kAchievementFeedCount; ++k)
        if (kAchievementFeeds[k][0] == feed && kAchievementFeeds[k][1] == key) ids.push_back(kAchievementFeeds[k][2]);
    return ids;
}

// Plays every event the game can report, each as much as play allows.
void playEverything(AchievementData* a) {
    a->countStudy(kDishCount);  // every recipe learned, once each
    a->countPeopleServe(kRepeated);
    a->countPeopleLose(kRepeated);
    // Each upgrade is paid on its own, as the upgrade screen does.
    for (int w = 0; w < kKitchenwareCount; ++w)
        for (int level = 0; level < kKitchenwareLevels[w][1]; ++level)
            a->countCoinUse(int(kKitchenwarePrices[w][2 * level + 1]));
    a->countStarUse(kRepeated);  // stars come back with every reset
    a->countCashUse(kRepeated);
    for (int kind = 1; kind <= guestKindsThatArrive(); ++kind) a->countGuestServeOnly(kind, kRepeated);
    for (int dish : dishesOrdered()) a->countFinishFood(dish, kRepeated, dishKind(dish));
    a->countDrinkSever(kRepeated);
    a->countHeartAdd(kRepeated);
    a->countErrFood(kRepeated);
    a->countTipAdd(kRepeated);
    a->countCatCointAdd(kRepeated);
    a->countCoinAdd(kRepeated);
    a->countCashAdd(kRepeated);
    for (int i = 0; i < entriesToDiscover(); ++i) a->countEncyclopediaAdd(1);
    a->countLevel(kLevelCount);  // maxLevel - 1 with the last level passed
    a->countStar(100 * 3 * 3);   // three stars on all stages of levels 1..100
    for (int w = 0; w < kKitchenwareCount; ++w)
        for (int level = 1; level <= kKitchenwareLevels[w][1]; ++level)
            for (int id : fedBy(kFeedKitchenware, (w + 1) * 100 + level)) a->achievementCount(id, 1, false);
    for (int shift = 0; shift < 10; ++shift) {
        for (int id : fedBy(kFeedShiftSpecial, 0)) a->achievementCount(id, 1, false);
        for (int id : fedBy(kFeedSnackRefill, 0)) a->achievementCount(id, 1, false);
    }
}

class AchievementCompletionTest : public GameSceneTest {};

TEST_F(AchievementCompletionTest, EveryAchievementCanBeCompletedByPlay) {
    AchievementData* a = AchievementData::getInstance();
    a->aoAchievementInit();
    playEverything(a);
    for (const Achievement& rec : a->getAchievementList()) EXPECT_EQ(rec.status, 1) << "achievement " << rec.id;
}

TEST_F(AchievementCompletionTest, GuestAndDiscoveryAchievementsAskForWhatPlayCanGive) {
    // The two faults this guards: guest kinds no one brings to the counter,
    // and more discoveries than there are entries.
    const int kinds = guestKindsThatArrive();
    for (int k = 0; k < kAchievementFeedCount; ++k) {
        if (kAchievementFeeds[k][0] != 6) continue;
        EXPECT_LE(kAchievementFeeds[k][1], kinds) << kAchievementFeeds[k][2];
    }
    for (int id : fedBy(19, 0)) {
        EXPECT_LE(kAchievementList[id - 1][2], entriesToDiscover()) << id;
    }
    EXPECT_GE(coinsOfAllUpgrades(), kAchievementList[22 - 1][2]);
}

}  // namespace
