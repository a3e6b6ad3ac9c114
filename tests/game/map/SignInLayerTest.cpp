// The daily sign-in: which box a claim pays across days and months, the
// calendar's length, and the screen after today's claim.

#include <gtest/gtest.h>

#include "map/SignInLayer.h"
#include "tests/game/map/MapFixture.h"
#include "ui/ActionUtil.h"
#include "ui/EffectUtil.h"

using namespace engine;

namespace {

// Years count from 1900 as in std::tm, so 126 is 2026 and 128 is 2028. 126 leaves 2 when divided
// by four and gives February 28 days; 128 and 100 divide evenly and give 29.
TEST(SignInCalendar, MonthLengthsWithFebruaryOfYearsDivisibleByFour) {
    struct Case {
        int month, yearsSince1900, days;
    };
    const Case cases[] = {{1, 126, 31}, {2, 126, 28}, {2, 128, 29}, {2, 100, 29}, {4, 126, 30},
                          {6, 127, 30}, {7, 127, 31}, {9, 126, 30}, {11, 126, 30}, {12, 126, 31}};
    for (const Case& c : cases)
        EXPECT_EQ(SignInLayer::daysInMonth(c.month, c.yearsSince1900), c.days) << c.month << "/" << c.yearsSince1900;
}

// A date number is tm_year, then the month from 1 and the day with two digits each: 126 * 10000 +
// 12 * 100 + 20 = 1261220. tm_mon counts from 0, hence 11 for December. The padding keeps the
// month in the same digits, where monthOfDate finds it.
TEST(SignInCalendar, DateNumbersAreYearMonthDayDigits) {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 20;
    EXPECT_EQ(SignInLayer::dateNumber(t), 1261220);
    t.tm_mon = 0;
    t.tm_mday = 5;
    EXPECT_EQ(SignInLayer::dateNumber(t), 1260105);
    EXPECT_EQ(SignInLayer::monthOfDate(1261220), 12);
    EXPECT_EQ(SignInLayer::monthOfDate(1270105), 1);
}

// Normal boxes start at 2 and gain 1 with each week, so box 8 pays 3 and box 30 pays 6. Every
// seventh box pays 10, 15, 20, 25 in turn. The last day overrides both rules: box 28 pays 25 in a
// 31-day month but 35 in a 28-day one.
TEST(SignInCalendar, BoxesPayByClaimCountWithTheLastDayPayingMost) {
    struct Case {
        int box, days, pays;
        SignInLayer::BoxKind kind;
    };
    const Case cases[] = {
        {1, 31, 2, SignInLayer::kNormalBox},   {6, 31, 2, SignInLayer::kNormalBox},
        {7, 31, 10, SignInLayer::kWeekBox},    {8, 31, 3, SignInLayer::kNormalBox},
        {14, 31, 15, SignInLayer::kWeekBox},   {21, 31, 20, SignInLayer::kWeekBox},
        {28, 31, 25, SignInLayer::kWeekBox},   {28, 28, 35, SignInLayer::kLastDayBox},
        {29, 29, 35, SignInLayer::kLastDayBox}, {30, 30, 35, SignInLayer::kLastDayBox},
        {30, 31, 6, SignInLayer::kNormalBox},  {31, 31, 35, SignInLayer::kLastDayBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " of " << c.days);
        EXPECT_EQ(SignInLayer::boxAward(c.box, c.days), c.pays);
        EXPECT_EQ(SignInLayer::boxKind(c.box, c.days), c.kind);
    }
}

// A due claim takes box dayCount + 1 if the last claim fell in the same month and the month has
// that box; otherwise it takes box 1. When nothing is due the box is dayCount itself, which may be
// 0.
TEST(SignInCalendar, CurrentBoxCountsClaimsOfTheSameMonth) {
    struct Case {
        bool due;
        int lastDate, dayCount, today, days, box;
    };
    const Case cases[] = {
        {true, 1261219, 0, 1261220, 31, 1},   // first start: yesterday stored, nothing claimed
        {true, 1261219, 6, 1261220, 31, 7},   // the 7th claim
        {true, 1261231, 20, 1270105, 31, 1},  // a new month starts again at box 1
        {true, 1261129, 30, 1261130, 30, 1},  // past the month's end wraps
        {false, 1261220, 3, 1261220, 31, 3},  // already claimed today
        {false, 1261220, 0, 1261220, 31, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SignInLayer::currentBoxFor(c.due, c.lastDate, c.dayCount, c.today, c.days), c.box)
            << c.lastDate << " " << c.dayCount << " " << c.today;
}

// Fixture for the whole sign-in screen. Call at and lastClaim before open, because the claim state
// is worked out from the clock and the save as the screen opens.
class SignInScreen : public kelbotest::MapFixture {
protected:
    // Noon leaves hours on both sides of midnight, so the few seconds a test steps through cannot
    // change the date.
    void at(int year, int month, int day) { Clock::useVirtual(kelbotest::localNoon(year, month, day)); }
    // Writes the last claim straight into the save, with the date as a date number such as 1261219
    // for 19 December 2026.
    void lastClaim(int date, int count) {
        ConfigXml::setProp("gDate", "date", std::to_string(date).c_str(), false);
        ConfigXml::setProp("gDate", "dayCount", std::to_string(count).c_str(), false);
    }
    // siginRedPoint has to run before the layer is created: it settles whether a claim is due on
    // the day now set. The tag 70008 lets a test ask the scene whether the layer is still there.
    SignInLayer* open() {
        SignInLayer::siginRedPoint();
        auto layer = SignInLayer::create();
        scene()->addChild(layer, 30, 70008);
        layer_ = layer;
        step();
        return layer;
    }
    // Keeps the layer alive after it leaves the scene, so the raw pointer from open stays valid
    // through the test.
    RefPtr<SignInLayer> layer_;
};

// The first five values are the input, today's date and the saved claim; the last three are the
// expected box, its pay and the length of the month.
struct ClaimCase {
    int year, month, day;
    int lastDate, dayCount;
    int box, pays, days;
};

class SignInClaims : public SignInScreen, public ::testing::WithParamInterface<ClaimCase> {};

// With 6 earlier claims in December the claim takes box 7: cash goes from 100 to 110 and the saved
// count from 6 to 7.
TEST_P(SignInClaims, TheRewardIsCollectedASecondAfterOpening) {
    const ClaimCase c = GetParam();
    at(c.year, c.month, c.day);
    lastClaim(c.lastDate, c.dayCount);
    GameData* g = GameData::getInstance();
    g->cash = 100;
    SignInLayer* s = open();
    EXPECT_TRUE(SignInLayer::canSignIn);
    EXPECT_EQ(s->getDays(), c.days);
    EXPECT_EQ(s->getBoxes().size(), size_t(c.days));
    EXPECT_EQ(s->getCurrentBox(), c.box);
    // Closing is barred until the claim has been paid and saved; the same menu is enabled again
    // further down.
    EXPECT_FALSE(s->getCloseMenu()->isEnabled());
    // The two waits bracket the payment: nothing yet at 0.9 seconds, all of it by 1.9.
    stepSeconds(0.9);
    EXPECT_EQ(g->cash, 100);
    stepSeconds(1.0);
    EXPECT_EQ(g->cash, 100 + c.pays);
    EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), 100 + c.pays);
    EXPECT_EQ(ConfigXml::getProp("gDate", "date"), SignInLayer::nowDate);
    EXPECT_EQ(ConfigXml::getProp("gDate", "dayCount"), c.box);
    EXPECT_FALSE(SignInLayer::canSignIn);
    EXPECT_TRUE(s->getCloseMenu()->isEnabled());
    EXPECT_TRUE(played("sound/cjtcts.mp3"));
    EXPECT_TRUE(played("sound/shou_yin.mp3"));
    // The same day nothing more is due.
    EXPECT_FALSE(SignInLayer::siginRedPoint());
}

