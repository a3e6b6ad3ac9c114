// The shift scene on the headless director: layout, cooking, serving,
// clock, stars, the heart meter and snacks, driven by taps and time.

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "core/ContentTables.h"
#include "ShiftFixture.h"

using namespace kelbotest;

namespace {

// Opens shifts at chosen stages and checks what taps and passing time do to the scene's guests,
// bubbles, bench and coin piles, to the shared GameData and to the values saved in ConfigXml.
// Kitchen levels are set before open, because the scene is built from them; startPlay then sets
// the shift going, and taps and steps follow. Where waiting would be slow or inexact, a test calls
// playTimeOver, waitingStep, createGuest or coinMaskMove itself. Tutorials hold the clock, so
// tests clear guidePause or a pending flag where one could step in.
int benchCount(InGameScene* s) { return int(s->tableItems.size()); }

// First stage (level, stage) whose dishes include `dish`.
std::pair<int, int> stageWithDish(int dish) {
    // The table stores dishes less 1000 and has three rows to a level: row 4 is level 4 / 3 + 1 =
    // 2, stage 4 % 3 + 1 = 2.
    for (int r = 0; r < ContentTables::kStageCount; ++r)
        for (int n : ContentTables::kLevelDishTable[r])
            if (n + 1000 == dish) return {r / 3 + 1, r % 3 + 1};
    // Level 0 means that no stage serves the dish; the caller asserts against it before opening a
    // shift.
    return {0, 0};
}

TEST_F(ShiftTest, ClockStartsAtThirtySecondsForTheFirstStageAndSeventyOtherwise) {
    struct Case {
        int level, stage;
        const char* first;
        int ticksToClose;
    };
    // The tick count is one more than the seconds shown, because the first tick leaves the text as
    // it is: 0:30 needs 31 ticks to reach 0:00, and 1:10 needs 71.
    for (Case c : {Case{1, 1, "0:30", 31}, Case{1, 3, "1:10", 71}, Case{7, 2, "1:10", 71}}) {
        SCOPED_TRACE(c.level * 10 + c.stage);
        InGameScene* s = open(c.level, c.stage);
        EXPECT_EQ(s->clockText(), c.first);
        // The first stage opens in its tutorial, which holds the clock; without this the ticks
        // would not count down.
        s->guidePause = false;
        s->playTimeOver(1);
        EXPECT_EQ(s->clockText(), c.first);
        for (int i = 1; i < c.ticksToClose; ++i) s->playTimeOver(1);
        EXPECT_EQ(s->clockText(), "0:00");
        EXPECT_TRUE(s->timeUp);
    }
}

// The design-space box of everything visible under `n`.
engine::Rect worldBox(engine::Node* n) {
    // The limits start inside out, so the first corner replaces all four. If nothing visible has a
    // size they stay that way, and x1 < x0 yields an empty rectangle.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    std::function<void(engine::Node*)> add = [&](engine::Node* m) {
        // A hidden node hides its children too, so the whole branch is left out.
        if (!m->isVisible()) return;
        const engine::Size cs = m->getContentSize();
        // A node without a size adds no corners of its own, but its children are still visited.
        if (cs.width > 0 && cs.height > 0)
            for (engine::Vec2 c : {engine::Vec2(0, 0), engine::Vec2(cs.width, 0), engine::Vec2(0, cs.height),
                                   engine::Vec2(cs.width, cs.height)}) {
                // World coordinates take in the position and scale of every parent, which makes
                // boxes from different branches comparable.
                engine::Vec2 w = m->convertToWorldSpace(c);
                x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
            }
        for (const auto& child : m->getChildren()) add(child.get());
    };
    add(n);
    return x1 < x0 ? engine::Rect() : engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

TEST_F(ShiftTest, TopBarPiecesDoNotOverlapOnAnyScreenShape) {
    // Pieces the player reads as one thing may lie on each other (the coin
    // on its groove, the tick beside its number); different things must not.
    const std::map<std::string, std::string> thing = {
        {"heart meter", "heart meter"},
        {"heart count", "hearts"},
        {"heart goal", "hearts"},
        {"guest icon", "guest icon"},
        {"guest count", "guests"},
        {"guest goal", "guests"},
        {"coin box", "coins"},
        {"coin groove", "coins"},
        {"coins", "coins"},
        {"coin goal", "coins"},
        {"level caption", "level"},
        {"level", "level"},
        {"time caption", "time"},
        {"clock", "clock"},
        {"coin bar", "coin bar"},
        {"pause", "pause"},
    };
    struct Screen {
        float w, h;
    };
    for (Screen screen : {Screen{640, 1385}, Screen{720, 1280}, Screen{1080, 2400}, Screen{1536, 2048}})
        for (int stage : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(int(screen.w)) + "x" + std::to_string(int(screen.h)) + " stage " +
                         std::to_string(stage));
            view_->setFrameSize(screen.w, screen.h);
            // The design height stays 1385 and the visible width follows the frame's shape:
            // 720x1280 gives about 779 units, 1080x2400 about 623. The narrow screens are
            // therefore the hard ones for the layout.
            view_->setDesignResolutionSize(640, 1385, engine::ResolutionPolicy::FIXED_HEIGHT);
            // Screens more than twice as high as wide get 50: 2400 / 1080 is about 2.2, 1280 / 720
            // about 1.8. It is set before open so that the scene is laid out with it.
            GameData::getInstance()->aspectFactor = screen.h / screen.w > 2 ? 50 : 0;
            InGameScene* s = open(12, stage);
            // The widest numbers a shift shows.
            s->heartsTotal = 150;
            s->guestsServed = 30;
            // Writes the two counts just set into their labels; the coin label and the clock are
            // overwritten directly instead.
            s->showCounters();
            s->coinLabel->setString("9999");
            auto* clock = dynamic_cast<engine::Label*>(s->getChildByTag(InGameScene::kClockLabelTag));
            ASSERT_NE(clock, nullptr);
            clock->setString("0:00");

            auto parts = s->topBarParts();
            std::set<std::string> named;
            for (const auto& [name, node] : parts) named.insert(name);
            for (const auto& [name, group] : thing) {
                // The heart and guest goals depend on the stage and are checked separately below;
                // every other piece, the coin goal included, has to be there at each stage.
                if (name.find("goal") == std::string::npos || name == "coin goal") {
                    EXPECT_TRUE(named.count(name)) << "no " << name;
                }
            }
            // Only stage 2 shows a goal for hearts and only stage 3 one for guests.
            EXPECT_EQ(named.count("heart goal"), stage == 2 ? 1u : 0u);
            EXPECT_EQ(named.count("guest goal"), stage == 3 ? 1u : 0u);

            // Their pictures are drawn at the size these screens give them:
            // shrunk, they would be blurred and hard to read.
            std::map<std::string, engine::Node*> byName(parts.begin(), parts.end());
            for (const char* piece : {"heart meter", "coin bar", "pause"}) {
                ASSERT_TRUE(byName.count(piece)) << "no " << piece;
                EXPECT_FLOAT_EQ(byName[piece]->getScale(), 1.0f) << piece << " is shrunk";
            }

            // The visible area need not begin at zero, so both side limits are counted from its
            // origin.
            const engine::Vec2 vo = engine::Director::getInstance()->getVisibleOrigin();
            const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
            ASSERT_NE(s->topBarPicture(), nullptr);
            const engine::Rect bar = worldBox(s->topBarPicture());
            for (size_t i = 0; i < parts.size(); ++i) {
                const engine::Rect a = worldBox(parts[i].second);
                EXPECT_GT(a.size.width, 0) << parts[i].first;
                // On the bar's wood, not hanging below it over the dining room.
                EXPECT_GE(a.getMinY(), bar.getMinY())
                    << parts[i].first << " hangs below the top bar [" << a.getMinY() << " under " << bar.getMinY() << "]";
                EXPECT_GE(a.getMinX(), vo.x) << parts[i].first << " sticks out on the left";
                EXPECT_LE(a.getMaxX(), vo.x + vs.width) << parts[i].first << " sticks out on the right";
                EXPECT_LE(a.getMinY(), vo.y + vs.height) << parts[i].first << " is above the screen";
                for (size_t j = i + 1; j < parts.size(); ++j) {
                    // The lookup throws for a name missing from the table, so a new piece of the
                    // top bar needs an entry there, with the group it may overlap.
                    if (thing.at(parts[i].first) == thing.at(parts[j].first)) continue;
                    const engine::Rect b = worldBox(parts[j].second);
                    EXPECT_FALSE(overlap(a, b))
                        << parts[i].first << " [" << a.getMinX() << ".." << a.getMaxX() << " x " << a.getMinY() << ".."
                        << a.getMaxY() << "] lies over " << parts[j].first << " [" << b.getMinX() << ".." << b.getMaxX()
                        << " x " << b.getMinY() << ".." << b.getMaxY() << "]";
                }
            }
        }
}

