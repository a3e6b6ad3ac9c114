// The achievement screen: cards by status, the reward row, secret
// conditions, claiming (pay once, counters, the card keeping its row and the
// scroll offset), damaged saves, opening from the side menu sorted and
// closing with its red point.

#include "collections/AchievementLayer.h"

#include "GameSceneFixture.h"
#include "app/PopupRoutes.h"
#include "collections/GetNew.h"
#include "core/SaveKeys.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "map/LevelAddButton.h"
#include "ui/EffectUtil.h"

namespace {

using namespace engine;
using kelbotest::GameSceneTest;

// Each test prepares the save, opens the real screen and taps its buttons. Results are then read
// from the cards, the achievement list, the game data and the save, since a claim has to reach all
// four.
class AchievementLayerTest : public GameSceneTest {
protected:
    AchievementData* achievements() { return AchievementData::getInstance(); }
    GameData* game() { return GameData::getInstance(); }
    // storeSavedAt takes the value before the id, the reverse of this helper's own parameters. Two
    // swapped ints would compile without complaint.
    void storeStatus(int id, int status) { storeSavedAt(save_keys::kAchievementType, status, id); }
    void storeProgress(int id, int progress) { storeSavedAt(save_keys::kAchievement, progress, id); }

    // Loads the achievements, sorts them as the side menu does and opens the screen.
    RefPtr<AchievementLayer> open(bool sort = true) {
        // Loading happens here, so saved values must be stored before the call, and changes made
        // to the list in memory beforehand are lost. Without sorting the rows stay in id order,
        // which puts low ids at the top.
        achievements()->aoAchievementInit();
        if (sort) achievements()->sortByListOrder();
        auto layer = AchievementLayer::create();
        scene()->addChild(layer, 10, AchievementLayer::kPopupId);
        stepSeconds(0.5);
        return layer;
    }
    // Two levels: the layer returns the achievement table, and that returns the engine's scrolling
    // view inside it.
    TableView* table(AchievementLayer* l) { return l->getTableView()->getTableView(); }
    // The card shown for achievement `id`, or null when its row is not built.
    Sprite* card(AchievementLayer* l, int id) {
        // Boxes without a parent are not part of any row on display, so they are skipped. The
        // others are told apart by the text of their id label. An id scrolled out of view gives
        // null, and tests must scroll or reorder the list first.
        for (const auto& box : l->getTableView()->getCellBoxes()) {
            if (!box->getParent()) continue;
            auto* label = dynamic_cast<Label*>(box->getChildByTag(AchievementTableView::kIdLabel));
            if (label && label->getString() == std::to_string(id)) return box.get();
        }
        return nullptr;
    }
    // A card may still hold a menu item that is disabled or faded out. Only an enabled item with
    // some opacity counts as a claim button, so null means that nothing can be claimed here.
    MenuItem* claimButton(Sprite* box) {
        for (auto* item : findOfType<MenuItem>(box))
            if (item->isEnabled() && item->getOpacity() > 0) return item;
        return nullptr;
    }
    // The ASSERT macros return from this helper only. The calling test carries on after a failure
    // here, so its later checks may fail as well.
    void claim(AchievementLayer* l, int id) {
        Sprite* box = card(l, id);
        ASSERT_NE(box, nullptr) << id;
        MenuItem* button = claimButton(box);
        ASSERT_NE(button, nullptr) << id;
        tapNode(button);
    }
    // Gives the order of the data list that the rows are built from, including the rows not on
    // display.
    std::vector<int> rowIds() {
        std::vector<int> ids;
        for (const auto& a : achievements()->getAchievementList()) ids.push_back(a.id);
        return ids;
    }
    float rowHeight(AchievementLayer* l) { return l->getTableView()->cellSizeForTable(nullptr).height; }
    MenuItem* itemTagged(Node* root, int tag) {
        for (auto* item : findOfType<MenuItem>(root))
            if (item->getTag() == tag) return item;
        return nullptr;
    }
    // The text must match exactly, and only the label's own visible flag is checked, not that of
    // its parents.
    Label* labelShowing(Node* root, const std::string& text) {
        for (auto* l : findOfType<Label>(root))
            if (l->getString() == text && l->isVisible()) return l;
        return nullptr;
    }
};

TEST_F(AchievementLayerTest, CardsShowTheirStatus) {
    storeStatus(1, 1);     // completed
    storeStatus(2, 2);     // claimed
    storeProgress(3, 5);   // under way: 5 of 15
    storeProgress(10, 0);  // untouched, grade 7: the dark grey medal
    auto l = open(false);
    struct Case {
        int id;
        const char* background;
        const char* medal;
        bool claimButton, stamp, doneCaption, bar;
    };
    // A completed and a claimed card share background and medal; the button, the stamp and the
    // caption tell them apart. The progress bar belongs to open achievements alone.
    const Case cases[] = {
        {1, "chengjiu_cell_box.png", "chengjiu_level_1.png", true, false, false, false},
        {2, "chengjiu_cell_box.png", "chengjiu_level_1.png", false, true, true, false},
        {3, "chengjiu_cell_box_0.png", "chengjiu_level_hui_1.png", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Sprite* box = card(l.get(), c.id);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getDumpFrame(), c.background);
        EXPECT_EQ(withFrame(box, c.medal).size(), 1u);
        EXPECT_EQ(claimButton(box) != nullptr, c.claimButton);
        auto stamps = withFrame(box, "chengjiu_gou.png");
        // The stamp sprite may be present but fully transparent, so finding its frame is not
        // enough to say that it is shown.
        const bool stampShown = !stamps.empty() && stamps.front()->getOpacity() > 0;
        EXPECT_EQ(stampShown, c.stamp);
        EXPECT_EQ(!withFrame(box, "chengjiu_complete_0.png").empty(), c.doneCaption);
        EXPECT_EQ(!findOfType<ProgressTimer>(box).empty(), c.bar);
    }
    auto bars = findOfType<ProgressTimer>(card(l.get(), 3));
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_NEAR(bars.front()->getPercentage(), 100.0f * 5 / 15, 0.01f);
    EXPECT_TRUE(labelShowing(card(l.get(), 3), "5"));
    EXPECT_TRUE(labelShowing(card(l.get(), 3), "15"));
    // The minimum offset is the top of the list, and larger values move down it. Nine row heights
    // bring the tenth row, id 10 in the unsorted list, to the top of the view.
    table(l.get())->setContentOffset(Vec2(0, table(l.get())->minContainerOffset().y + 9 * rowHeight(l.get())));
    step();
    ASSERT_NE(card(l.get(), 10), nullptr);
    EXPECT_EQ(withFrame(card(l.get(), 10), "chengjiu_level_hui_2.png").size(), 1u);
}

TEST_F(AchievementLayerTest, ConditionsOf87To89StayHiddenUntilCompleted) {
    storeStatus(88, 1);
    storeStatus(89, 2);
    achievements()->aoAchievementInit();
    // Bring the cases to the top rows.
    auto& list = achievements()->getAchievementList();
    // Rows are built only near the visible part, so the four cases are moved to the front, with
    // their order kept. The screen is created by hand here because open() would load the list
    // again and undo this.
    std::stable_partition(list.begin(), list.end(), [](const Achievement& a) { return a.id >= 86 && a.id <= 89; });
    auto l = AchievementLayer::create();
    scene()->addChild(l, 10);
    stepSeconds(0.5);
    struct Case {
        int id;
        bool conditionShown;
    };
    // 86 and 87 are both open, but only 87 is secret. 88 is completed and 89 claimed, and either
    // state is enough to reveal the condition.
    for (const Case& c : {Case{86, true}, Case{87, false}, Case{88, true}, Case{89, true}}) {
        SCOPED_TRACE(c.id);
        Sprite* box = card(l.get(), c.id);
        ASSERT_NE(box, nullptr);
        const Achievement* a = achievements()->findAchievement(c.id);
        // An empty condition could match some unrelated empty label, so the lookup below needs a
        // real text to mean anything.
        EXPECT_FALSE(a->condition.empty());
        EXPECT_EQ(labelShowing(box, a->condition) != nullptr, c.conditionShown);
        EXPECT_TRUE(labelShowing(box, a->name));
    }
}

TEST_F(AchievementLayerTest, RewardIconsFollowTheAwardTextLeftToRight) {
    struct Case {
        int cash, coins;
        bool cashIcon, coinIcon;
    };
    const Case cases[] = {{3, 500, true, true}, {0, 500, false, true}, {4, 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cash << "/" << c.coins);
        achievements()->aoAchievementInit();
        // The rewards are overwritten in memory after loading and before the cards are built. The
        // pointer leads into the list's own storage, and the reload at the start of the next case
        // restores the real rewards.
        Achievement* a = &achievements()->getAchievementList()[0];
        a->cashReward = c.cash;
        a->coinReward = c.coins;
        auto l = AchievementLayer::create();
        scene()->addChild(l, 10);
        stepSeconds(0.5);
        Sprite* box = card(l.get(), a->id);
        ASSERT_NE(box, nullptr);
        Label* award = labelShowing(box, ReadJson::getInstance()->getStringByKey("cjfy_award"));
        ASSERT_NE(award, nullptr);
        // The label's position is its left edge, so its right edge is the position plus the width.
        // The icons are positioned by their centre, which is why half a width is subtracted below.
        const float awardRight = award->getPositionX() + award->getContentSize().width;
        auto cash = withFrame(box, "chengjiu_cash.png");
        auto coin = withFrame(box, "chengjiu_coin.png");
        EXPECT_EQ(cash.size(), c.cashIcon ? 1u : 0u);
        EXPECT_EQ(coin.size(), c.coinIcon ? 1u : 0u);
        // The first icon stands right after the award text, the coin after the cash amount.
        Node* first = c.cashIcon ? cash.front() : coin.front();
        const float firstLeft = first->getPositionX() - first->getContentSize().width / 2;
        EXPECT_GT(firstLeft, awardRight);
        // The upper bound keeps the gap smaller than one icon. With no cash reward the coin must
        // move up into the first place instead of leaving a hole.
        EXPECT_LT(firstLeft, awardRight + first->getContentSize().width);
        if (c.cashIcon && c.coinIcon) {
            Node* cashAmount = box->getChildByTag(AchievementTableView::kCashAmount);
            ASSERT_NE(cashAmount, nullptr);
            EXPECT_GT(coin.front()->getPositionX(), cashAmount->getPositionX() + cashAmount->getContentSize().width);
        }
        EXPECT_EQ(box->getChildByTag(AchievementTableView::kCashAmount) != nullptr, c.cashIcon);
        EXPECT_EQ(box->getChildByTag(AchievementTableView::kCoinAmount) != nullptr, c.coinIcon);
        l->removeFromParent();
    }
}

TEST_F(AchievementLayerTest, ClaimPaysOnceMarksClaimedAndKeepsTheRow) {
    storeStatus(11, 1);  // 1 cash, 10 coins
    storeStatus(1, 1);   // 1 cash, 50 coins
    game()->money = 100;
    game()->cash = 5;
    auto l = open();
    const std::vector<int> before = rowIds();
    // Both are completed and share group 1, so the lower id comes first.
    EXPECT_EQ(before[0], 1);
    EXPECT_EQ(before[1], 11);
    // The card sits inside its cell, so the row's height in the list is read from the parent.
    const float rowY = card(l.get(), 11)->getParent()->getPositionY();
    const int effectsBefore = played("sound/cjtcts.mp3");

    MenuItem* button = claimButton(card(l.get(), 11));
    ASSERT_NE(button, nullptr);
    // Counted just before the tap, so that writes made while loading and opening do not enter into
    // the comparison.
    const int writes = ConfigXml::fileWrites();
    tapNode(button);
    // The claim, the reward and its counters reach the save in one write.
    EXPECT_EQ(ConfigXml::fileWrites(), writes + 1);
    // A second tap on the same button before the stamp ends pays nothing.
    tapNode(button);
    // 100 coins plus the reward of 10, and 5 cash plus 1. A second payment would show as 120 and
    // 7.
    EXPECT_EQ(game()->money, 110);
    EXPECT_EQ(game()->cash, 6);
    EXPECT_EQ(played("sound/cjtcts.mp3"), effectsBefore + 1);
    stepSeconds(0.5);  // the stamp, then the reload

    EXPECT_EQ(loadSaved(save_keys::kMoney), 110);
    EXPECT_EQ(loadSaved(save_keys::kCash), 6);
    EXPECT_EQ(loadSaved(save_keys::kAchievementType, 11), 2);
    const Achievement* a = achievements()->findAchievement(11);
    EXPECT_EQ(a->status, 2);
    // A claim in this session gives group 2 instead of the 4 used by a load. The card can thus
    // stay where the player tapped it and goes to the end only after the next load.
    EXPECT_EQ(a->listOrder, 2);
    EXPECT_EQ(game()->claimedAchievements, 1);
    // The counters of coins and cash gained moved by the reward.
    EXPECT_EQ(loadSaved(save_keys::kAchievement, 82), 10);
    EXPECT_EQ(loadSaved(save_keys::kAchievement, 83), 1);
    // Same rows, the claimed card now stamped where it was.
    EXPECT_EQ(rowIds(), before);
    // The card is looked up again because the table has been reloaded since the tap. The button
    // held from before may no longer belong to the card on display.
    Sprite* box = card(l.get(), 11);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent()->getPositionY(), rowY);
    EXPECT_EQ(claimButton(box), nullptr);
    EXPECT_EQ(withFrame(box, "chengjiu_complete_0.png").size(), 1u);
    // Claiming one achievement must leave the other completed one claimable.
    EXPECT_NE(claimButton(card(l.get(), 1)), nullptr);
}