// The last claim is the day before in every case but the January one. In the final case box 28 is
// both a seventh box and the last day, and pays 35, not 25.
INSTANTIATE_TEST_SUITE_P(
    Days, SignInClaims,
    ::testing::Values(ClaimCase{2026, 12, 20, 1261219, 0, 1, 2, 31},    // the first day
                      ClaimCase{2026, 12, 20, 1261219, 6, 7, 10, 31},   // the 7th claim
                      ClaimCase{2026, 11, 30, 1261129, 29, 30, 35, 30},  // last day of a 30-day month
                      ClaimCase{2026, 12, 30, 1261229, 29, 30, 6, 31},   // box 30 in a 31-day month
                      ClaimCase{2027, 1, 5, 1261231, 20, 1, 2, 31},      // a new month
                      ClaimCase{2028, 2, 10, 1280209, 8, 9, 3, 29},      // leap February
                      ClaimCase{2027, 2, 28, 1270227, 27, 28, 35, 28}));

TEST_F(SignInScreen, TheCashFliesWithSparklesOverThePanelsAndLeavesNothing) {
    at(2026, 12, 20);
    lastClaim(1261219, 0);
    GameData* g = GameData::getInstance();
    g->cash = 100;
    SignInLayer* s = open();
    stepSeconds(1.35);  // the tick has landed, the cash is on its way
    EXPECT_EQ(g->cash, 100);
    int sparkles = 0;
    for (const auto& child : s->getChildren())
        if (EffectUtil::isEffect(child.get())) {
            // The sparkles must be ordered above the bottom layer, or the panel could cover them.
            EXPECT_GT(child->getLocalZOrder(), s->getBottomLayer()->getLocalZOrder());
            ++sparkles;
        }
    EXPECT_GT(sparkles, 0);
    // Waiting as long as the longest effect lasts lets each one end, so any still counted
    // afterwards was left behind.
    stepSeconds(EffectUtil::kLongestEffect);
    EXPECT_EQ(g->cash, 102);  // paid when the cash arrived, as before
    EXPECT_EQ(EffectUtil::countEffects(s), 0);
}

