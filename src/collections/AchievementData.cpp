/*
 * Keeps the achievement records and moves each from open to completed as events arrive. The count*
 * methods pass a feed number and key to countFeed, which looks up the achievement ids in a fixed
 * table and hands each to achievementCount, where progress, status and the save are updated
 * together. Coin and cash changes arrive by themselves through a hook placed in GameData at
 * start-up. aoAchievementInit must run before events can count, because until then the list is
 * empty and no id is found.
 */
#include "collections/AchievementData.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "collections/GetNew.h"
#include "core/ConfigXml.h"
#include "core/ContentTables.h"
#include "core/GameData.h"
#include "core/ReadJson.h"
#include "core/SaveKeys.h"
#include "engine/core/Director.h"
#include "ui/TextFormat.h"

namespace {

// Feed numbers of ContentTables::kAchievementFeeds.
enum Feed {
    kFeedStudy = 1,
    kFeedPeopleServe = 2,
    kFeedCoinUse = 3,
    kFeedStarUse = 4,
    kFeedCashUse = 5,
    kFeedGuestKind = 6,
    kFeedDishId = 7,
    kFeedDishKind = 8,
    kFeedLevel = 9,
    kFeedStar = 10,
    kFeedPeopleLose = 11,
    kFeedErrFood = 12,
    kFeedCatCoin = 13,
    kFeedTip = 14,
    kFeedDrink = 15,
    kFeedHeart = 16,
    kFeedCoinAdd = 17,
    kFeedCashAdd = 18,
    kFeedEncyclopedia = 19,
};

// Columns of ContentTables::kAchievementList.
enum { kColId, kColGrade, kColTarget, kColCash, kColCoins };

// listOrder values: while the game runs and as a fresh load groups them.
constexpr int kOrderCompleted = 1;
// Shares the value 2 with the loaded under-way group, so a record just claimed sorts among those;
// the next load moves it to 4, behind the open ones.
constexpr int kOrderClaimedNow = 2;  // set by the achievement screen on claiming
constexpr int kOrderLoadedUnderWay = 2;
constexpr int kOrderOpen = 3;
constexpr int kOrderLoadedClaimed = 4;

constexpr int kBannerZ = 1000;

std::unique_ptr<AchievementData> gInstance;

// Without a running scene the banner is dropped. Nothing else is lost, since achievementCount has
// already saved the completion when it calls this.
void announceCompletion() {
    auto* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    auto banner = GetNew::create();
    banner->initSkin(NEW_STATE_ACHIEVEMENT);
    scene->addChild(banner, kBannerZ);
}

}  // namespace

static_assert(kOrderClaimedNow == kOrderLoadedUnderWay, "a claim sorts with those under way");

namespace {
// Balance changes made through GameData's operations count here.
void countBalanceChange(GameData::BalanceEvent event, int amount) {
    // May create the keeper with an empty list; a balance change that comes before
    // aoAchievementInit then finds no record and is not counted.
    AchievementData* a = AchievementData::getInstance();
    switch (event) {
        case GameData::BalanceEvent::kCoinAdd: a->countCoinAdd(amount); break;
        case GameData::BalanceEvent::kCoinUse: a->countCoinUse(amount); break;
        case GameData::BalanceEvent::kCashAdd: a->countCashAdd(amount); break;
        case GameData::BalanceEvent::kCashUse: a->countCashUse(amount); break;
    }
}
// A plain function pointer is constant-initialised, so this runs safely at start-up.
const bool gBalanceCounted = (GameData::countBalance = &countBalanceChange, true);
}  // namespace

AchievementData* AchievementData::getInstance() {
    if (!gInstance) gInstance.reset(new AchievementData());
    return gInstance.get();
}

// Pointers obtained earlier from getInstance or findAchievement dangle after this, and the next
// getInstance starts empty until aoAchievementInit runs again.
void AchievementData::reset() { gInstance.reset(); }

// Zeroing the claimed counter and clearing the list first lets this run again on each return to
// the title screen without doubling either. It also invalidates pointers into the old list.
void AchievementData::aoAchievementInit() {
    auto* game = GameData::getInstance();
    game->claimedAchievements = 0;
    achievementList.clear();
    // Achievements found reached on loading are written in one go.
    ConfigXml::Batch batch;
    for (const auto& row : ContentTables::kAchievementList) {
        Achievement a;
        a.id = row[kColId];
        a.grade = row[kColGrade];
        a.cashReward = row[kColCash];
        a.coinReward = row[kColCoins];
        a.name = ReadJson::getInstance()->getStringByKey(formatText("cjfy_name_%d", a.id).c_str());
        a.condition = ReadJson::getInstance()->getStringByKey(formatText("cjfy_condition_%d", a.id).c_str());
        // A damaged save reads as the nearest sound state: below 0 open,
        // above 2 claimed (never paid again).
        a.status = std::clamp(loadSaved(save_keys::kAchievementType, a.id), 0, 2);
        int storedProgress = 0;
        // Only open records get a target and progress from here; completed and claimed ones keep
        // both at 0, as achievementCount no longer touches them.
        if (a.status == 0) {
            a.target = row[kColTarget];
            a.progress = storedProgress = std::max(0, loadSaved(save_keys::kAchievement, a.id));
            // Catches progress that already meets the table's target while the status is still
            // open. With 12 stored against a target of 10, the record becomes completed and both
            // it and the save hold 10. No banner is shown for this.
            if (a.progress >= a.target) {
                a.status = 1;
                storeSavedAt(save_keys::kAchievementType, 1, a.id);
                a.progress = a.target;
                storeSavedAt(save_keys::kAchievement, a.target, a.id);
            }
        }
        if (a.status == 2) ++game->claimedAchievements;
        if (a.status == 1)
            a.listOrder = kOrderCompleted;
        else if (a.status == 2)
            a.listOrder = kOrderLoadedClaimed;
        else
            a.listOrder = storedProgress != 0 ? kOrderLoadedUnderWay : kOrderOpen;
        achievementList.push_back(a);
    }
}