TEST_F(AchievementLayerTest, ClaimedCoinsAndCashFlyOverThePopupToTheTopBarAndAreGone) {
    storeStatus(11, 1);  // 1 cash, 10 coins
    game()->money = 100;
    game()->cash = 5;
    auto l = open();
    MenuItem* button = claimButton(card(l.get(), 11));
    ASSERT_NE(button, nullptr);
    tapNode(button);
    // Paid at the tap as before; the flight only shows it.
    EXPECT_EQ(game()->money, 110);
    EXPECT_EQ(game()->cash, 6);
    // Pairs the frame of a flying piece with the point on the top bar where it must land. The
    // height depends on the aspect factor, so the target is computed rather than fixed.
    struct Flight {
        const char* frame;
        Vec2 counter;
    } flights[] = {
        {EffectUtil::kCoinFrame, Utils::getInstance()->setAbsolutePos(244, 1340 - game()->aspectFactor)},
        {EffectUtil::kSparkFrame, Utils::getInstance()->setAbsoluteLeftPos(43, 1340 - game()->aspectFactor)}};
    // The references keep the nodes alive after they leave the screen, so their parent and final
    // position can still be read.
    std::vector<std::pair<RefPtr<Node>, Vec2>> flying;
    for (const Flight& f : flights) {
        int n = 0;
        for (Node* node : withFrame(l.get(), f.frame))
            if (EffectUtil::isEffect(node)) {
                // Over the pop-up's panels, not inside the scrolling table.
                EXPECT_EQ(node->getParent(), l.get()) << f.frame;
                // The pieces must be drawn above the layer that holds the panels, or they would
                // vanish behind them on the way up.
                EXPECT_GT(node->getLocalZOrder(), l->getTopLayer()->getLocalZOrder());
                flying.push_back({node, f.counter});
                ++n;
            }
        // The number of pieces does not stand for the amount: a reward of 1 cash also sends at
        // least the minimum.
        EXPECT_GE(n, EffectUtil::kMinCoins) << f.frame;
    }
    stepSeconds(EffectUtil::kLongestEffect);
    for (auto& [node, counter] : flying) {
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_NEAR(node->getPositionX(), counter.x, 0.5f);
        EXPECT_NEAR(node->getPositionY(), counter.y, 0.5f);
    }
    EXPECT_EQ(EffectUtil::countEffects(l.get()), 0);
}

