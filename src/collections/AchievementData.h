#pragma once
// Keeper of the 104 achievements. Play and spending report events through the
// count* operations; each fans out to the achievements that event feeds.
// An achievement reaching its target is marked completed, saved, and
// announced with a new-item banner on the running scene. Progress and status
// live in the save store ("achievement_%d", "achievementType_%d").

#include <vector>

#include "collections/Achievement.h"

class AchievementData {
public:
    static AchievementData* getInstance();
    // Back to the first-use state: an empty list (tests).
    static void reset();

    // (Re)builds the list from the fixed table and the save store.
    void aoAchievementInit();
    // Adds `amount` to the progress of achievement `id` (or sets it when
    // `replace`); completes it at its target. Ignored for id 0, amount <= 0,
    // unknown ids and achievements already completed.
    void achievementCount(int id, int amount, bool replace);
    // True when an achievement is completed and not yet claimed.
    bool achievementRedPoint() const;

    void countStudy(int n);
    void countPeopleServe(int n);
    void countPeopleLose(int n);
    void countCoinUse(int n);
    void countStarUse(int n);
    void countCashUse(int n);
    void countGuestServeOnly(int guestKind, int n);
    void countFinishFood(int dishId, int n, int dishKind);
    void countDrinkSever(int n);
    void countHeartAdd(int n);
    void countErrFood(int n);
    void countTipAdd(int n);
    void countCatCointAdd(int n);
    void countCoinAdd(int n);
    void countCashAdd(int n);
    void countEncyclopediaAdd(int n);
    void countLevel(int n);
    void countStar(int n);

    // The records in their current order (id order after loading).
    std::vector<Achievement>& getAchievementList() { return achievementList; }
    // The record with that id, or null.
    Achievement* findAchievement(int id);
    // Stable sort by listOrder, as the achievement screen shows them.
    void sortByListOrder();

private:
    AchievementData() = default;
    // Counts `amount` toward every achievement the feed lists for `key`.
    void countFeed(int feed, int key, int amount, bool replace);

    std::vector<Achievement> achievementList;
};