TEST_F(ShiftTest, OrderBubblesOfNeighbouringSeatsNeverCoverEachOtherOrLeaveTheScreen) {
    struct Screen {
        float w, h;
    };
    struct Case {
        int level, stage, cat;  // cat: level of the lucky cat, which moves the seats right
    };
    for (Screen screen : {Screen{540, 1168}, Screen{720, 1280}, Screen{1080, 2400}, Screen{1536, 2048}})
        for (Case c : {Case{12, 1, 0}, Case{600, 3, 0}, Case{600, 3, 3}}) {
            SCOPED_TRACE(std::to_string(int(screen.w)) + "x" + std::to_string(int(screen.h)) + " level " +
                         std::to_string(c.level) + "-" + std::to_string(c.stage) + " cat " + std::to_string(c.cat));
            view_->setFrameSize(screen.w, screen.h);
            view_->setDesignResolutionSize(640, 1385, engine::ResolutionPolicy::FIXED_HEIGHT);
            GameData::getInstance()->aspectFactor = screen.h / screen.w > 2 ? 50 : 0;
            // Level 0 is a kitchen without the cat, so the third case differs from the second only
            // by the shift of the seats.
            setKitchen(4, c.cat);
            InGameScene* s = open(c.level, c.stage);
            s->guidePause = false;
            // Guests are made directly, so all four seats are filled at once and no bubble has
            // time to leave before it is measured.
            for (int i = 0; i < 4; ++i) s->createGuest(0);
            ASSERT_EQ(s->orderBoxes.size(), 4u);
            std::vector<engine::Rect> boxes;
            for (const auto& b : s->orderBoxes) boxes.push_back(worldBox(b.get()));
            // Sorting by the left edge makes neighbours in the list neighbours on the screen,
            // whatever order the guests took their seats in.
            std::sort(boxes.begin(), boxes.end(),
                      [](const engine::Rect& a, const engine::Rect& b) { return a.getMinX() < b.getMinX(); });
            const engine::Vec2 vo = engine::Director::getInstance()->getVisibleOrigin();
            const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
            EXPECT_GE(boxes.front().getMinX(), vo.x);
            EXPECT_LE(boxes.back().getMaxX(), vo.x + vs.width) << "the last bubble runs off the screen";
            for (size_t i = 0; i + 1 < boxes.size(); ++i)
                EXPECT_LE(boxes[i].getMaxX(), boxes[i + 1].getMinX())
                    << "bubble " << i << " [" << boxes[i].getMinX() << ".." << boxes[i].getMaxX()
                    << "] lies over the next [" << boxes[i + 1].getMinX() << ".." << boxes[i + 1].getMaxX() << "]";
            // Where there is room the bubbles keep their full size.
            if (vs.width >= 760 && c.cat == 0) {
                // Of the four screens, 720x1280 and 1536x2048 are wide enough, at about 779 and
                // 1039 units. The other two are near 640 and 623, where smaller bubbles are
                // allowed.
                for (const auto& b : s->orderBoxes) EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
            }
        }
}

