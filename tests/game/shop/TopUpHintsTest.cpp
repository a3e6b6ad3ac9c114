// The top-up hint and the roads into and out of the shop: the hint's kinds,
// the level panel's Play with too little energy, the top bar's boxes, and
// the pop-up that comes back when the shop closes, for every id that names
// one.

#include <gtest/gtest.h>

#include "app/PopupRoutes.h"
#include "core/ContentTables.h"
#include "engine/text/Label.h"
#include "kitchen/FoodMenuLayer.h"
#include "kitchen/UpgradeKitchenLayer.h"
#include "kitchen/UpgradeKitchenTableView.h"
#include "map/CheckedLayer.h"
#include "map/SignInLayer.h"
#include "tests/game/shop/ShopFixture.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

// A pop-up that names itself with `id` while open, as every screen the shop
// brings back does.
class ProbePopup : public PopupLayer {
public:
    // Construction and init() are separate steps because init() can fail. The caller then gets a
    // null pointer rather than a half-built pop-up.
    static RefPtr<ProbePopup> create(int id) {
        PopupStyle style;
        // The tests that add a probe by hand pass the same number as the child tag, so the id
        // recorded in topLayerId and the tag searched on the map agree.
        style.popupId = id;
        RefPtr<ProbePopup> p(new ProbePopup(style));
        if (!p->init()) return nullptr;
        return p;
    }
    const char* getDescription() const override { return "ProbePopup"; }

private:
    explicit ProbePopup(PopupStyle style) : PopupLayer(std::move(style)) {}
};

// Adds to the shop fixture the steps that lead to a hint: opening one directly on a node, opening
// the level panel and pressing Play, and finding a hint or its buttons in the tree. Makers
// registered through installProbe() capture this object, so they must not run after the test has
// ended.
class Hints : public kelbotest::ShopFixture {
protected:
    // The kind is set with initSkin() before the hint joins the tree. The result is a raw pointer,
    // so a test that needs the hint after its carrier is removed has to hold it in a RefPtr.
    TopUpHintsLayer* openHint(Node* on, int kind) {
        auto hint = TopUpHintsLayer::create();
        hint->initSkin(kind);
        on->addChild(hint, TopUpHintsLayer::kZOrder);
        // Taps have no effect while the hint is still popping in, so the helper waits before a
        // test uses the buttons.
        stepSeconds(0.4);  // popped in
        return hint.get();
    }
    // Returns the first menu item with this tag, parents before children, or null if there is
    // none. The null result is how the tests see that a hint has no shop button.
    static MenuItem* button(Node* root, int tag) {
        MenuItem* found = nullptr;
        // The walk calls itself, which needs a named std::function. It visits the whole tree, and
        // the !found test keeps the first match from being overwritten.
        std::function<void(Node*)> walk = [&](Node* n) {
            auto* item = dynamic_cast<MenuItem*>(n);
            if (item && item->getTag() == tag && !found) found = item;
            for (const auto& c : n->getChildren()) walk(c.get());
        };
        walk(root);
        return found;
    }
    // Looks only below root, so passing a panel also checks that the hint sits on that panel. The
    // predicate has already tested the type, which makes the static_cast enough, and no match
    // gives null.
    TopUpHintsLayer* hintOn(Node* root) {
        return static_cast<TopUpHintsLayer*>(
            findNode(root, [](Node* n) { return dynamic_cast<TopUpHintsLayer*>(n) != nullptr; }));
    }
    // The level panel of level 1 on the map layer, its dishes learned.
    CheckedLayer* openPanel() {
        GameData* g = GameData::getInstance();
        g->currentLevel = 1;
        g->levelStars[0] = {0, 0, 0};
        // Level 1 is row 0 of the table, and zero entries are skipped. The stored key is the dish
        // number plus 1000, so dish 5 would be written as studyState_1005. This must happen before
        // the panel is created.
        for (int n : ContentTables::kLevelDishTable[0])
            if (n != 0)
                ConfigXml::setProp("gStudyState", ("studyState_" + std::to_string(n + 1000)).c_str(), "4", false);
        auto panel = CheckedLayer::create();
        // The tag is how the tests later tell whether the panel is gone or has come back.
        map_->addChild(panel, 10, LevelScene::kPanelTag);
        stepSeconds(0.3);
        return panel.get();
    }
    void tapPlay(CheckedLayer* panel) { tapNode(panel->getPlayMenu()->getChildren().front().get()); }
    // Installs a probe maker for `id`; counts what it makes.
    void installProbe(int id) {
        PopupLayer::setReopener(id, [this, id] {
            // Counts inside the maker, so a reopener that runs once too often shows up in the
            // number even if its pop-up is not found on the map.
            ++made_[id];
            return RefPtr<Node>(ProbePopup::create(id));
        });
    }
    // Probes made, by pop-up id. Reading an id that was never made inserts and returns 0, so the
    // tests can compare without looking the key up first.
    std::map<int, int> made_;
};