TEST_F(AchievementLayerTest, ClaimKeepsTheScrollOffset) {
    for (int id : {30, 31, 32, 33, 34}) storeStatus(id, 1);
    storeStatus(13, 1);
    auto l = open(false);
    TableView* t = table(l.get());
    // Unsorted, achievement 13 is in row 12 counted from 0. Scrolling down ten rows puts it third
    // from the top, so its card is built and can be tapped while the list is away from both its
    // start and its first rows.
    t->setContentOffset(Vec2(0, t->minContainerOffset().y + 10 * rowHeight(l.get())));
    step();
    const Vec2 offset = t->getContentOffset();
    claim(l.get(), 13);
    // Long enough for the stamp and the reload after it, which is the moment the offset could jump
    // back.
    stepSeconds(0.5);
    EXPECT_EQ(t->getContentOffset(), offset);
}

TEST_F(AchievementLayerTest, ARewardThatCompletesAnotherShowsItsClaimAtTheReload) {
    struct Case {
        int claimed;   // pays cash and coins
        int counter;   // the gained-coins or gained-cash achievement
        int progress;  // stored, just short of its target
    };
    // Achievement 1 pays 1 cash and 50 coins. The cash counter goes from 14999 to 15000 and the
    // coin counter from 999990 to 1000040, and each must then be completed. The other counter
    // starts at 0 and stays open, so exactly one banner is expected.
    const Case cases[] = {{1, 83, 14999}, {1, 82, 999990}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        // The previous case left a claimed reward and a completed counter in the save. Without
        // this reset the second case would start from them.
        for (int id : {1, 82, 83}) storeStatus(id, 0);
        storeStatus(c.claimed, 1);
        storeProgress(82, 0);
        storeProgress(83, 0);
        storeProgress(c.counter, c.progress);
        auto l = open();
        // Bring the counter's card into view beside the claimed one.
        auto& list = achievements()->getAchievementList();
        std::stable_partition(list.begin(), list.end(),
                              [&](const Achievement& a) { return a.id == c.claimed || a.id == c.counter; });
        // The list was reordered after the screen was built, so the cells must be refreshed before
        // a card can be found at its new place.
        l->getTableView()->updataCell();
        const size_t bannersBefore = findOfType<GetNew>(scene()).size();
        claim(l.get(), c.claimed);
        // The banner shows at once, the claim button after the reload.
        EXPECT_EQ(findOfType<GetNew>(scene()).size(), bannersBefore + 1);
        EXPECT_EQ(achievements()->findAchievement(c.counter)->status, 1);
        stepSeconds(0.5);
        Sprite* box = card(l.get(), c.counter);
        ASSERT_NE(box, nullptr);
        EXPECT_NE(claimButton(box), nullptr);
        l->removeFromParent();
        // Banners are attached outside the achievement screen, so removing the screen does not
        // take them along. findOfType returns its own list, which is not disturbed by the
        // removals.
        for (auto* banner : findOfType<GetNew>(scene())) banner->removeFromParent();
    }
}

