// The shop: its pages and pack faces, buying coins and energy (the prices,
// the cap, the refusals, balances out of range in the save), the re-arm
// against double purchases, taps during the entry and the exit, and the tabs.

#include <gtest/gtest.h>

#include <climits>

#include "core/ContentTables.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "shop/CoinLayr.h"
#include "shop/EnergyLayer.h"
#include "tests/game/shop/ShopFixture.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

// The two sounds tell how a purchase ended: the warning goes with a refusal, the button sound with
// a coin pack that was sold.
constexpr const char* kWarning = "sound/stagelimitationwarning.mp3";
constexpr const char* kButton = "sound/buttondown.mp3";

class Store : public kelbotest::ShopFixture {
protected:
    // The log is cleared after the shop has opened, so the sounds checked later belong to the tap
    // on the pack. The shop stays open when this returns, and the re-arm wait has begun.
    void buyOnce(int kind, int slot) {
        StoreLayer* store = openShop(kind);
        audio()->clearPlayLog();
        tapPack(store, kind, slot);
    }
    // Collects labels among the direct children and goes no deeper, unlike spritesShowing, which
    // walks the whole tree. A text is therefore credited to the very node that holds it.
    static std::vector<std::string> texts(Node* root) {
        std::vector<std::string> out;
        for (const auto& c : root->getChildren())
            if (auto* l = dynamic_cast<Label*>(c.get())) out.push_back(l->getString());
        return out;
    }
};

// ---------------------------------------------------------------- faces

struct FaceCase {
    // Kind 1 is coins and kind 2 is energy; the slot is the pack's number on its page.
    int kind, slot;
    int x, y;
    const char* picture;
    const char* title;
    // Kept as text because it is compared with the label as it stands, then converted to a number
    // for the page's own priceShown, so the two cannot disagree.
    const char* price;
    const char* corner;  // percentage text, or null for none
};

class StoreFaces : public Store, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(StoreFaces, EachPackShowsItsPictureTitlePriceAndCorner) {
    const FaceCase c = GetParam();
    StoreLayer* store = openShop(c.kind);
    StorePage* page = store->getPage(c.kind);
    auto* item = dynamic_cast<MenuItemSprite*>(page->getPackItem(c.slot));
    ASSERT_NE(item, nullptr);
    // Tags encode page and slot: coin packs start from 200 and energy packs from 300, so coin slot
    // 5 has tag 205 and energy slot 4 has tag 304. priceShown takes this tag, not the slot.
    EXPECT_EQ(item->getTag(), (c.kind == 1 ? 200 : 300) + c.slot);
    // The position is read from the item's parent, which is the node placed on the page's grid.
    EXPECT_EQ(item->getParent()->getPosition(), Utils::getInstance()->setAbsolutePos(float(c.x), float(c.y)));
    auto* face = dynamic_cast<Sprite*>(item->getNormalImage());
    auto* pressed = dynamic_cast<Sprite*>(item->getSelectedImage());
    ASSERT_NE(face, nullptr);
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(face->getResourceName(), "store_cell_box.png");
    EXPECT_EQ(face->getColor(), Color3B::WHITE);
    EXPECT_EQ(pressed->getColor(), Utils::kPressedTint);
    EXPECT_FALSE(spritesShowing(face, c.picture).empty());
    EXPECT_FALSE(spritesShowing(face, "buy_btn.png").empty());
    EXPECT_FALSE(spritesShowing(face, "store_cash_icon.png").empty());
    const auto shown = texts(face);
    EXPECT_NE(std::find(shown.begin(), shown.end(), c.title), shown.end()) << "title " << c.title;
    EXPECT_NE(std::find(shown.begin(), shown.end(), c.price), shown.end()) << "price " << c.price;
    EXPECT_EQ(page->priceShown(item->getTag()), std::atoi(c.price));