// ---------------------------------------------------------------- the hint

struct KindCase {
    int kind;
    const char* picture;
    const char* heading;
    // Whether the hint offers the way into the shop; the cash hint, kind 0, does not.
    bool shopButton;
};

// Joins the fixture helpers with the parameter, so one test body runs once for each row of the
// Kinds table.
class HintKinds : public Hints, public ::testing::WithParamInterface<KindCase> {};

TEST_P(HintKinds, ShowTheirPictureHeadingAndButtons) {
    const KindCase c = GetParam();
    TopUpHintsLayer* hint = openHint(map_, c.kind);
    EXPECT_EQ(hint->getKind(), c.kind);
    EXPECT_EQ(spritesShowing(hint, "TopUpHintsBox.png").size(), 1u);
    EXPECT_EQ(spritesShowing(hint, c.picture).size(), 1u);
    // Gathers only labels that are direct children of the top layer, in child order. Comparing the
    // whole vector fails on an extra label or a swapped order as well as on a wrong text.
    std::vector<std::string> texts;
    for (const auto& n : hint->getTopLayer()->getChildren())
        if (auto* l = dynamic_cast<Label*>(n.get())) texts.push_back(l->getString());
    EXPECT_EQ(texts, (std::vector<std::string>{c.heading, "Get more to keep going!"}));
    MenuItem* no = button(hint, TopUpHintsLayer::kNoThanksTag);
    ASSERT_NE(no, nullptr);
    EXPECT_FALSE(spritesShowing(no, "no_thanks_0.png").empty());
    MenuItem* shop = button(hint, TopUpHintsLayer::kEnterShopTag);
    // A missing button is the right result for kind 0, so this is no ASSERT, and the picture check
    // below runs only when the button exists.
    EXPECT_EQ(shop != nullptr, c.shopButton);
    if (shop) {
        EXPECT_FALSE(spritesShowing(shop, "enter_shop_0.png").empty());
    }
}

// Kinds 0 and 1 share a picture, so the heading and the shop button are what tell them apart here.
INSTANTIATE_TEST_SUITE_P(Kinds, HintKinds,
                         ::testing::Values(KindCase{0, "hintsImg.png", "Not enough cash!", false},
                                           KindCase{1, "hintsImg.png", "Not enough coins!", true},
                                           KindCase{2, "hintsImg_power.png", "Out of energy!", true}));

TEST_F(Hints, NoThanksClosesOnlyTheHint) {
    auto carrier = ProbePopup::create(70001);
    map_->addChild(carrier, 10, 70001);
    TopUpHintsLayer* hint = openHint(carrier, 1);
    tapNode(button(hint, TopUpHintsLayer::kNoThanksTag));
    // Gives the hint time to close. The hint pointer is not used after the tap, since the layer
    // may be gone by then.
    stepSeconds(0.2);
    EXPECT_EQ(hintOn(map_), nullptr);
    EXPECT_EQ(carrier->getParent(), map_.get());
    EXPECT_EQ(shopCount(), 0);
    // The carrier must still be the named top pop-up after the hint closes, because that id
    // decides what the shop brings back.
    EXPECT_EQ(GameData::getInstance()->topLayerId, 70001);
}

TEST_F(Hints, TapsWhileTheHintPopsInDoNothing) {
    auto carrier = ProbePopup::create(70001);
    map_->addChild(carrier, 10, 70001);
    // Lets the carrier settle first, so that the hint is the one layer still animating when the
    // tap comes.
    stepSeconds(0.3);
    auto hint = TopUpHintsLayer::create();
    hint->initSkin(1);
    carrier->addChild(hint, 10);
    // One step puts the hint on screen but leaves its pop-in unfinished, unlike openHint(), which
    // waits 0.4 seconds.
    step();
    tapNode(button(hint, TopUpHintsLayer::kEnterShopTag));
    EXPECT_EQ(shopCount(), 0);
    EXPECT_EQ(carrier->getParent(), map_.get());
}

