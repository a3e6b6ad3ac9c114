// Achievement counters: loading from the save, which events feed which
// achievements, completion with its banner, replace-mode counts and the
// display order.

#include <set>

#include "collections/GetNew.h"
#include "GameSceneFixture.h"

namespace {

using kelbotest::GameSceneTest;

// The helpers read the loaded list through the singleton and the saved values straight from
// ConfigXml. A test can therefore check memory and save separately, which matters because a count
// has to change both.
class AchievementDataTest : public GameSceneTest {
protected:
    AchievementData* data() { return AchievementData::getInstance(); }
    int storedProgress(int id) {
        // The key is the id appended to a fixed prefix, such as achievement_12. The temporary
        // string lives until the end of the full expression, so the pointer from c_str() is valid
        // during the call.
        return ConfigXml::getProp("gAchievement", ("achievement_" + std::to_string(id)).c_str());
    }
    int storedStatus(int id) {
        return ConfigXml::getProp("gAchievementType", ("achievementType_" + std::to_string(id)).c_str());
    }
    // The format must hold exactly one %d for the id. A key longer than 39 characters would be cut
    // by snprintf and stored under another name; the longest one possible here,
    // achievementType_104, has 19.
    void store(const char* group, const char* format, int id, int value) {
        char key[40];
        std::snprintf(key, sizeof key, format, id);
        ConfigXml::setProp(group, key, std::to_string(value).c_str(), false);
    }
    // Searches the whole scene, so banners from earlier events in the same test are still counted.
    // Later expectations are running totals.
    std::vector<GetNew*> banners() { return findOfType<GetNew>(scene()); }
    // Ids whose progress or status differs from a fresh load.
    std::set<int> touchedIds() {
        // This is a difference from a fresh load only while the save started empty, because
        // progress loaded from a save is nonzero too. Returning a set makes the comparison
        // independent of the order in which ids are written.
        std::set<int> ids;
        for (const auto& a : data()->getAchievementList())
            if (a.progress != 0 || a.status != 0) ids.insert(a.id);
        return ids;
    }
};

TEST_F(AchievementDataTest, FreshSaveLoadsAll104OpenInIdOrderWithTheirTargets) {
    data()->aoAchievementInit();
    const auto& list = data()->getAchievementList();
    ASSERT_EQ(list.size(), 104u);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].id, int(i) + 1);
        EXPECT_EQ(list[i].status, 0);
        // Group 3 is for open achievements loaded with no progress. The load puts completed ones
        // in 1, those under way in 2 and claimed ones in 4, so sorting by this number gives the
        // display order.
        EXPECT_EQ(list[i].listOrder, 3);
    }
    // A few rows of the fixed list: {id, grade, target, cash, coins}.
    const int rows[][5] = {{1, 1, 1, 1, 50}, {54, 2, 900, 3, 1000}, {88, 5, 10, 2, 1000}, {104, 7, 20, 10, 10000}};
    for (const auto& r : rows) {
        const Achievement* a = data()->findAchievement(r[0]);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->grade, r[1]);
        EXPECT_EQ(a->target, r[2]);
        EXPECT_EQ(a->cashReward, r[3]);
        EXPECT_EQ(a->coinReward, r[4]);
        EXPECT_FALSE(a->name.empty()) << r[0];
    }
    // With nothing completed there is nothing to claim, so the red point stays off.
    EXPECT_FALSE(data()->achievementRedPoint());
}