    int corners = 0;
    // Discount boxes are looked up across the whole page rather than inside the pack's face, and
    // recognised by their percentage text. That works because 12% and 20%, the two on the coin
    // page, differ.
    for (Sprite* box : spritesShowing(page, "label_box.png")) {
        const auto boxTexts = texts(box);
        if (c.corner && std::find(boxTexts.begin(), boxTexts.end(), c.corner) != boxTexts.end()) ++corners;
    }
    EXPECT_EQ(corners, c.corner ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Packs, StoreFaces,
                         ::testing::Values(FaceCase{1, 2, 320, 805, "coin_2.png", "6000 Coins", "60", nullptr},
                                           FaceCase{1, 4, 130, 539, "coin_4.png", "60000 Coins", "600", nullptr},
                                           FaceCase{1, 5, 320, 539, "coin_5.png", "113700 Coins", "1000", "12%"},
                                           FaceCase{1, 6, 510, 539, "coin_6.png", "250000 Coins", "2000", "20%"},
                                           FaceCase{2, 2, 320, 805, "power_2.png", "3 Energy", "10", nullptr},
                                           FaceCase{2, 4, 130, 539, "power_4.png", "15 Energy", "25", "50%"}));

// The expected corner counts follow from the discounted packs: 12% and 20% on the coin page, 50%
// on the energy page. The page that is not shown can be inspected too, since the shop keeps both.
TEST_F(Store, FrameHasItsHeaderBoxCloseButtonAndOneCornerPerDiscount) {
    StoreLayer* store = openShop(1);
    EXPECT_EQ(store->getTag(), StoreLayer::kTag);
    EXPECT_EQ(store->getLocalZOrder(), StoreLayer::kZOrder);
    for (const char* frame : {"baike_taitou.png", "recharge_0.png"})
        EXPECT_EQ(spritesShowing(store->getTopLayer(), frame).size(), 1u) << frame;
    for (const char* frame : {"store_box.png", "store_white_bg.png"})
        EXPECT_EQ(spritesShowing(store->getBottomLayer(), frame).size(), 1u) << frame;
    EXPECT_EQ(spritesShowing(store->getPage(1), "label_box.png").size(), 2u);
    EXPECT_EQ(spritesShowing(store->getPage(2), "label_box.png").size(), 1u);
    EXPECT_EQ(spritesShowing(store->getPage(1), "discount_0.png").size(), 2u);
    // The shop leaves topLayerId to the pop-up it will bring back.
    EXPECT_EQ(GameData::getInstance()->topLayerId, 0);
}

// ---------------------------------------------------------------- coins

struct CoinCase {
    // Becomes the suffix of the test's name, so it has to be unique within the suite and limited
    // to characters GoogleTest accepts.
    const char* name;
    int cash, money, slot;
    bool bought;
    int cashAfter, moneyAfter;
};

class CoinPurchase : public Store, public ::testing::WithParamInterface<CoinCase> {};

// A purchase is all or nothing: cash, coins, save, achievements and the top bar either all reflect
// the pack or all stay as they were. Both outcomes go through the same checks, with the refused
// cases expecting their starting balances.
TEST_P(CoinPurchase, CashTurnsIntoCoinsOrNothingChanges) {
    const CoinCase c = GetParam();
    // Writes the balances to the save as well, so the save checks of a refused purchase compare
    // with known values instead of leftovers.
    setBalances(c.cash, c.money, 10, 18);
    buyOnce(1, c.slot);
    GameData* g = GameData::getInstance();
    EXPECT_EQ(g->cash, c.cashAfter);
    EXPECT_EQ(g->money, c.moneyAfter);
    EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), c.cashAfter);
    EXPECT_EQ(ConfigXml::getProp("gMoney", "money"), c.moneyAfter);
    EXPECT_EQ(audio()->wasPlayed(kButton), c.bought);
    EXPECT_EQ(audio()->wasPlayed(kWarning), !c.bought);
    // Cash used counts toward achievements 30.., coins gained toward 82.
    EXPECT_EQ(achievementProgress(34), c.bought ? c.cash - c.cashAfter : 0);
    // The gain is measured as a difference, so a negative start still counts the full pack: from
    // -100 to 5900 is 6000 coins.
    EXPECT_EQ(achievementProgress(82), c.bought ? c.moneyAfter - c.money : 0);
    ASSERT_NE(TopInformation::cash, nullptr);
    // The bar prints these balances as unsigned numbers, so the case that keeps -5 cash expects
    // 4294967291 on the label.
    EXPECT_EQ(TopInformation::cash->getString(), std::to_string(unsigned(c.cashAfter)));
    EXPECT_EQ(TopInformation::money->getString(), std::to_string(unsigned(c.moneyAfter)));
}