TEST_F(ShiftTest, NewBadgesLeaveMostOfTheArtTheyMarkInSight) {
    // A save that has reached no stage yet: every ingredient of a late stage is new.
    open(600, 3);
    // Counted so that the test cannot pass by finding no badge at all; the loop skips buttons
    // without one.
    int badges = 0;
    for (const auto& b : InGameScene::mFoodBtnList) {
        if (!b->getNewBadge()) continue;
        ++badges;
        // This box is in the coordinates of the item's parent, so only its size is used; the
        // height comparison below converts the centre to world space first.
        const engine::Rect art = b->getMenuItem()->getBoundingBox();
        const engine::Rect badge = worldBox(b->getNewBadge());
        SCOPED_TRACE(b->getTag());
        // The limit is by area: a badge half as wide and half as high as the picture just reaches
        // it.
        EXPECT_LE(badge.size.width * badge.size.height, 0.25f * art.size.width * art.size.height);
        // In the picture's upper half, reaching past its top edge at most by half the badge.
        const engine::Vec2 artCentre =
            b->getMenuItem()->getParent()->convertToWorldSpace(b->getMenuItem()->getPosition());
        EXPECT_GT(badge.getMidY(), artCentre.y);
    }
    EXPECT_GE(badges, 10);
    // In a bubble the badge sits in the corner, clear of the middle where the dish is.
    GameData::getInstance()->dishStudyStates = {New{1001, 4}};
    // The bubble is built alone, without a guest or a scene; the study state set above is what
    // makes its dish new.
    engine::RefPtr<GuestMessageBox> box = GuestMessageBox::create();
    box->createNoodle(1001);
    ASSERT_TRUE(box->showsNewBadge());
    const engine::Size bubble = box->getContentSize();
    engine::Rect inside;
    // The badge is recognised by its local z-order of 3. If no child had it, the rectangle would
    // stay empty and fail the check for the right half.
    for (const auto& child : box->getChildren())
        if (child->getLocalZOrder() == 3) inside = child->getBoundingBox();
    EXPECT_LE(inside.size.width * inside.size.height, 0.06f * bubble.width * bubble.height);
    EXPECT_GE(inside.getMinX(), bubble.width / 2);
    EXPECT_LE(inside.getMaxX(), bubble.width);
}

TEST_F(ShiftTest, OutOfRangeIngredientAndKitchenLevelsInTheSaveAreReadWithinTheirBounds) {
    // The list is indexed from ingredient 100, so 101 is entry 1 and 102 is entry 2. The first is
    // saved below the lowest level and the second far above the highest.
    ConfigXml::setProp("gIngredients", "ingredients_101", "-100", false);
    ConfigXml::setProp("gIngredients", "ingredients_102", "2147483647", false);
    setKitchen(6, 2147483647);  // the phone
    open(5, 1);
    GameData* gd = GameData::getInstance();
    // An ASSERT, because the entries read below would not exist in a shorter list.
    ASSERT_GE(gd->ingredientList.size(), 3u);
    // A negative level made the ingredient cheaper than its base price.
    EXPECT_EQ(gd->ingredientList[1].upgradeLevel, 0);
    EXPECT_FLOAT_EQ(gd->ingredientList[1].price, 8);
    // The highest level is 5, and the price rises with the level to 10 there.
    EXPECT_EQ(gd->ingredientList[2].upgradeLevel, 5);
    EXPECT_FLOAT_EQ(gd->ingredientList[2].price, 10);
    EXPECT_EQ(gd->phoneCapacity, 4);  // the phone at its top level
}