TEST_F(Hints, EnterShopReplacesTheCarrierWithTheShopOnTheHintsPageAndItComesBack) {
    installProbe(70001);
    GameData::getInstance()->cash = 1000;
    auto carrier = ProbePopup::create(70001);
    map_->addChild(carrier, 10, 70001);
    // The references keep the hint and its button alive after the carrier leaves the map, so the
    // callback can be called on them a second time.
    RefPtr<TopUpHintsLayer> hint(openHint(carrier, 1));
    RefPtr<MenuItem> enter(button(hint, TopUpHintsLayer::kEnterShopTag));
    tapNode(enter);
    hint->menuCallback(enter);  // a second tap on the removed hint opens nothing more
    EXPECT_EQ(carrier->getParent(), nullptr);
    EXPECT_EQ(shopCount(), 1);
    ASSERT_NE(shop(), nullptr);
    // A coin hint leads to page 1; the energy hint in the level panel test leads to page 2.
    EXPECT_EQ(shop()->getShownPage(), 1);
    // The carrier is gone but its id stays recorded, and closing the shop uses it to pick the
    // pop-up to reopen.
    EXPECT_EQ(GameData::getInstance()->topLayerId, 70001);
    stepSeconds(0.3);
    closeShop(shop());
    EXPECT_EQ(shopCount(), 0);
    EXPECT_EQ(made_[70001], 1);
    Node* back = map_->getChildByTag(70001);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getLocalZOrder(), 10);
    // The test still holds the old carrier, so its address cannot have been reused, and a
    // different pointer proves that a new pop-up was made.
    EXPECT_NE(back, carrier.get());
}

// ---------------------------------------------------------------- the level panel

TEST_F(Hints, PlayWithOneEnergyTakesThePlayerThroughTheShopAndBackToThePanel) {
    installPopupReopeners();
    // Starts with 100 cash, no coins and 1 energy, which is too little for Play.
    setBalances(100, 0, 1, 18);
    CheckedLayer* panel = openPanel();
    // Empties the log so that the sound check below covers only what this tap on Play sets off.
    audio()->clearPlayLog();
    tapPlay(panel);
    TopUpHintsLayer* hint = hintOn(panel);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getKind(), TopUpHintsLayer::kEnergyKind);
    // The hint hangs on the panel itself, so entering the shop can remove both by removing the
    // panel.
    EXPECT_EQ(hint->getParent(), panel);
    EXPECT_EQ(hint->getLocalZOrder(), 10);
    EXPECT_FALSE(played("sound/stagelimitationwarning.mp3"));
    EXPECT_EQ(GameData::getInstance()->power, 1);
    stepSeconds(0.4);

    tapNode(button(hint, TopUpHintsLayer::kEnterShopTag));
    EXPECT_EQ(map_->getChildByTag(LevelScene::kPanelTag), nullptr);
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->getShownPage(), 2);
    EXPECT_EQ(GameData::getInstance()->topLayerId, 70002);
    stepSeconds(0.3);
    tapPack(shop(), 2, 2);
    // The second energy pack adds 3 energy for 10 cash: 1 becomes 4, and 100 becomes 90.
    EXPECT_EQ(GameData::getInstance()->power, 4);
    EXPECT_EQ(GameData::getInstance()->cash, 90);
    closeShop(shop());

    auto* again = dynamic_cast<CheckedLayer*>(map_->getChildByTag(LevelScene::kPanelTag));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getLocalZOrder(), 10);
    EXPECT_EQ(GameData::getInstance()->topLayerId, 70002);
    stepSeconds(0.3);
    tapPlay(again);
    // Play takes 3 energy, so the 4 left after the purchase become 1. The first press, with 1
    // energy, had to leave the balance alone.
    EXPECT_EQ(GameData::getInstance()->power, 1);
    // The spent energy must also reach the stored settings, not just the copy in GameData.
    EXPECT_EQ(ConfigXml::getProp("gPower", "power"), 1);
    EXPECT_EQ(hintOn(map_), nullptr);
}

// ---------------------------------------------------------------- the kitchen upgrades

