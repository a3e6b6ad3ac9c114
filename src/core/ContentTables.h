#pragma once

#include <vector>

// The game's fixed content, compiled in from content/tables/*.inc.
//
// Every table is a plain const array in the row layout of its .inc file; the
// files are written by the generators in tools/content and checked by the
// content tests. Nothing here has rules: GameData and the screens read these
// arrays and build their lists from them; a few look-ups at the end pick the
// rows of one kind for the screens that need them.

namespace ContentTables {

constexpr int kLevelCount = 630;
constexpr int kStageCount = kLevelCount * 3;
constexpr int kDishCount = 390;
constexpr int kFirstDish = 1001;
constexpr int kBaseItem = 100;
constexpr int kFirstIngredient = 101;
constexpr int kLastIngredient = 237;
constexpr int kItemCount = kLastIngredient - kBaseItem + 1;  // 100..237
constexpr int kFirstStation = 301;
constexpr int kLastStation = 306;
constexpr int kLevelButtonCount = kLevelCount + 1;
constexpr int kKitchenwareCount = 13;
constexpr int kKitchenwareLevelColumns = 8;
constexpr int kKitchenwareEffectColumns = 9;
constexpr int kEncyclopediaCount = 41;
constexpr int kAchievementCount = 104;

// Per level 1..630 (row level - 1): {coins, hearts, guests}.
extern const int kGoalTable[kLevelCount][3];
// Per dish 1001..1390 (row dish - 1001): {n, item 1..7}, unused places 0;
// the station 301..306 is the last of the n items.
extern const int kRecipeTable[kDishCount][8];
// Per stage (row (level - 1) * 3 + stage - 1): dish numbers (dish id - 1000),
// newest first, 0 for an empty place.
extern const int kLevelDishTable[kStageCount][10];
// Per dish in id order: {dish id, kind, unlockLevel, menuTab}.
extern const int kDishTable[kDishCount][4];
// Per item 100..237 in id order: {item id, first stage, introducing dish}.
extern const int kIngredientNoveltyTable[kItemCount][3];
// Per level button 1..631: {x, y} in design units, y from the map's bottom.
extern const int kLevelPositions[kLevelButtonCount][2];

// Kitchenware 1..13 (row number - 1): {number, maximum level, requirement at
// level 0..7} (the maxLevel needed to upgrade from that level).
extern const int kKitchenwareLevels[kKitchenwareCount][2 + kKitchenwareLevelColumns];
// Price to go from level L to L + 1, for L = 0..7: cash at [2 * L], coins at
// [2 * L + 1].
extern const float kKitchenwarePrices[kKitchenwareCount][2 * kKitchenwareLevelColumns];
// Effect at levels 1..9 (index level - 1); level 0 has no effect.
extern const float kKitchenwareEffects[kKitchenwareCount][kKitchenwareEffectColumns];
// {number, how many effect values the design lists}.
extern const int kKitchenwareEffectCounts[kKitchenwareCount][2];

// {first level of the band, guest kinds}; the last band runs on.
extern const int kGuestKindBands[6][2];
// Entry i: the lock at level 31 + 15 * i, {levels to finish, stars needed}.
extern const int kChapterLocks[42][2];
// Daily sign-in {box 1..31, cash}; the month's last box pays kSignInLastDayAward.
extern const int kSignInAwards[31][2];
constexpr int kSignInLastDayAward = 35;
// {month 1..12, code}: 2 = 31 days, 1 = 30 days, 0 = February.
extern const int kSignInMonthCodes[12][2];
// {id, available, stars, coinBonus, heartBonus, firstStage, lastStage, weight}:
// dishes 101..123, ingredients 201..209, tools 301..309.
extern const int kEncyclopediaCatalogue[kEncyclopediaCount][8];
// Achievements 1..104: {id, grade, target, cash reward, coin reward}.
extern const int kAchievementList[kAchievementCount][5];
// What counts toward an achievement: {feed, key, achievement id}; see the
// header of achievement_feeds.inc for the feed numbers.
extern const int kAchievementFeeds[][3];
extern const int kAchievementFeedCount;
// Shop packs: {page kind, slot, x, y, price in cash, amount, corner percentage}.
extern const int kShopPacks[8][7];
// Free-reward draws: {kind, index, amount}; an amount of 1 is one cash.
extern const int kFreeRewards[18][3];

// ---- look-ups

// How many draws the free-reward table lists for `kind` (1 the video
// reward, 2 the reward without energy); 0 for any other kind.
int freeRewardDraws(int kind);
// The amount of draw `index` of `kind` before the level bonus (1 is one
// cash); -1 when the table has no such draw.
int freeRewardAmount(int kind, int index);

// One pack of the shop, a row of kShopPacks.
struct ShopPack {
    int kind;           // the shop page: 1 coins, 2 energy
    int slot;           // place on the page, 2..6; the button tag is 100 * (kind + 1) + slot
    float x, y;         // centre, in design units
    int price;          // in cash
    int amount;         // coins or energy
    int cornerPercent;  // the corner label's percentage; 0 for no corner label
};
// The packs of shop page `kind` in table order (by slot); empty for a kind
// the table does not list.
std::vector<ShopPack> shopPacks(int kind);

}  // namespace ContentTables