TEST_F(AchievementLayerTest, DamagedSaveValuesReadAsTheNearestSoundState) {
    struct Case {
        int id;
        int status, progress;  // stored
        int readStatus;
        bool claimButton;
        float barPercent;  // -1: no bar
    };
    // The second row reads as 1 of 3, a bar at a third. In the last row the negative progress
    // counts as 0, so the bar exists but is empty, which differs from the -1 that stands for no
    // bar.
    const Case cases[] = {
        {1, 7, 0, 2, false, -1},           // above 2: claimed, never paid again
        {2, -3, 1, 0, false, 100 / 3.0f},  // below 0: open, its progress kept
        {3, 0, 99, 1, true, -1},           // past its target: completed
        {4, 0, -20, 0, false, 0},          // negative progress: none
    };
    for (const Case& c : cases) {
        storeStatus(c.id, c.status);
        storeProgress(c.id, c.progress);
    }
    game()->cash = 10;
    auto l = open(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(achievements()->findAchievement(c.id)->status, c.readStatus);
        Sprite* box = card(l.get(), c.id);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(claimButton(box) != nullptr, c.claimButton);
        auto bars = findOfType<ProgressTimer>(box);
        if (c.barPercent < 0) {
            EXPECT_TRUE(bars.empty());
        } else {
            ASSERT_EQ(bars.size(), 1u);
            EXPECT_NEAR(bars.front()->getPercentage(), c.barPercent, 0.01f);
        }
    }
    // Only id 1 counts as claimed, although its stored 7 is outside the known states.
    EXPECT_EQ(game()->claimedAchievements, 1);
    // A claim reaching the record read as claimed pays nothing.
    MenuItem* button = claimButton(card(l.get(), 3));
    ASSERT_NE(button, nullptr);
    // The button's tag tells the handler which achievement to claim. Changing 3 into 1 sends a
    // live button's tap to a record that is already claimed, so the status check behind the button
    // is tested, not just its absence.
    button->setTag(1);
    tapNode(button);
    stepSeconds(0.5);
    EXPECT_EQ(game()->cash, 10);
    // The stored 7 is read as 2 but not rewritten, neither by the load nor by the refused claim.
    EXPECT_EQ(loadSaved(save_keys::kAchievementType, 1), 7);
}