TEST_F(ShiftTest, FirstStageStartsTheTutorialWithEveryButtonDisabled) {
    InGameScene* s = open(1, 1);
    EXPECT_EQ(GameData::getInstance()->guideStep, 11);
    ASSERT_FALSE(s->buttonList.empty());
    for (auto& m : s->buttonList) EXPECT_FALSE(m->isEnabled()) << m->getTag();
    startPlay();
    // Long enough for the first guest to arrive, which happens although the tutorial is already
    // open.
    stepSeconds(1.2);
    ASSERT_EQ(s->guests.size(), 1u);
    EXPECT_EQ(s->guests[0]->getTag(), 2);  // the tutorial guest sits on seat 2
    EXPECT_EQ(s->guests[0]->getNeedType(), 1001);
    EXPECT_TRUE(s->guidePause);
    // The tutorial holds the clock and the guest's patience.
    stepSeconds(5);
    EXPECT_EQ(s->clockText(), "0:30");
    // 60 is full patience: five seconds have taken nothing off it.
    EXPECT_EQ(s->orderBoxes[0]->getWaitingTime(), 60);
}

// The hint needs both a star and a drink button to point at. With either missing guideStep must
// stay 0, since a step that waits for a button that is not there would hold the clock for good.
TEST_F(ShiftTest, DrinkTutorialWithoutADrinkButtonIsSkippedInsteadOfFreezingTheShift) {
    struct Case {
        const char* name;
        int station1, station2, totalStars;
        int step;         // guideStep once the first guest sits
        int drinkButton;  // the one button left enabled, 0 for none
    };
    // Button tags join station and level: 2011 is station 1 at level 1 and 2021 is station 2 at
    // level 1.
    const Case cases[] = {
        {"station 1", 1, 0, 1, 18, 2011},
        {"only station 2", 0, 1, 1, 18, 2021},
        {"no drink station", 0, 0, 1, 0, 0},
        {"no stars yet", 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setKitchen(1, c.station1);
        setKitchen(2, c.station2);
        GameData* gd = GameData::getInstance();
        gd->totalStars = c.totalStars;
        // The other tutorials are switched off, so a step or a pause seen here can come only from
        // the drink one.
        gd->phoneGuidePending = gd->rubbishGuidePending = gd->snackGuidePending = false;
        InGameScene* s = open(1, 2);
        startPlay();
        stepUntil([&] { return !s->guests.empty(); }, 3);
        ASSERT_EQ(s->guests.size(), 1u);
        EXPECT_EQ(gd->guideStep, c.step);
        EXPECT_EQ(s->guidePause, c.step != 0);
        if (c.drinkButton != 0) {
            EXPECT_EQ(s->guests[0]->getDrinkType(), c.drinkButton);
            for (auto& m : s->buttonList) EXPECT_EQ(m->isEnabled(), m->getTag() == c.drinkButton) << m->getTag();
            // The tutorial is holding the shift in these cases, so the checks for a running clock
            // below do not apply.
            continue;
        }
        // Skipped: the clock runs on and every button works.
        const std::string before = s->clockText();
        stepSeconds(3);
        EXPECT_NE(s->clockText(), before);
        EXPECT_EQ(s->guideLayer, nullptr);
        for (auto& m : s->buttonList) EXPECT_TRUE(m->isEnabled()) << m->getTag();
    }
}

TEST_F(ShiftTest, SnackTutorialOpensOnceAtTheFirstGuestWaitingDownTo36) {
    setKitchen(5, 1);
    GameData* gd = GameData::getInstance();
    gd->snackGuidePending = true;
    gd->phoneGuidePending = gd->rubbishGuidePending = false;
    InGameScene* s = open(5, 1);
    startPlay();
    stepUntil([&] { return !s->guests.empty(); }, 3);
    ASSERT_FALSE(s->guests.empty());
    // One second takes 37 to 36, where the tutorial opens; the extra 0.05 makes sure the tick has
    // happened.
    s->orderBoxes[0]->setWaitingTime(37);
    stepSeconds(1.05);
    ASSERT_EQ(gd->guideStep, 21);
    EXPECT_TRUE(s->guidePause);
    EXPECT_NE(s->guideLayer, nullptr);
    for (auto& m : s->buttonList) EXPECT_EQ(m->isEnabled(), m->getTag() == InGameScene::kSnackTag) << m->getTag();
    // This one tap ends the tutorial and also selects a snack, as an ordinary tap would.
    tapItem(InGameScene::kSnackTag);
    EXPECT_EQ(gd->guideStep, 0);
    EXPECT_FALSE(s->guidePause);
    EXPECT_FALSE(gd->snackGuidePending);
    // The finished tutorial is saved as well as cleared in memory, so a later start does not show
    // it again.
    EXPECT_EQ(ConfigXml::getProp("gGuid", "guid_snack"), 1);
    // Done once: waiting down to 36 again opens nothing.
    tapItem(InGameScene::kSnackTag);  // deselect the snack the tap selected
    s->orderBoxes.back()->setWaitingTime(37);
    stepSeconds(1.05);
    EXPECT_EQ(gd->guideStep, 0);
    EXPECT_FALSE(s->guidePause);
}

TEST_F(ShiftTest, FoodButtonsTakeTheirSlotsAndLocksMarkMissingStations) {
    setKitchen(1, 1);  // drink station 1 owned, 2 and 3 not, no snack shelf
    InGameScene* s = open(12, 1);
    GameData* gd = GameData::getInstance();
    ASSERT_FALSE(gd->levelIngredients.empty());
    // Base item, every ingredient and the one drink; each shows its stock.
    EXPECT_NE(s->foodButtonFor(100), nullptr);
    for (int id : gd->levelIngredients) ASSERT_NE(s->foodButtonFor(id), nullptr) << id;
    // The base item starts the shift with 12 pieces, an ordinary ingredient with 9.
    EXPECT_EQ(s->foodButtonFor(100)->getFontNum(), 12);
    EXPECT_EQ(s->foodButtonFor(gd->levelIngredients[0])->getFontNum(), 9);
    EXPECT_NE(s->foodButtonFor(2011), nullptr);
    // The slot's point is the foot of the button, so half the picture's height is added to reach
    // the place of the menu.
    EXPECT_EQ(s->foodButtonFor(2011)->getMenu()->getPosition(), Utils::getInstance()->setAbsolutePos(249, 639) +
                                                                    engine::Vec2(0, s->foodButtonFor(2011)->getMenuItem()->getContentSize().height / 2));
    int locks = 0;
    // Locks have no tag of their own here and are recognised by the name of their picture.
    for (auto& c : s->getChildren())
        if (auto* sp = dynamic_cast<engine::Sprite*>(c.get()))
            if (sp->getResourceName() == "gameLock.png") ++locks;
    EXPECT_EQ(locks, 3);  // slots 8, 9 and the snack shelf
    EXPECT_EQ(s->snackButton, nullptr);
}

class CookingTest : public ShiftTest {
protected:
    // Level 2 stage 1 serves dishes 1001 (base, 101, station 301) and 1002; play started.
    InGameScene* openKitchen() {
        // A test that needs another kitchen level sets it before calling this, because the
        // stations are built as the shift opens.
        InGameScene* s = open(2, 1);
        startPlay();
        stepSeconds(0.5);  // the plate is laid
        return s;
    }
};

TEST_F(CookingTest, TheSameItemsInAnyOrderMakeTheSameDish) {
    auto [level, stage] = stageWithDish(1004);
    ASSERT_GT(level, 0);
    // State 4 marks the dish as learned, so that its recipe can be cooked.
    ConfigXml::setProp("gStudyState", "studyState_1004", "4", false);
    struct Case {
        std::vector<int> taps;
        int dish;
    };
    // The count of each item matters and the order does not: a second 101 turns 1001 into 1004.
    // Two of 101 without the base item 100 match no recipe.
    const Case cases[] = {
        {{100, 101, 301}, 1001},
        {{101, 100, 301}, 1001},
        {{100, 101, 101, 301}, 1004},
        {{101, 100, 101, 301}, 1004},
        {{101, 101, 301}, FoodFinish::kFailedDish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dish);
        InGameScene* s = open(level, stage);
        // The stage is looked up by dish and may lack what the other rows need; skipping then ends
        // the whole test, not just this row.
        if (!s->foodButtonFor(101) || std::find(GameData::getInstance()->levelKitchenware.begin(),
                                                GameData::getInstance()->levelKitchenware.end(),
                                                301) == GameData::getInstance()->levelKitchenware.end())
            GTEST_SKIP() << "stage without 101 and 301";
        startPlay();
        stepSeconds(0.5);
        for (int id : c.taps) tapItem(id);
        // The dish exists as soon as the station is tapped, with its type already decided;
        // dishReady follows only when the station is done.
        ASSERT_NE(s->finishedDish, nullptr);
        EXPECT_EQ(s->finishedDish->getFinishType(), c.dish);
        // Longer than the three seconds of a station at its lowest level.
        stepSeconds(4);
        EXPECT_TRUE(s->dishReady);  // failed dishes too: only the rubbish bin takes them
    }
}

TEST_F(CookingTest, SeventhIngredientIsRefused) {
    InGameScene* s = openKitchen();
    // Six items fill the bench, even if they are all the same.
    for (int i = 0; i < 6; ++i) tapItem(100);
    EXPECT_EQ(benchCount(s), 6);
    size_t warnings = effectCount("sound/stagelimitationwarning.mp3");
    tapItem(100);
    EXPECT_EQ(benchCount(s), 6);
    // The refused tap takes nothing from the stock: 12 less the six items laid, not seven.
    EXPECT_EQ(s->foodButtonFor(100)->getFontNum(), 12 - 6);
    EXPECT_EQ(effectCount("sound/stagelimitationwarning.mp3"), warnings + 1);
}

TEST_F(CookingTest, StationTappedWhileAStationWorksDoesNothingNotEvenTheWarning) {
    // Level 3 stage 1 has stations 301 and 302.
    for (int second : {301, 302}) {
        SCOPED_TRACE(second);
        InGameScene* s = open(3, 1);
        startPlay();
        stepSeconds(0.5);
        // Makes sure that the second station exists, since a tap on a missing one would also
        // change nothing.
        ASSERT_NE(s->getChildByTag(second), nullptr);
        tapItem(100);
        tapItem(102);
        tapItem(301);
        ASSERT_NE(s->finishedDish, nullptr);
        // Comparing the pointer later shows that the dish was not replaced by another of the same
        // type.
        FoodFinish* first = s->finishedDish.get();
        const size_t warnings = effectCount("sound/stagelimitationwarning.mp3");
        const size_t rolls = effectCount("sound/juan_shou_si.mp3");
        tapItem(second);
        EXPECT_EQ(s->finishedDish.get(), first);
        // Station 301 stays the working one even when the tap was on 302.
        EXPECT_EQ(s->stationIndex, 1);
        EXPECT_EQ(effectCount("sound/stagelimitationwarning.mp3"), warnings);
        EXPECT_EQ(effectCount("sound/juan_shou_si.mp3"), rolls);
        // Nor while the finished dish lies on the bench.
        stepSeconds(4);
        ASSERT_TRUE(s->dishReady);
        tapItem(second);
        EXPECT_EQ(s->finishedDish.get(), first);
        EXPECT_EQ(effectCount("sound/stagelimitationwarning.mp3"), warnings);
    }
    // An empty bench is refused with the warning.
    InGameScene* t = openKitchen();
    // The counter runs on across shifts, so the check compares with the value just before the tap.
    size_t before = effectCount("sound/stagelimitationwarning.mp3");
    tapItem(301);
    EXPECT_EQ(t->finishedDish, nullptr);
    EXPECT_EQ(effectCount("sound/stagelimitationwarning.mp3"), before + 1);
}

TEST_F(CookingTest, StationWorksForItsTimeByLevel) {
    struct Case {
        int level;
        double seconds;
    };
    // Each level takes a second off. At level 2 the first check falls at 1.9 seconds and the
    // second at 2.4, on either side of the two seconds.
    for (Case c : {Case{1, 3.0}, Case{2, 2.0}, Case{3, 1.0}}) {
        SCOPED_TRACE(c.level);
        // Has to come before openKitchen, which builds the station with its level.
        setKitchen(7, c.level);
        InGameScene* s = openKitchen();
        tapItem(100);
        tapItem(101);
        tapItem(301);
        stepSeconds(c.seconds - 0.1);
        EXPECT_FALSE(s->dishReady);
        // The dish is already on the bench but fully transparent until the work is done.
        EXPECT_EQ(s->finishedDish->getOpacity(), 0);
        stepSeconds(0.5);
        EXPECT_TRUE(s->dishReady);
        EXPECT_EQ(s->finishedDish->getFinishType(), 1001);
    }
}

TEST_F(CookingTest, DishPriceAddsTheLevelFifth) {
    // The price depends on the level of the open shift: 12 / 5 in whole numbers adds 2 to the two
    // ingredients at 8 each, and the station 301 adds nothing.
    InGameScene* s = open(12, 1);
    engine::RefPtr<FoodFinish> f = FoodFinish::create();
    EXPECT_FLOAT_EQ(f->noodlePrice({100, 101, 301}), 18);  // 8 + 8 + 12 / 5
    (void)s;
}

TEST_F(CookingTest, RubbishBinEmptiesTheBenchAndAFailedDish) {
    InGameScene* s = openKitchen();
    // Keeps the tutorial of the bin from opening on the failed dish and taking over the taps.
    GameData::getInstance()->rubbishGuidePending = false;
    tapItem(101);
    tapItem(301);  // 101 + 301 is no recipe
    stepSeconds(4);
    ASSERT_NE(s->finishedDish, nullptr);
    EXPECT_EQ(s->finishedDish->getFinishType(), FoodFinish::kFailedDish);
    EXPECT_EQ(s->failStreak, 1);
    tapItem(InGameScene::kRubbishTag);
    EXPECT_EQ(s->finishedDish, nullptr);
    EXPECT_TRUE(s->tableItems.empty());
    // The bench needs a moment after the bin before it takes items; the tap that follows shows
    // that it is usable again.
    stepSeconds(0.5);
    tapItem(100);
    EXPECT_EQ(benchCount(s), 1);
}

TEST_F(CookingTest, DrinkPriceFollowsTheStationLevel) {
    // Station 2 at level 3 puts a button with tag 2023 in the shift, instead of 2021.
    setKitchen(2, 3);
    InGameScene* s = open(12, 1);
    ASSERT_NE(s->foodButtonFor(2023), nullptr);
    startPlay();
    tapItem(2023);
    ASSERT_NE(s->heldDrink, nullptr);
    EXPECT_FLOAT_EQ(s->heldDrinkPrice, 25);
    // Tapping the same station again pours it away.
    tapItem(2023);
    EXPECT_EQ(s->heldDrink, nullptr);
    EXPECT_EQ(s->foodButtonFor(2023)->getFontNum(), 8);
}

TEST_F(CookingTest, ServedGuestLeavesACoinPileThatCountsOnlyWhenCollected) {
    InGameScene* s = openKitchen();
    GameData* gd = GameData::getInstance();
    stepUntil([&] { return !s->guests.empty(); }, 3);
    ASSERT_FALSE(s->guests.empty());
    engine::RefPtr<Guest> g = s->guests[0];  // the guest leaves the scene while the test still reads it
    int dish = g->getNeedType();
    // Cook the ordered dish from its recipe.
    std::vector<int> items = gd->recipes[size_t(dish - 1001)];
    for (int id : items) tapItem(id);
    stepUntil([&] { return s->dishReady; }, 5);
    ASSERT_TRUE(s->dishReady);
    // Serve before the next guest comes, to keep the check simple.
    tapNode(g);
    EXPECT_EQ(g->dishState, 1);
    // Gives the served guest time to leave and the pile time to appear.
    stepSeconds(2.5);
    ASSERT_EQ(s->coinPiles.size(), 1u);
    EXPECT_EQ(gd->shiftCoins, 0);
    engine::RefPtr<Money> pile = s->coinPiles[0];  // kept so its old place can be tapped again
    int value = pile->getValue();
    EXPECT_GT(value, 0);
    int seat = g->getTag();
    // The seat stays taken while the coins lie there, so no guest can sit down on top of a pile.
    EXPECT_EQ(std::count(s->freeSeats.begin(), s->freeSeats.end(), seat), 0);
    stepSeconds(0.2);
    tapNode(pile);
    EXPECT_EQ(gd->shiftCoins, value);
    EXPECT_TRUE(s->coinPiles.empty());
    // A second tap on the old place counts nothing.
    tapNode(pile);
    EXPECT_EQ(gd->shiftCoins, value);
    // The wait for the seat begins with the collecting, not with the guest's departure.
    stepSeconds(gd->seatDelay + 0.1);
    // Exactly one: a seat listed twice could be given to two guests.
    EXPECT_EQ(std::count(s->freeSeats.begin(), s->freeSeats.end(), seat), 1);
    EXPECT_EQ(s->guestsServed, 1);
}

TEST_F(CookingTest, OrderBubbleNewBadgeGoesOnceTheDishHasBeenServed) {
    // Both dishes of level 2-1 learned and never cooked: their bubbles say "new".
    ConfigXml::setProp("gStudyState", "studyState_1001", "4", false);
    ConfigXml::setProp("gStudyState", "studyState_1002", "4", false);
    InGameScene* s = openKitchen();
    GameData* gd = GameData::getInstance();
    // Every seat taken, by orders of 1001, 1001, 1002, 1002 (no arrival comes between).
    for (int dish : {1001, 1001, 1002, 1002}) {
        // With a single dish to choose from, the next guest has to order it.
        gd->levelDishes = {dish};
        s->createGuest(0);
    }
    ASSERT_EQ(s->orderBoxes.size(), 4u);
    for (const auto& b : s->orderBoxes) EXPECT_TRUE(b->showsNewBadge()) << b->getBoxNoodleType();

    engine::RefPtr<Guest> first;
    // Both guests who want 1001 match and the last one is kept; either would do.
    for (const auto& g : s->guests)
        if (g->getNeedType() == 1001) first = g;
    ASSERT_NE(first, nullptr);
    for (int id : gd->recipes[0]) tapItem(id);
    stepUntil([&] { return s->dishReady; }, 5);
    ASSERT_TRUE(s->dishReady);
    tapNode(first.get());
    ASSERT_EQ(first->dishState, 1);

    // Serving one guest also clears the badge on the other bubble that asks for 1001, while the
    // two for 1002 keep theirs.
    for (const auto& b : s->orderBoxes)
        EXPECT_EQ(b->showsNewBadge(), b->getBoxNoodleType() == 1002) << b->getBoxNoodleType();
    // A later order of the served dish comes without the badge.
    engine::RefPtr<GuestMessageBox> later = GuestMessageBox::create();
    later->createNoodle(1001);
    EXPECT_FALSE(later->showsNewBadge());
    engine::RefPtr<GuestMessageBox> other = GuestMessageBox::create();
    other->createNoodle(1002);
    EXPECT_TRUE(other->showsNewBadge());
    // The saved recipe state is promoted with the others at the end of the shift.
    EXPECT_EQ(ConfigXml::getProp("gStudyState", "studyState_1001"), 4);
}

TEST_F(ShiftTest, StarsLightAtTheirShareOfTheCoinGoalAndGoOutAgain) {
    InGameScene* s = open(5, 1);
    GameData* gd = GameData::getInstance();
    // With a goal of 10000 one coin is a hundredth of a per cent, so the cases can sit right at
    // each limit: 3570 coins light nothing and 3571 light the first star.
    gd->coinGoal = 10000;
    struct Case {
        int coins, stars;
    };
    for (Case c : {Case{3570, 0}, Case{3571, 1}, Case{5620, 1}, Case{5621, 2}, Case{9533, 2}, Case{9534, 3},
                   Case{12000, 3}, Case{5000, 1}, Case{100, 0}}) {
        gd->shiftCoins = c.coins;
        // Called directly to work out the stars from the coins just set. The last two cases go
        // down from 12000, which shows that stars are put out as well as lit.
        s->coinMaskMove(0);
        EXPECT_EQ(s->litStars(), c.stars) << c.coins;
        EXPECT_EQ(s->coinGoalLit, c.stars >= 1) << c.coins;
    }
}

TEST_F(ShiftTest, SpentShiftCoinsPutAStarOutOnTheNextLabelTick) {
    InGameScene* s = open(5, 1);
    GameData* gd = GameData::getInstance();
    startPlay();
    gd->shiftCoins = gd->coinGoal;
    s->coinMaskMove(0);
    ASSERT_EQ(s->litStars(), 3);
    // Half the goal lies between the first star's share of 35.71 per cent and the second's of
    // 56.21, so one star is left.
    gd->shiftCoins = gd->coinGoal / 2;  // a phone order paid from the shift's coins
    // No call to coinMaskMove this time: the shift has to notice the smaller sum by itself.
    stepSeconds(0.2);
    EXPECT_EQ(s->litStars(), 1);
}

TEST_F(ShiftTest, FullHeartBonusFreezesPatienceForElevenSeconds) {
    InGameScene* s = open(5, 1);
    GameData* gd = GameData::getInstance();
    startPlay();
    stepUntil([&] { return !s->guests.empty(); }, 3);
    ASSERT_FALSE(s->guests.empty());
    // Lets patience fall below 60 first; otherwise the refill could not be told from a full
    // bubble.
    stepSeconds(3);
    GuestMessageBox* box = s->orderBoxes[0].get();
    ASSERT_LT(box->getWaitingTime(), 60);
    // 50 hearts fill the meter, and the call after it starts the bonus.
    s->heartMeterCount = 50;
    s->heartMaskMove(0);
    EXPECT_TRUE(gd->fullHeartActive);
    EXPECT_EQ(box->getWaitingTime(), 60);
    EXPECT_EQ(s->guests[0]->getHeartNum(), 5);
    EXPECT_TRUE(box->getFullHeart());
    // The two waits bracket the end: 10.8 seconds are still inside the eleven, and 0.4 more make
    // 11.2.
    stepSeconds(10.8);
    EXPECT_TRUE(gd->fullHeartActive);
    EXPECT_EQ(box->getWaitingTime(), 60);
    // Guests arriving during the bonus carry the icon.
    for (auto& b : s->orderBoxes) EXPECT_TRUE(b->getFullHeart());
    stepSeconds(0.4);
    EXPECT_FALSE(gd->fullHeartActive);
    EXPECT_FALSE(gd->heartMeterLocked);
    // The meter starts again from zero and is unlocked, so that it can be filled a second time.
    EXPECT_EQ(s->heartMeterCount, 0);
    EXPECT_FALSE(box->getFullHeart());
    EXPECT_NEAR(s->heartFill(), 0, 1e-4);
    // Patience has to move again afterwards; the bonus only holds it.
    stepSeconds(2);
    EXPECT_LT(box->getWaitingTime(), 60);
}

TEST_F(ShiftTest, PatienceShowsHeartsAndEndsInAnUnpaidDeparture) {
    InGameScene* s = open(5, 1);
    GameData* gd = GameData::getInstance();
    startPlay();
    stepUntil([&] { return !s->guests.empty(); }, 3);
    ASSERT_FALSE(s->guests.empty());
    // Holds a reference, because the guest is dropped from the scene's list and its seat is still
    // read after that.
    engine::RefPtr<Guest> g = s->guests[0];
    // A plain pointer is enough here, as the bubble is last read before the guest leaves.
    GuestMessageBox* box = s->orderBoxes[0].get();
    struct Case {
        int time, hearts;
    };
    // Each case sets one second more and takes one step, so that the hearts are worked out by the
    // step itself. 49 still shows five hearts and 48 four; 13 shows two and 12 one.
    for (Case c : {Case{49, 5}, Case{48, 4}, Case{25, 3}, Case{13, 2}, Case{12, 1}, Case{1, 1}}) {
        box->setWaitingTime(c.time + 1);
        s->waitingStep(1);
        EXPECT_EQ(box->getWaitingTime(), c.time);
        EXPECT_EQ(g->getHeartNum(), c.hearts) << c.time;
    }
    EXPECT_TRUE(box->isRed());
    // Takes the last second from 1 to 0, at which the guest gives up.
    s->waitingStep(1);
    EXPECT_EQ(std::find(s->guests.begin(), s->guests.end(), g), s->guests.end());
    int seat = g->getTag();
    // With no coins to collect, the wait for the seat begins at the departure. The checks fall 0.1
    // seconds before and after its end.
    stepSeconds(gd->seatDelay - 0.1);
    EXPECT_EQ(std::count(s->freeSeats.begin(), s->freeSeats.end(), seat), 0);
    stepSeconds(0.2);
    EXPECT_EQ(std::count(s->freeSeats.begin(), s->freeSeats.end(), seat), 1);
    EXPECT_EQ(s->guestsServed, 0);
}

TEST_F(ShiftTest, SnackBonusByShelfLevelIsCappedAtSixty) {
    struct Case {
        int shelf, before, after;
    };
    // The first shelf adds 24 and the third 48: 10 becomes 58, while 20 would become 68 and is cut
    // to 60. The second adds at least 30.
    for (Case c : {Case{1, 30, 54}, Case{2, 30, 60}, Case{3, 10, 58}, Case{3, 20, 60}}) {
        SCOPED_TRACE(c.shelf * 100 + c.before);
        setKitchen(5, c.shelf);
        InGameScene* s = open(5, 1);
        // Waiting times of 30 and less are below the 36 that opens the snack tutorial, so it is
        // switched off before play starts.
        GameData::getInstance()->snackGuidePending = false;
        startPlay();
        stepUntil([&] { return !s->guests.empty(); }, 3);
        ASSERT_FALSE(s->guests.empty());
        ASSERT_EQ(s->snackList.size(), 3u);
        s->orderBoxes[0]->setWaitingTime(c.before);
        tapItem(InGameScene::kSnackTag);
        ASSERT_NE(s->snackMarker, nullptr);
        // The first tap only selects a snack; the tap on the guest hands it over and uses up one
        // of the three.
        tapNode(s->guests[0].get());
        EXPECT_EQ(s->orderBoxes[0]->getWaitingTime(), c.after);
        EXPECT_EQ(s->snackList.size(), 2u);
    }
}

TEST_F(ShiftTest, SnackButtonTwiceDeselects) {
    setKitchen(5, 1);
    InGameScene* s = open(5, 1);
    startPlay();
    tapItem(InGameScene::kSnackTag);
    EXPECT_NE(s->snackMarker, nullptr);
    // The second tap takes the marker away again without handing a snack to a guest.
    tapItem(InGameScene::kSnackTag);
    EXPECT_EQ(s->snackMarker, nullptr);
}

}  // namespace