TEST_F(SignInScreen, AfterTodaysClaimTheBoxesAreTickedAndCloseIsEnabled) {
    at(2026, 12, 20);
    // The saved date is today, so no claim is due and the 3 counts the boxes already claimed.
    lastClaim(1261220, 3);
    GameData* g = GameData::getInstance();
    g->cash = 50;
    SignInLayer* s = open();
    EXPECT_FALSE(SignInLayer::canSignIn);
    EXPECT_EQ(s->getCurrentBox(), 3);
    EXPECT_TRUE(s->getCloseMenu()->isEnabled());
    int ticks = 0;
    for (const auto& box : s->getBoxes())
        for (const auto& c : box->getChildren()) {
            auto* sp = dynamic_cast<Sprite*>(c.get());
            if (sp && sp->getResourceName() == "signIn_tick.png") {
                EXPECT_EQ(sp->getOpacity(), 255);
                ++ticks;
            }
        }
    EXPECT_EQ(ticks, 3);
    // Longer than a due claim takes to pay, so unchanged cash shows that none was started.
    stepSeconds(2.0);
    EXPECT_EQ(g->cash, 50);
    EXPECT_FALSE(played("sound/cjtcts.mp3"));
    s->menuCallback(s->getCloseMenu());
    stepSeconds(ActionUtil::iOutOrInTime + 0.05);  // the exit runs first
    // The fixture still holds the layer, so its removal is checked through the scene and not
    // through the pointer.
    EXPECT_EQ(scene()->getChildByTag(70008), nullptr);
    EXPECT_EQ(g->topLayerId, 70000);
}

// One more than 2147483647 does not fit in an int. The claim falls back to box 1, pays 2 on top of
// 10 and saves a count of 1, so the next claim starts from a sound value.
TEST_F(SignInScreen, ClaimCountNearIntMaxInTheSaveStartsTheMonthAgain) {
    at(2026, 12, 20);
    lastClaim(1261219, 2147483647);  // one more claim overflowed
    GameData::getInstance()->cash = 10;
    SignInLayer* s = open();
    EXPECT_EQ(s->getCurrentBox(), 1);
    stepSeconds(2.0);
    EXPECT_EQ(GameData::getInstance()->cash, 12);
    EXPECT_EQ(ConfigXml::getProp("gDate", "dayCount"), 1);
}

// No screen is opened: siginRedPoint alone sees the new day, clears the count of 7 in the save and
// in the game data, and stores today as the date the count belongs to.
TEST_F(SignInScreen, ANewDayResetsTheVideoCount) {
    at(2026, 12, 20);
    lastClaim(1261219, 0);
    ConfigXml::setProp("gDate", "dateAdCount", "7", false);
    EXPECT_TRUE(SignInLayer::siginRedPoint());
    EXPECT_EQ(GameData::getInstance()->videosToday, 0);
    EXPECT_EQ(ConfigXml::getProp("gDate", "dateAdCount"), 0);
    EXPECT_EQ(ConfigXml::getProp("gDate", "dateAdDate"), 1261220);
}

TEST_F(SignInScreen, BoxesRunInRowsAcrossThePanel) {
    at(2026, 12, 20);
    lastClaim(1261219, 0);
    SignInLayer* s = open();
    const auto& boxes = s->getBoxes();
    ASSERT_EQ(boxes.size(), 31u);
    float left = 1e9f, right = -1e9f;
    int rows = 1;
    for (size_t i = 1; i < boxes.size(); ++i) {
        // A drop in y of more than 1 marks a new row, and the margin absorbs rounding. A new row
        // must begin to the left of where the last one ended; within a row x must rise.
        if (boxes[i]->getPositionY() < boxes[i - 1]->getPositionY() - 1) {
            ++rows;
            EXPECT_LT(boxes[i]->getPositionX(), boxes[i - 1]->getPositionX());
        } else {
            EXPECT_FLOAT_EQ(boxes[i]->getPositionY(), boxes[i - 1]->getPositionY());
            EXPECT_GT(boxes[i]->getPositionX(), boxes[i - 1]->getPositionX());
        }
        left = std::min(left, boxes[i]->getBoundingBox().getMinX());
        right = std::max(right, boxes[i]->getBoundingBox().getMaxX());
    }
    // 31 boxes in 4 to 7 rows average about 8 down to 4 in a row.
    EXPECT_GE(rows, 4);
    EXPECT_LE(rows, 7);
    EXPECT_GT(left, 0);
    EXPECT_LT(right, Director::getInstance()->getVisibleSize().width);
}

}  // namespace