TEST_F(AchievementDataTest, LoadingGroupsBySavedStateAndClampsProgressAtTheTarget) {
    store("gAchievement", "achievement_%d", 12, 40);      // under way
    store("gAchievement", "achievement_%d", 3, 20);       // past its target 15
    store("gAchievementType", "achievementType_%d", 5, 1);  // completed
    store("gAchievementType", "achievementType_%d", 6, 2);  // claimed
    store("gAchievementType", "achievementType_%d", 7, 2);
    // The stores have to come before this call, since the list takes its values from the save only
    // while loading.
    data()->aoAchievementInit();

    struct Case {
        int id, status, progress, target, listOrder;
    };
    // Id 3 was stored with 20 against a target of 15, so it loads as completed with progress 15 in
    // group 1. Id 5 was stored as completed without progress and stays completed at 0: missing
    // progress does not reopen it. Id 13 has nothing stored and shows the default group 3.
    const Case cases[] = {
        {12, 0, 40, 800, 2}, {3, 1, 15, 15, 1}, {5, 1, 0, 0, 1}, {6, 2, 0, 0, 4}, {13, 0, 0, 5000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Achievement* a = data()->findAchievement(c.id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->status, c.status);
        EXPECT_EQ(a->progress, c.progress);
        EXPECT_EQ(a->target, c.target);
        EXPECT_EQ(a->listOrder, c.listOrder);
    }
    // The correction of id 3 is also written back: its status was never stored, yet the save now
    // holds 1, and its progress went from 20 to 15.
    EXPECT_EQ(storedStatus(3), 1);
    EXPECT_EQ(storedProgress(3), 15);
    // Ids 6 and 7 are the two claimed ones. The load itself fills this counter.
    EXPECT_EQ(GameData::getInstance()->claimedAchievements, 2);
    EXPECT_TRUE(data()->achievementRedPoint());
}

// One event reported with amount 1, and the full set of ids it must move. An empty set states that
// the event feeds no achievement.
struct FeedCase {
    const char* name;
    std::function<void(AchievementData*)> report;
    std::set<int> ids;
};

TEST_F(AchievementDataTest, EachEventFeedsExactlyItsAchievements) {
    // The amount is 1 everywhere so that adding and replacing both leave a progress of 1. For
    // dishes, the id and the kind feed achievements independently. Kind 5 feeds none, as dish 1002
    // shows, so the other rows with kind 5 isolate the dish id: 1011 moves only 56.
    const FeedCase cases[] = {
        {"study", [](AchievementData* d) { d->countStudy(1); }, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"served", [](AchievementData* d) { d->countPeopleServe(1); }, {11, 12, 54, 13, 14, 15, 16}},
        {"lost", [](AchievementData* d) { d->countPeopleLose(1); }, {61}},
        {"coins spent", [](AchievementData* d) { d->countCoinUse(1); }, {63, 64, 17, 18, 19, 20, 21, 22}},
        {"stars spent", [](AchievementData* d) { d->countStarUse(1); }, {23, 24, 25, 26, 27, 28, 29}},
        {"cash spent", [](AchievementData* d) { d->countCashUse(1); }, {30, 31, 32, 33, 34}},
        {"guest kind 1", [](AchievementData* d) { d->countGuestServeOnly(1, 1); }, {36}},
        {"guest kind 2", [](AchievementData* d) { d->countGuestServeOnly(2, 1); }, {35}},
        {"guest kind 3", [](AchievementData* d) { d->countGuestServeOnly(3, 1); }, {39}},
        {"guest kind 4", [](AchievementData* d) { d->countGuestServeOnly(4, 1); }, {38}},
        {"guest kind 5", [](AchievementData* d) { d->countGuestServeOnly(5, 1); }, {37}},
        {"guest kind 6", [](AchievementData* d) { d->countGuestServeOnly(6, 1); }, {40, 41}},
        {"guest kind 7", [](AchievementData* d) { d->countGuestServeOnly(7, 1); }, {40, 42}},
        {"guest kind 8", [](AchievementData* d) { d->countGuestServeOnly(8, 1); }, {}},
        {"guest kind 9", [](AchievementData* d) { d->countGuestServeOnly(9, 1); }, {}},
        {"guest kind 10", [](AchievementData* d) { d->countGuestServeOnly(10, 1); }, {}},
        {"dish 1001 kind 1", [](AchievementData* d) { d->countFinishFood(1001, 1, 1); }, {43, 44, 49}},
        {"dish 1012 kind 2", [](AchievementData* d) { d->countFinishFood(1012, 1, 2); }, {45, 46, 50}},
        {"dish 1080 kind 4", [](AchievementData* d) { d->countFinishFood(1080, 1, 4); }, {47, 48, 60, 65}},
        {"dish 1086 kind 3", [](AchievementData* d) { d->countFinishFood(1086, 1, 3); }, {47, 48, 60, 65, 51}},
        {"dish 1004 kind 8", [](AchievementData* d) { d->countFinishFood(1004, 1, 8); }, {55, 52}},
        {"dish 1011", [](AchievementData* d) { d->countFinishFood(1011, 1, 5); }, {56}},
        {"dish 1013", [](AchievementData* d) { d->countFinishFood(1013, 1, 5); }, {57}},
        {"dish 1043", [](AchievementData* d) { d->countFinishFood(1043, 1, 5); }, {58}},
        {"dish 1039", [](AchievementData* d) { d->countFinishFood(1039, 1, 5); }, {59}},
        {"dish 1070", [](AchievementData* d) { d->countFinishFood(1070, 1, 5); }, {62}},
        {"dish 1002 kind 5", [](AchievementData* d) { d->countFinishFood(1002, 1, 5); }, {}},
        {"drinks", [](AchievementData* d) { d->countDrinkSever(1); }, {69, 70, 71}},
        {"hearts", [](AchievementData* d) { d->countHeartAdd(1); }, {98, 99, 100}},
        {"waste", [](AchievementData* d) { d->countErrFood(1); }, {66}},
        {"tips", [](AchievementData* d) { d->countTipAdd(1); }, {68, 81}},
        {"lucky cat", [](AchievementData* d) { d->countCatCointAdd(1); }, {67}},
        {"coins gained", [](AchievementData* d) { d->countCoinAdd(1); }, {82}},
        {"cash gained", [](AchievementData* d) { d->countCashAdd(1); }, {83}},
        {"discoveries", [](AchievementData* d) { d->countEncyclopediaAdd(1); }, {101, 102, 103, 104}},
        {"levels", [](AchievementData* d) { d->countLevel(1); }, {53, 72, 73, 74, 75, 76}},
        {"stars of 1..100", [](AchievementData* d) { d->countStar(1); }, {80}},
    };
    for (const FeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        data()->aoAchievementInit();
        c.report(data());
        // Comparing whole sets catches an achievement fed by mistake as well as one that was
        // missed.
        EXPECT_EQ(touchedIds(), c.ids);
        for (int id : c.ids) EXPECT_EQ(storedProgress(id), 1) << id;
        // Each case has to start from an empty save. Counts left in the config or its file would
        // be loaded by the next case and appear in its touched ids.
        ConfigXml::resetInstance();
        std::filesystem::remove(dir_ + "/A_Kelbo_config.xml");
        ConfigXml::getProp("gEnd", "end");
    }
}

TEST_F(AchievementDataTest, ReachingTheTargetCompletesSavesUnclampedAndShowsOneBannerEach) {
    data()->aoAchievementInit();
    // Loading alone must raise no banner, otherwise the counts below would be off.
    ASSERT_TRUE(banners().empty());
    data()->countPeopleServe(5);  // completes 11 (target 1) only
    const Achievement* a = data()->findAchievement(11);
    EXPECT_EQ(a->status, 1);
    EXPECT_EQ(a->listOrder, 1);
    // Live counting keeps the surplus: 5 stands against a target of 1, in memory and in the save.
    // Only the next load cuts progress back to the target.
    EXPECT_EQ(a->progress, 5);
    EXPECT_EQ(storedProgress(11), 5);
    EXPECT_EQ(storedStatus(11), 1);
    EXPECT_EQ(data()->findAchievement(12)->status, 0);
    auto shown = banners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getNewState(), NEW_STATE_ACHIEVEMENT);
    EXPECT_EQ(shown[0]->getLocalZOrder(), 1000);
    EXPECT_EQ(played("sound/cjtcts.mp3"), 1);

    // A completed achievement counts no further and shows nothing more.
    data()->countPeopleServe(3);
    // The same event still reaches the open achievements. Number 11 is completed and stays at 5,
    // while 12 goes from 5 to 8, far below its target of 800.
    EXPECT_EQ(data()->findAchievement(11)->progress, 5);
    EXPECT_EQ(data()->findAchievement(12)->progress, 8);
    EXPECT_EQ(banners().size(), 1u);

    // One event completing several achievements raises one banner each.
    data()->countStudy(3);  // 1 (target 1) and 2 (target 3)
    // One banner from the guests served plus two from this call make three. Achievement 3 also
    // receives the 3 but needs 15, so it adds none.
    EXPECT_EQ(banners().size(), 3u);
    EXPECT_EQ(played("sound/cjtcts.mp3"), 3);
    EXPECT_TRUE(data()->achievementRedPoint());
}

