// The encyclopedia catalogue lists and the pre-shift lottery drawn from them.

#include <cstdlib>
#include <map>

#include "GameSceneFixture.h"

namespace {

using kelbotest::GameSceneTest;

class EncyclopediaTest : public GameSceneTest {
protected:
    // Copies the three lists into one vector, kinds 0, 1 and 2 in turn. The result is a snapshot,
    // so call this after initAoEncyclopedia(): the found flags it holds are those of that moment.
    std::vector<Encyclopedia> allEntries() {
        std::vector<Encyclopedia> all;
        for (int kind = 0; kind < 3; ++kind)
            for (const auto& e : EncyclopediaTableView::listOfKind(kind)) all.push_back(e);
        return all;
    }
};

TEST_F(EncyclopediaTest, ListsHoldEveryEntryInIdOrder) {
    EncyclopediaTableView::initAoEncyclopedia();
    struct Case {
        const std::vector<Encyclopedia>& list;
        int first, count;
    };
    const Case cases[] = {{EncyclopediaTableView::aoCuisine, 101, 23},
                          {EncyclopediaTableView::aoMaterial, 201, 9},
                          {EncyclopediaTableView::aoTool, 301, 9}};
    for (const Case& c : cases) {
        // A wrong size ends the test here, before the loop below can index past the end of the
        // list.
        ASSERT_EQ(int(c.list.size()), c.count);
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(c.list[i].id, c.first + i);
    }
    // Sums available entries alone, since the loop skips the others before the addition. The
    // total, 80, is the numerator of the find rate in the lottery test below.
    int weights = 0;
    for (const auto& e : allEntries()) {
        SCOPED_TRACE(e.id);
        EXPECT_FALSE(e.found);
        if (!e.available) {
            EXPECT_TRUE(e.name.empty());
            continue;
        }
        EXPECT_FALSE(e.name.empty());
        EXPECT_EQ(e.firstStage, 2);
        EXPECT_EQ(e.lastStage, 999);
        EXPECT_GT(e.coinBonus, 0);
        weights += e.weight;
    }
    EXPECT_EQ(weights, 80);
    // Row 305 of the catalogue: the rarest tool.
    const Encyclopedia& tool = EncyclopediaTableView::aoTool[4];
    EXPECT_EQ(tool.stars, 5);
    EXPECT_EQ(tool.coinBonus, 100);
    EXPECT_EQ(tool.heartBonus, 10);
    EXPECT_EQ(tool.weight, 1);
}

TEST_F(EncyclopediaTest, FoundComesFromTheSaveAndNeverMarksAnUnavailableEntry) {
    // The keys are written before the lists are built, because the found flags are taken from the
    // save at that point. 106 is the unavailable one of the three.
    for (const char* key : {"encyclopedia_104", "encyclopedia_106", "encyclopedia_305"})
        ConfigXml::setProp("gEncyclopedia", key, "1", false);
    EncyclopediaTableView::initAoEncyclopedia();
    std::map<int, bool> found;
    for (const auto& e : allEntries()) found[e.id] = e.found;
    EXPECT_TRUE(found[104]);
    EXPECT_TRUE(found[305]);
    EXPECT_FALSE(found[106]);  // discovered but not available: stays locked
    // The control case: no key was written for 101.
    EXPECT_FALSE(found[101]);
    // Rebuilding replaces the lists rather than adding to them.
    EncyclopediaTableView::initAoEncyclopedia();
    EXPECT_EQ(EncyclopediaTableView::aoCuisine.size(), 23u);
}

TEST_F(EncyclopediaTest, LotteryFindsNothingBeforeStage2AndAbout80In101From2On) {
    EncyclopediaTableView::initAoEncyclopedia();
    const auto entries = allEntries();
    std::srand(7);
    // Stage 1 lies just below the firstStage of 2 that the available entries share, so each draw
    // returns the "nothing" entry, whose id is 0.
    for (int i = 0; i < 500; ++i) EXPECT_EQ(EncyclopediaTableView::drawLuckyFind(entries, 1).id, 0);

    struct Case {
        int stage;
    };
    // Both ends of the stage range count as inside it, so 2 and 999 must give the same odds.
    for (const Case c : {Case{2}, Case{999}}) {
        std::srand(11);
        int finds = 0;
        std::map<int, int> byId;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) {
            const Encyclopedia e = EncyclopediaTableView::drawLuckyFind(entries, c.stage);
            if (e.id == 0) continue;
            ++finds;
            ++byId[e.id];
            EXPECT_TRUE(e.available);
        }
        // 80 / 101 is about 0.792, or some 15840 finds in 20000 draws. The tolerance of 0.015
        // allows about 300 draws either way.
        EXPECT_NEAR(double(finds) / draws, 80.0 / 101, 0.015) << c.stage;
        // The commonest entries (weight 8) come up about 8 times as often as 305 (weight 1).
        EXPECT_GT(byId[104], 4 * byId[305]);
    }
    EXPECT_EQ(EncyclopediaTableView::drawLuckyFind(entries, 1000).id, 0);  // past lastStage
}

// One entry of weight 150 overfills the lottery, so no empty slot is left to draw. Stage 3 sits
// inside the entry's range of 1 to 5, which keeps the stage check out of the result.
TEST_F(EncyclopediaTest, LotteryOfMoreThan100SlotsAlwaysFinds) {
    Encyclopedia heavy;
    heavy.id = 201;
    heavy.available = true;
    heavy.weight = 150;
    heavy.firstStage = 1;
    heavy.lastStage = 5;
    std::srand(3);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(EncyclopediaTableView::drawLuckyFind({heavy}, 3).id, 201);
}

}  // namespace