// The pointer goes into the vector itself: a rebuild invalidates it, and after a sort it may refer
// to a different achievement.
Achievement* AchievementData::findAchievement(int id) {
    for (auto& a : achievementList)
        if (a.id == id) return &a;
    return nullptr;
}

// Status leaves 0 only once, so the banner and the completed mark come a single time per
// achievement, however many events follow.
void AchievementData::achievementCount(int id, int amount, bool replace) {
    if (id == 0 || amount <= 0) return;
    Achievement* a = findAchievement(id);
    if (!a || a->status != 0) return;
    // Replacing sets the progress even when the new amount is smaller than the old one.
    a->progress = replace ? amount : a->progress + amount;
    if (a->progress < a->target) {
        storeSavedAt(save_keys::kAchievement, a->progress, id);
        // A record loaded as under way (2) moves to the open group (3) with its first count and
        // stays there until it completes or the list is loaded again.
        a->listOrder = kOrderOpen;
        return;
    }
    a->status = 1;
    a->listOrder = kOrderCompleted;
    storeSavedAt(save_keys::kAchievementType, 1, id);
    // The progress is stored uncapped here: 8 plus 5 against a target of 10 saves 13.
    storeSavedAt(save_keys::kAchievement, a->progress, id);
    announceCompletion();
}

bool AchievementData::achievementRedPoint() const {
    return std::any_of(achievementList.begin(), achievementList.end(),
                       [](const Achievement& a) { return a.status == 1; });
}

void AchievementData::sortByListOrder() {
    // Stability matters: records of the same group keep the order they had, which is id order
    // after a load.
    std::stable_sort(achievementList.begin(), achievementList.end(),
                     [](const Achievement& a, const Achievement& b) { return a.listOrder < b.listOrder; });
}

// Each table row is feed, key, achievement id. The scan doesn't stop at a match, since several
// rows may share a feed and key; feeds without a key use 0.
void AchievementData::countFeed(int feed, int key, int amount, bool replace) {
    for (int i = 0; i < ContentTables::kAchievementFeedCount; ++i) {
        const int* f = ContentTables::kAchievementFeeds[i];
        if (f[0] == feed && f[1] == key) achievementCount(f[2], amount, replace);
    }
}

void AchievementData::countStudy(int n) { countFeed(kFeedStudy, 0, n, false); }
void AchievementData::countPeopleServe(int n) { countFeed(kFeedPeopleServe, 0, n, false); }
void AchievementData::countPeopleLose(int n) { countFeed(kFeedPeopleLose, 0, n, false); }
void AchievementData::countCoinUse(int n) { countFeed(kFeedCoinUse, 0, n, false); }
void AchievementData::countStarUse(int n) { countFeed(kFeedStarUse, 0, n, false); }
void AchievementData::countCashUse(int n) { countFeed(kFeedCashUse, 0, n, false); }
void AchievementData::countGuestServeOnly(int guestKind, int n) { countFeed(kFeedGuestKind, guestKind, n, false); }
// One finished dish counts twice over, once for achievements tied to that very dish and once for
// those tied to its kind.
void AchievementData::countFinishFood(int dishId, int n, int dishKind) {
    countFeed(kFeedDishId, dishId, n, false);
    countFeed(kFeedDishKind, dishKind, n, false);
}
void AchievementData::countDrinkSever(int n) { countFeed(kFeedDrink, 0, n, false); }
void AchievementData::countHeartAdd(int n) { countFeed(kFeedHeart, 0, n, false); }
void AchievementData::countErrFood(int n) { countFeed(kFeedErrFood, 0, n, false); }
void AchievementData::countTipAdd(int n) { countFeed(kFeedTip, 0, n, false); }
void AchievementData::countCatCointAdd(int n) { countFeed(kFeedCatCoin, 0, n, false); }
void AchievementData::countCoinAdd(int n) { countFeed(kFeedCoinAdd, 0, n, false); }
void AchievementData::countCashAdd(int n) { countFeed(kFeedCashAdd, 0, n, false); }
void AchievementData::countEncyclopediaAdd(int n) { countFeed(kFeedEncyclopedia, 0, n, false); }
// Levels and stars come in as totals, not increments, hence the replacing: reports of 5 and then 6
// leave 6, not 11.
void AchievementData::countLevel(int n) { countFeed(kFeedLevel, 0, n, true); }
void AchievementData::countStar(int n) { countFeed(kFeedStar, 0, n, true); }
