/*
 * Compiles each content table into a constant array whose rows are pulled in from an .inc file at
 * build time, and answers a few questions that need a scan of a table. Fixed-size tables are
 * indexed directly by their readers, while the functions at the end walk a small table from its
 * first row. Nothing here changes after start-up, so calls need no order.
 */
#include "core/ContentTables.h"

// The .inc files are brace-initialiser bodies, one row per line.

namespace ContentTables {

// The header's constants fix the number of rows: one row too many does not compile, but missing
// rows at the end are filled with zeros by the language.
const int kGoalTable[kLevelCount][3] = {
#include "content/tables/goal_table.inc"
};

const int kRecipeTable[kDishCount][8] = {
#include "content/tables/recipe_table.inc"
};

const int kLevelDishTable[kStageCount][10] = {
#include "content/tables/level_dish_table.inc"
};

const int kDishTable[kDishCount][4] = {
#include "content/tables/dish_table.inc"
};

const int kIngredientNoveltyTable[kItemCount][3] = {
#include "content/tables/ingredient_novelty_table.inc"
};

const int kLevelPositions[kLevelButtonCount][2] = {
#include "content/tables/level_positions.inc"
};

const int kKitchenwareLevels[kKitchenwareCount][2 + kKitchenwareLevelColumns] = {
#include "content/tables/kitchenware_levels.inc"
};

const float kKitchenwarePrices[kKitchenwareCount][2 * kKitchenwareLevelColumns] = {
#include "content/tables/kitchenware_prices.inc"
};

const float kKitchenwareEffects[kKitchenwareCount][kKitchenwareEffectColumns] = {
#include "content/tables/kitchenware_effects.inc"
};

const int kKitchenwareEffectCounts[kKitchenwareCount][2] = {
#include "content/tables/kitchenware_effect_counts.inc"
};

const int kGuestKindBands[6][2] = {
#include "content/tables/guest_kind_bands.inc"
};

const int kChapterLocks[42][2] = {
#include "content/tables/chapter_locks.inc"
};

const int kSignInAwards[31][2] = {
#include "content/tables/sign_in_awards.inc"
};

const int kSignInMonthCodes[12][2] = {
#include "content/tables/sign_in_month_codes.inc"
};

const int kEncyclopediaCatalogue[kEncyclopediaCount][8] = {
#include "content/tables/encyclopedia_catalogue.inc"
};

const int kAchievementList[kAchievementCount][5] = {
#include "content/tables/achievement_list.inc"
};

const int kAchievementFeeds[][3] = {
#include "content/tables/achievement_feeds.inc"
};
// Bytes of the whole array divided by bytes of one row. It is computed here because the header
// declares the array without a size, so sizeof does not work elsewhere.
const int kAchievementFeedCount = sizeof(kAchievementFeeds) / sizeof(kAchievementFeeds[0]);

const int kShopPacks[8][7] = {
#include "content/tables/shop_packs.inc"
};

const int kFreeRewards[18][3] = {
#include "content/tables/free_rewards.inc"
};

int freeRewardDraws(int kind) {
    int n = 0;
    for (const auto& row : kFreeRewards) n += row[0] == kind ? 1 : 0;
    return n;
}

int freeRewardAmount(int kind, int index) {
    // The first row that matches both kind and index wins; a second row with the same pair would
    // never be reached.
    for (const auto& row : kFreeRewards)
        if (row[0] == kind && row[1] == index) return row[2];
    return -1;
}

std::vector<ShopPack> shopPacks(int kind) {
    std::vector<ShopPack> packs;
    for (const auto& row : kShopPacks)
        if (row[0] == kind) packs.push_back({row[0], row[1], float(row[2]), float(row[3]), row[4], row[5], row[6]});
    return packs;
}

}  // namespace ContentTables