TEST_F(AchievementDataTest, IgnoredCountsChangeNothing) {
    struct Case {
        const char* name;
        int id, amount;
    };
    const Case cases[] = {{"id 0", 0, 5}, {"zero amount", 12, 0}, {"negative amount", 12, -4}, {"unknown id", 105, 3}};
    data()->aoAchievementInit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With false as the last argument the amount is added to the progress. The negative case
        // would leave -4 if it were let through, and touchedIds would report it as nonzero.
        data()->achievementCount(c.id, c.amount, false);
        EXPECT_TRUE(touchedIds().empty());
    }
    // Before the list is loaded nothing is found.
    AchievementData::reset();
    // The event must not write to the save either when its achievement is missing from the list,
    // or progress would appear there with no matching record.
    data()->countPeopleServe(1);
    EXPECT_TRUE(data()->getAchievementList().empty());
    EXPECT_EQ(storedProgress(11), 0);
    EXPECT_TRUE(banners().empty());
}

TEST_F(AchievementDataTest, ReplaceModeSetsTheProgressAndCanLowerIt) {
    data()->aoAchievementInit();
    data()->countLevel(8);
    EXPECT_EQ(data()->findAchievement(53)->progress, 8);
    // Adding would give 8 + 5 = 13, past the target of 10, and complete the achievement. Replacing
    // gives 5 and leaves it open.
    data()->countLevel(5);
    EXPECT_EQ(data()->findAchievement(53)->progress, 5);
    EXPECT_EQ(storedProgress(53), 5);
    data()->countLevel(12);  // 53 (target 10) completes, 72 (target 15) stays open
    EXPECT_EQ(data()->findAchievement(53)->status, 1);
    EXPECT_EQ(data()->findAchievement(72)->progress, 12);
}