TEST_F(AchievementLayerTest, OpenFromTheSideMenuSortedAndCloseWithTheRedPoint) {
    storeStatus(40, 1);
    storeStatus(2, 2);
    storeProgress(70, 3);
    achievements()->aoAchievementInit();
    // Achievement 3 gains progress too, but it keeps group 3 until the next load. The expected
    // order below relies on that.
    achievements()->countStudy(1);     // 1 completes (listOrder 1); 2 is claimed
    achievements()->countHeartAdd(5);  // under way now: sorts with the untouched ones
    auto map = Layer::create();
    scene()->addChild(map, 0, 1000);
    auto side = LevelAddButton::create();
    map->addChild(side, 5, 5);
    stepSeconds(0.5);
    // Cleared first, so that the true expected at the end must have been set after this point.
    game()->redAchievement = false;
    tapNode(itemTagged(side.get(), LevelAddButton::kAchievements));
    stepSeconds(0.5);
    auto* screen = dynamic_cast<AchievementLayer*>(map->getChildByTag(AchievementLayer::kPopupId));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(game()->topLayerId, AchievementLayer::kPopupId);
    const std::vector<int> ids = rowIds();
    // Claimable (1, 40), then under way as loaded (70), then the rest in id order, claimed last.
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 4), (std::vector<int>{1, 40, 70, 3}));
    EXPECT_EQ(ids.back(), 2);

    tapNode(screen->getCloseMenu()->getChildren().front().get());
    stepSeconds(0.5);
    EXPECT_EQ(map->getChildByTag(AchievementLayer::kPopupId), nullptr);
    EXPECT_EQ(game()->topLayerId, 70000);
    // Achievements 1 and 40 are still completed and unclaimed, so closing the screen turns the red
    // point on.
    EXPECT_TRUE(game()->redAchievement);
}