// The limits are tested on both sides. Pack 2 costs 60 and gives 6000: from INT_MAX - 6000 it
// lands exactly on INT_MAX and is sold, from INT_MAX - 5999 it would pass the limit by one and is
// refused with no cash taken. Negative coins are no obstacle, but negative cash cannot pay.
INSTANTIATE_TEST_SUITE_P(Packs, CoinPurchase,
                         ::testing::Values(CoinCase{"ExactlySixtyLeavesNothing", 60, 0, 2, true, 0, 6000},
                                           CoinCase{"OneShortIsRefused", 59, 100, 2, false, 59, 100},
                                           CoinCase{"LargestPack", 2500, 7, 6, true, 500, 250007},
                                           CoinCase{"DiscountedPack", 1000, 0, 5, true, 0, 113700},
                                           CoinCase{"NegativeCashInTheSave", -5, 0, 2, false, -5, 0},
                                           CoinCase{"CashAtTheIntegerLimit", INT_MAX, 0, 3, true, INT_MAX - 300, 30000},
                                           CoinCase{"CoinsThatWouldOverflowAreNotSold", 100, INT_MAX - 5999, 2, false,
                                                    100, INT_MAX - 5999},
                                           CoinCase{"CoinsThatJustFit", 100, INT_MAX - 6000, 2, true, 40, INT_MAX},
                                           CoinCase{"NegativeCoinsStillBuy", 60, -100, 2, true, 0, 5900}),
                         [](const ::testing::TestParamInfo<CoinCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- energy

struct EnergyCase {
    const char* name;
    int power, powerMax, cash, slot;
    bool bought;
    int powerAfter, cashAfter;
};

class EnergyPurchase : public Store, public ::testing::WithParamInterface<EnergyCase> {};

// The cap limits what is received, not what is charged. A purchase goes through at full price as
// long as the energy is below the cap, and is refused once it is at or above it.
TEST_P(EnergyPurchase, CashTurnsIntoEnergyUpToTheCap) {
    const EnergyCase c = GetParam();
    setBalances(c.cash, 500, c.power, c.powerMax);
    buyOnce(2, c.slot);
    GameData* g = GameData::getInstance();
    EXPECT_EQ(g->power, c.powerAfter);
    EXPECT_EQ(g->cash, c.cashAfter);
    EXPECT_EQ(g->money, 500);
    EXPECT_EQ(ConfigXml::getProp("gPower", "power"), c.powerAfter);
    EXPECT_EQ(ConfigXml::getProp("gCash", "cash"), c.cashAfter);
    EXPECT_EQ(audio()->wasPlayed(kWarning), !c.bought);
    EXPECT_EQ(achievementProgress(34), c.bought ? c.cash - c.cashAfter : 0);
    // Energy bought with cash counts as cash used, but must not move the achievement for coins
    // gained.
    EXPECT_EQ(achievementProgress(82), 0);
    ASSERT_NE(TopInformation::power, nullptr);
    // Unlike cash and coins, energy is printed as a signed number with its cap, so the negative
    // case expects -2/18.
    EXPECT_EQ(TopInformation::power->getString(), std::to_string(c.powerAfter) + "/" + std::to_string(c.powerMax));
}

// At 16 of 18 the pack of 15 would make 31, is held at 18 and still costs its 25 cash. At 21 of 18
// nothing is sold and the surplus is kept. With a cap of 0 an energy of 0 already counts as full.
// Near INT_MAX a plain sum of power and pack would overflow, so the purchase has to reach the cap
// without forming it.
INSTANTIATE_TEST_SUITE_P(
    Packs, EnergyPurchase,
    ::testing::Values(EnergyCase{"SixteenOfEighteenTakesTheBigPackToTheCap", 16, 18, 25, 4, true, 18, 0},
                      EnergyCase{"SmallPack", 1, 18, 30, 2, true, 4, 20},
                      EnergyCase{"MiddlePack", 0, 18, 20, 3, true, 6, 0},
                      EnergyCase{"AtTheCapTheSmallPackIsRefused", 18, 18, 100, 2, false, 18, 100},
                      EnergyCase{"AtTheCapTheBigPackIsRefused", 18, 18, 100, 4, false, 18, 100},
                      EnergyCase{"AboveTheCapNothingIsChargedOrLost", 21, 18, 100, 4, false, 21, 100},
                      EnergyCase{"NotEnoughCash", 3, 18, 9, 2, false, 3, 9},
                      EnergyCase{"NegativeEnergyInTheSave", -5, 18, 10, 2, true, -2, 0},
                      EnergyCase{"NoCapAtAll", 0, 0, 100, 2, false, 0, 100},
                      EnergyCase{"CapNearTheIntegerLimit", INT_MAX - 1, INT_MAX, 10, 2, true, INT_MAX, 0}),
    [](const ::testing::TestParamInfo<EnergyCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- taps

TEST_F(Store, TwoTapsWithinHalfASecondBuyOnePack) {
    setBalances(1000, 0, 10, 18);
    StoreLayer* store = openShop(1);
    tapPack(store, 1, 2);
    stepSeconds(0.2);
    // Both taps fall inside the wait, and the second is on another pack: the lock belongs to the
    // page, not to the pack. Just the first purchase counts, 1000 - 60 = 940.
    tapPack(store, 1, 2);
    tapPack(store, 1, 3);
    EXPECT_EQ(GameData::getInstance()->cash, 940);
    EXPECT_EQ(GameData::getInstance()->money, 6000);
    EXPECT_FALSE(store->getPage(1)->isArmed());
    stepSeconds(0.35);  // 0.55 s after the first tap
    // The ignored taps at 0.2 s must not have restarted the wait. Had they done so, half a second
    // from them would end at 0.7 s and the page would still be locked here.
    EXPECT_TRUE(store->getPage(1)->isArmed());
    tapPack(store, 1, 2);
    EXPECT_EQ(GameData::getInstance()->cash, 880);
    EXPECT_EQ(GameData::getInstance()->money, 12000);
}

// The lock follows the tap, not the sale, so a refusal starts the same wait.
TEST_F(Store, ARefusedTapAlsoWaitsForTheReArm) {
    setBalances(10, 0, 18, 18);
    StoreLayer* store = openShop(2);
    tapPack(store, 2, 2);  // at the cap: refused
    EXPECT_FALSE(store->getPage(2)->isArmed());
    // Changing the record directly makes the pack affordable and useful at once, so the lock is
    // the one thing left to stop the next tap.
    GameData::getInstance()->power = 5;
    tapPack(store, 2, 2);
    EXPECT_EQ(GameData::getInstance()->power, 5);
    stepSeconds(0.6);
    tapPack(store, 2, 2);
    EXPECT_EQ(GameData::getInstance()->power, 8);
}

TEST_F(Store, APageSwitchedAwayWhileDisarmedIsArmedAgainWhenShown) {
    setBalances(1000, 0, 10, 18);
    StoreLayer* store = openShop(1);
    tapPack(store, 1, 2);
    tapNode(store->getTab(2));  // the coin page leaves the screen with its timer
    // A full second passes while the coin page is off the screen, where its re-arm timer cannot be
    // relied on to run.
    stepSeconds(1);
    tapNode(store->getTab(1));
    // Allows a whole re-arm wait counted from the moment the page is shown again. A page left
    // locked for good would fail here, and the second purchase brings the coins to 12000.
    stepSeconds(0.6);
    EXPECT_TRUE(store->getPage(1)->isArmed());
    tapPack(store, 1, 2);
    EXPECT_EQ(GameData::getInstance()->money, 12000);
}

TEST_F(Store, TapsDuringTheEntryBuyNothing) {
    setBalances(1000, 0, 10, 18);
    // Opened directly because openShop would step past the entry, and the single frame below
    // leaves the shop in the middle of it.
    StoreLayer* store = StoreLayer::openOn(map_, 1);
    ASSERT_NE(store, nullptr);
    step();
    tapPack(store, 1, 2);
    EXPECT_EQ(GameData::getInstance()->cash, 1000);
    // The second tap comes 0.3 s after the first and is expected to buy, so a tap during the entry
    // must not start the half-second lock either.
    stepSeconds(0.3);
    tapPack(store, 1, 2);
    EXPECT_EQ(GameData::getInstance()->cash, 940);
}

TEST_F(Store, TapsDuringTheExitBuyNothingAndLeaveNoShop) {
    setBalances(1000, 0, 10, 18);
    StoreLayer* store = openShop(1);
    // The shop leaves the map when its exit ends; this reference lets its parent be read after
    // that.
    RefPtr<StoreLayer> keep(store);
    tapNode(store->getCloseMenu()->getChildren().front().get());
    EXPECT_TRUE(store->isLeaving());
    // A pack, the close button and the top bar's coin box, all during the exit.
    tapPack(store, 1, 2);
    // Calls the handler directly, past the menu and its touch handling, so the handler itself has
    // to refuse while the shop is leaving.
    store->getPage(1)->menuCallback(store->getPage(1)->getPackItem(3));
    tapNode(store->getCloseMenu()->getChildren().front().get());
    bar_->uiCallback(nullptr);
    stepSeconds(0.3);
    EXPECT_EQ(GameData::getInstance()->cash, 1000);
    // Zero shops proves two things: the second tap on the close button did not upset the exit, and
    // the top bar did not open a new shop during it.
    EXPECT_EQ(shopCount(), 0);
    EXPECT_EQ(store->getParent(), nullptr);
}

TEST_F(Store, AShopIsNeverOpenedTwiceOnOneLayer) {
    ASSERT_NE(StoreLayer::openOn(map_, 1), nullptr);
    // A second opening is refused even for another page, and a null layer gives null instead of a
    // crash.
    EXPECT_EQ(StoreLayer::openOn(map_, 2), nullptr);
    EXPECT_EQ(StoreLayer::openOn(nullptr, 2), nullptr);
    EXPECT_EQ(shopCount(), 1);
}

// ---------------------------------------------------------------- tabs

TEST_F(Store, TabsSwitchPagesAndKeepOneSelected) {
    StoreLayer* store = openShop(2);
    EXPECT_EQ(store->getShownPage(), 2);
    EXPECT_EQ(store->getPage(2)->getParent() != nullptr, true);
    // Just the shown page hangs in the tree. The other one exists without a parent, which is why
    // its taps and timers are out of play until its tab is chosen.
    EXPECT_EQ(store->getPage(1)->getParent(), nullptr);
    EXPECT_EQ(store->getTab(2)->getSelectedIndex(), 1u);
    EXPECT_EQ(store->getTab(1)->getSelectedIndex(), 0u);

    tapNode(store->getTab(1));
    EXPECT_EQ(store->getShownPage(), 1);
    EXPECT_NE(store->getPage(1)->getParent(), nullptr);
    EXPECT_EQ(store->getPage(2)->getParent(), nullptr);
    EXPECT_EQ(store->getTab(1)->getSelectedIndex(), 1u);
    EXPECT_EQ(store->getTab(2)->getSelectedIndex(), 0u);
    EXPECT_TRUE(played(kButton));

    // Tapping the tab of the page already shown must not flip it to its unselected face, or no tab
    // would look selected.
    tapNode(store->getTab(1));  // the shown tab stays selected
    EXPECT_EQ(store->getShownPage(), 1);
    EXPECT_EQ(store->getTab(1)->getSelectedIndex(), 1u);
}

TEST_F(Store, TabCaptionsAndAnUnknownPageOpensCoins) {
    // Page 7 does not exist, so the shop falls back to page 1 instead of opening empty.
    StoreLayer* store = openShop(7);
    EXPECT_EQ(store->getShownPage(), 1);
    for (int kind : {1, 2}) {
        // Sub-item 0 is the unselected look and 1 the selected one, matching the selected index
        // that the previous test reads.
        auto* off = dynamic_cast<MenuItemSprite*>(store->getTab(kind)->getSubItems()[0].get());
        auto* on = dynamic_cast<MenuItemSprite*>(store->getTab(kind)->getSubItems()[1].get());
        ASSERT_NE(off, nullptr);
        ASSERT_NE(on, nullptr);
        EXPECT_EQ(dynamic_cast<Sprite*>(off->getNormalImage())->getResourceName(), "store_item_normal.png");
        EXPECT_EQ(dynamic_cast<Sprite*>(on->getNormalImage())->getResourceName(), "store_item_select.png");
        const auto caption = texts(off->getNormalImage());
        // The size is asserted first because the caption is then read by index; it also rules out
        // a second label on the tab.
        ASSERT_EQ(caption.size(), 1u);
        EXPECT_EQ(caption[0], kind == 1 ? "Coins" : "Energy");
    }
}

}  // namespace