TEST_F(Hints, KitchenShortfallHintsNameCashFirstAndTheShopBringsTheKitchenBack) {
    installPopupReopeners();
    GameData* g = GameData::getInstance();
    ConfigXml::setProp("gUpgradeKitchen", "upgradeKitchen_2", "1", false);  // the next step: 10 cash, 9000 coins
    g->maxLevel = 7;
    // Calls the table's callback directly with a bare node that carries tag 2, then waits for the
    // pop-in. Searching below the kitchen alone also shows that the hint was put there.
    auto press = [&](UpgradeKitchenLayer* kitchen) {
        auto sender = Node::create();
        sender->setTag(2);
        kitchen->getTableView()->menuCallback(sender);
        stepSeconds(0.4);
        return hintOn(kitchen);
    };
    auto openKitchen = [&] {
        auto kitchen = UpgradeKitchenLayer::create();
        map_->addChild(kitchen, 10, UpgradeKitchenLayer::kPopupId);
        stepSeconds(0.5);
        return kitchen.get();
    };

    // Both balances are short of the 10 cash and 9000 coins, so the kind of hint shows which one
    // is checked first.
    setBalances(0, 0, 10, 18);
    UpgradeKitchenLayer* kitchen = openKitchen();
    TopUpHintsLayer* hint = press(kitchen);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getKind(), TopUpHintsLayer::kCashKind);
    EXPECT_EQ(button(hint, TopUpHintsLayer::kEnterShopTag), nullptr);
    tapNode(button(hint, TopUpHintsLayer::kNoThanksTag));
    stepSeconds(0.2);
    EXPECT_EQ(hintOn(kitchen), nullptr);

    // 100 cash now covers the 10 needed, which leaves the missing coins as the reason for the
    // hint.
    setBalances(100, 0, 10, 18);
    hint = press(kitchen);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getKind(), TopUpHintsLayer::kCoinKind);
    tapNode(button(hint, TopUpHintsLayer::kEnterShopTag));
    EXPECT_EQ(map_->getChildByTag(UpgradeKitchenLayer::kPopupId), nullptr);
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->getShownPage(), 1);
    stepSeconds(0.3);
    tapPack(shop(), 1, 2);
    // The second coin pack gives 6000 coins for 60 cash, so the balances go from 0 and 100 to 6000
    // and 40.
    EXPECT_EQ(g->money, 6000);
    EXPECT_EQ(g->cash, 40);
    closeShop(shop());
    auto* back = dynamic_cast<UpgradeKitchenLayer*>(map_->getChildByTag(UpgradeKitchenLayer::kPopupId));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(g->topLayerId, UpgradeKitchenLayer::kPopupId);
}

// ---------------------------------------------------------------- the top bar

TEST_F(Hints, EnergyBoxReplacesTheLevelPanelWithTheShopAndClosingBringsItBack) {
    installPopupReopeners();
    GameData::getInstance()->totalStars = 3;
    // The bar is built anew so that it is created with the star count already set.
    map_->removeChild(bar_);
    bar_ = TopInformation::create();
    map_->addChild(bar_, 15);
    stepSeconds(0.5);
    openPanel();
    // Calls the bar's handler directly, with the real button as sender, rather than sending a tap
    // through the panel that is open.
    bar_->uiCallback(button(bar_, 3));
    EXPECT_EQ(map_->getChildByTag(LevelScene::kPanelTag), nullptr);
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->getShownPage(), 2);
    EXPECT_EQ(shop()->getLocalZOrder(), 10);
    stepSeconds(0.3);
    // With the panel gone and the shop up, another box tap changes nothing.
    StoreLayer* first = shop();
    bar_->uiCallback(button(bar_, 2));
    // The same pointer means that the shop was neither replaced nor opened again.
    EXPECT_EQ(shop(), first);
    closeShop(shop());
    EXPECT_NE(dynamic_cast<CheckedLayer*>(map_->getChildByTag(LevelScene::kPanelTag)), nullptr);
}