TEST_F(AchievementLayerTest, TheShopReopensTheScreenUnsorted) {
    storeStatus(50, 1);
    achievements()->aoAchievementInit();
    // Registers the functions that reopen looks up by pop-up id. The registration is shared state,
    // so it is cleared at the end to keep it out of other tests.
    installPopupReopeners();
    auto map = Layer::create();
    scene()->addChild(map);
    Node* screen = PopupLayer::reopen(AchievementLayer::kPopupId, map);
    ASSERT_NE(dynamic_cast<AchievementLayer*>(screen), nullptr);
    EXPECT_EQ(screen->getTag(), AchievementLayer::kPopupId);
    // Achievement 50 is completed and a sort would bring it to the front. Id 1 in first place
    // shows that this route leaves the order alone.
    EXPECT_EQ(achievements()->getAchievementList().front().id, 1);
    EXPECT_EQ(game()->topLayerId, AchievementLayer::kPopupId);
    PopupLayer::clearReopeners();
}

// The mouse wheel over the table scrolls its cards.
TEST_F(AchievementLayerTest, TheMouseWheelScrollsTheCards) {
    RefPtr<AchievementLayer> l = open();
    TableView* t = table(l.get());
    const Vec2 before = t->getContentOffset();
    const Rect r = t->getViewRect();
    // The scroll event carries a position, and the middle of the view is certain to lie over the
    // table.
    const Vec2 middle(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    // The list opens at its top: the wheel towards the player goes down it.
    EXPECT_TRUE(Director::getInstance()->getEventDispatcher()->dispatchScroll(middle, -1));
    // A notch of -1 raises the offset by one wheel step, and a larger offset lies further down the
    // list.
    EXPECT_NEAR(t->getContentOffset().y, before.y + ScrollView::kWheelStep, 0.01);
}

}  // namespace