TEST_F(AchievementDataTest, ShiftWithNoGuestServedCountsTowardAchievement88) {
    data()->aoAchievementInit();
    // The shift's end reports 88 when its unhappy guests equal its served
    // guests, also when both are 0.
    for (int shift = 1; shift <= 10; ++shift) data()->achievementCount(88, 1, false);
    // The tenth call brings the progress to the target of 10. The test reports to the counter
    // directly and runs no shift, so it covers only the counting side.
    EXPECT_EQ(data()->findAchievement(88)->status, 1);
    EXPECT_EQ(storedStatus(88), 1);
    EXPECT_EQ(banners().size(), 1u);
}

TEST_F(AchievementDataTest, SortingIsStableByListOrderAndTheNextLoadRegroups) {
    store("gAchievementType", "achievementType_%d", 20, 2);
    data()->aoAchievementInit();
    data()->countPeopleLose(3);  // 61 under way: listOrder 3, with the untouched
    data()->countDrinkSever(1);  // 69, 70, 71 under way
    data()->countPeopleServe(1);  // 11 completed: listOrder 1; 12.. under way
    Achievement* claimed = data()->findAchievement(11);
    // Status and group are changed in memory only, so the save still has 11 as completed. That is
    // why the claim is stored separately before the reload further down.
    claimed->status = 2;  // as the achievement screen claims it
    claimed->listOrder = 2;
    data()->countCashUse(100);  // 30 and 31 complete
    data()->sortByListOrder();
    const auto& list = data()->getAchievementList();
    // Ids 30 and 31 were completed just now and are in group 1. Number 11 is alone in group 2,
    // because achievements that got under way in this session keep the group 3 they were loaded
    // with.
    EXPECT_EQ(list[0].id, 30);
    EXPECT_EQ(list[1].id, 31);
    EXPECT_EQ(list[2].id, 11);
    // Writing i + 1 < size() instead of i < size() - 1 avoids the unsigned wrap-around an empty
    // list would cause.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        EXPECT_LE(list[i].listOrder, list[i + 1].listOrder);
        if (list[i].listOrder == list[i + 1].listOrder) {
            // The load builds the list in id order, so a stable sort must leave ids ascending
            // within a group. An unstable sort could shuffle them.
            EXPECT_LT(list[i].id, list[i + 1].id);
        }
    }
    EXPECT_EQ(list.back().id, 20);  // loaded claimed: last

    // The claim is saved by the screen; the next load puts it at the end.
    store("gAchievementType", "achievementType_%d", 11, 2);
    data()->aoAchievementInit();
    data()->sortByListOrder();
    const auto& reloaded = data()->getAchievementList();
    EXPECT_EQ(reloaded[0].id, 30);
    EXPECT_EQ(reloaded[1].id, 31);
    EXPECT_EQ(reloaded[2].listOrder, 2);  // under way come next
    // Claimed in this session or earlier makes no difference after a load: 11 and 20 are both in
    // group 4, again in id order.
    EXPECT_EQ(reloaded[reloaded.size() - 2].id, 11);
    EXPECT_EQ(reloaded.back().id, 20);
}

}  // namespace