TEST_F(Hints, CoinBoxTappedOverAnOpenShopOpensAFreshOneOnTheCoinPage) {
    GameData::getInstance()->totalStars = 3;
    // No pop-up belongs to this id. In the test above the panel's id is still recorded when the
    // second box is pressed, and there the shop stays as it is.
    GameData::getInstance()->topLayerId = 70000;
    map_->removeChild(bar_);
    bar_ = TopInformation::create();
    map_->addChild(bar_, 15);
    stepSeconds(0.5);
    tapNode(button(bar_, 3));
    ASSERT_NE(shop(), nullptr);
    // Holding the first shop keeps its address in use, so the pointer comparison below really
    // tells a new shop from the old one.
    RefPtr<StoreLayer> energy(shop());
    EXPECT_EQ(energy->getShownPage(), 2);
    stepSeconds(0.3);
    tapNode(button(bar_, 2));  // the bar lies above the shop
    EXPECT_EQ(shopCount(), 1);
    ASSERT_NE(shop(), nullptr);
    EXPECT_NE(shop(), energy.get());
    EXPECT_EQ(shop()->getShownPage(), 1);
    EXPECT_EQ(energy->getParent(), nullptr);
}

TEST_F(Hints, BoxesDoNothingInAFreshGameAndTheCashBoxNever) {
    GameData::getInstance()->totalStars = 0;
    map_->removeChild(bar_);
    bar_ = TopInformation::create();
    map_->addChild(bar_, 15);
    stepSeconds(0.5);
    for (int tag : {1, 2, 3}) tapNode(button(bar_, tag));
    EXPECT_EQ(shopCount(), 0);
    // Runs the handler without a tap, so the result does not depend on the touch reaching the box.
    bar_->uiCallback(button(bar_, 1));
    EXPECT_EQ(shopCount(), 0);
}

// ---------------------------------------------------------------- reopening

class Reopening : public Hints, public ::testing::WithParamInterface<int> {};

TEST_P(Reopening, ClosingTheShopBringsBackThePopupItsIdNames) {
    const int id = GetParam();
    // Makers for all seven ids are installed in each run, so a shop that reopens the wrong pop-up
    // raises the count instead of going unnoticed.
    for (int named : {70001, 70002, 70004, 70005, 70006, 70007, 70008}) installProbe(named);
    GameData::getInstance()->topLayerId = id;
    closeShop(openShop(1));
    // The named range has gaps: 70003 lies between two named ids and, like 70000, 0 and 12345,
    // must bring nothing back.
    const bool named = id == 70001 || id == 70002 || (id >= 70004 && id <= 70008);
    Node* back = map_->getChildByTag(id);
    if (named) {
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getLocalZOrder(), 10);
        EXPECT_EQ(made_[id], 1);
    }
    // Adds up the probes of all ids, which catches a second pop-up made beside the expected one.
    int made = 0;
    for (auto& kv : made_) made += kv.second;
    EXPECT_EQ(made, named ? 1 : 0);
    EXPECT_EQ(shopCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ids, Reopening,
                         ::testing::Values(70001, 70002, 70004, 70005, 70006, 70007, 70008, 70000, 70003, 0, 12345));

TEST_F(Hints, APopupStillShowingIsNotDoubled) {
    installProbe(70002);
    auto panel = ProbePopup::create(70002);
    map_->addChild(panel, 10, 70002);
    // topLayerId is not set by hand here, because the probe names itself when it opens. It is
    // still on the map when the shop closes, so its maker must not run.
    closeShop(openShop(2));
    EXPECT_EQ(made_[70002], 0);
    EXPECT_EQ(countNodes(map_, [](Node* n) { return dynamic_cast<ProbePopup*>(n) != nullptr; }), 1);
}

TEST_F(Hints, TheInstalledTableBringsBackTheRealScreens) {
    installPopupReopeners();
    GameData* g = GameData::getInstance();
    g->currentLevel = 1;
    struct Case {
        int id;
        const char* cls;
    };
    // The same seven ids as in the probe test, this time with the makers the game itself installs.
    const Case cases[] = {{70001, "UpgradeKitchenLayer"}, {70002, "CheckedLayer"},     {70004, "UpgradeFoodLayer"},
                          {70005, "FoodMenuLayer"},       {70006, "AchievementLayer"}, {70007, "EncyclopediaLayer"},
                          {70008, "SignInLayer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        g->topLayerId = c.id;
        closeShop(openShop(1));
        Node* back = map_->getChildByTag(c.id);
        ASSERT_NE(back, nullptr);
        // The description gives the class name, so the screens can be compared as text without a
        // cast for each type.
        EXPECT_STREQ(back->getDescription(), c.cls);
        // Every screen of the table names itself while it is open.
        EXPECT_EQ(g->topLayerId, c.id);
        // Clears the map for the next round, as a screen left behind would still be there when the
        // next shop closes.
        back->removeFromParent();
    }
}

}  // namespace
