// The encyclopedia screen: the three grids, locked and found cards, the
// last row of a grid, the bonus row, tabs, the detail card and the side
// menu's rebuilding of the catalogue before it opens the screen.

#include "collections/EncyclopediaLayer.h"

#include <algorithm>
#include <cmath>

#include "GameSceneFixture.h"
#include "app/PopupRoutes.h"
#include "collections/CheckedEncyclopedia.h"
#include "core/SaveKeys.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "map/LevelAddButton.h"
#include "tests/game/ui/TabRowCheck.h"

namespace {

using namespace engine;
using kelbotest::GameSceneTest;

// The catalogue is held in static lists of EncyclopediaTableView and outlives a single grid or
// screen. Tests that change it therefore rebuild it with initAoEncyclopedia before each case.
class EncyclopediaLayerTest : public GameSceneTest {
protected:
    // Tests that create a grid without EncyclopediaLayer still need its images, so both sets are
    // loaded here, after the base fixture is ready.
    void SetUp() override {
        GameSceneTest::SetUp();
        // The screen's sets, for grids built on their own.
        for (int set : {41, 42}) ImageControl::initImageResourse(set);
    }
    // Only the save is changed. The find shows on a card once the catalogue has been rebuilt and a
    // grid created from it.
    void find(int id) { storeSavedAt(save_keys::kEncyclopedia, 1, id); }
    RefPtr<EncyclopediaLayer> open() {
        EncyclopediaTableView::initAoEncyclopedia();
        auto l = EncyclopediaLayer::create();
        scene()->addChild(l, 10, EncyclopediaLayer::kPopupId);
        stepSeconds(0.5);
        return l;
    }
    // The card of entry `id` in a grid, or null when its row is not built.
    Sprite* card(EncyclopediaTableView* grid, int id) {
        const auto& entries = grid->getEntries();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].id != id) continue;
            // Cards lie three to a row, and their tag is the column counted from 1. The entry at
            // index 7 is in row 7 / 3 = 2 with tag 7 % 3 + 1 = 2. A row that is not built has no
            // cell, hence the null check that follows.
            TableViewCell* cell = grid->getTableView()->cellAtIndex(ssize_t(i / 3));
            return cell ? dynamic_cast<Sprite*>(cell->getChildByTag(int(i % 3) + 1)) : nullptr;
        }
        return nullptr;
    }
    std::vector<CheckedEncyclopedia*> details() { return findOfType<CheckedEncyclopedia>(scene()); }
    void scrollToEnd(EncyclopediaTableView* grid) {
        // The maximum offset is the bottom of the list. The step lets the rows there be built
        // before a test asks for them.
        grid->getTableView()->setContentOffset(grid->getTableView()->maxContainerOffset());
        step();
    }
    MenuItem* itemTagged(Node* root, int tag) {
        for (auto* item : findOfType<MenuItem>(root))
            if (item->getTag() == tag) return item;
        return nullptr;
    }
    static bool hasLabel(Node* root, const std::string& text) {
        for (auto* l : findOfType<Label>(root))
            if (l->getString() == text) return true;
        return false;
    }
};

TEST_F(EncyclopediaLayerTest, TabsStayClearOfTheCloseButtonOnEveryScreen) {
    for (const kelbotest::TabWindow& screen : kelbotest::tabWindows())
        for (int language : {0, 1, 9, 21, 22}) {
            SCOPED_TRACE(screen.name() + " language " + std::to_string(language));
            view_->setFrameSize(screen.w, screen.h);
            // The height is fixed at 1385, so the visible width follows the window's shape. Size
            // and language are both set before opening, because the tabs are laid out when the
            // screen is created.
            view_->setDesignResolutionSize(640, 1385, engine::ResolutionPolicy::FIXED_HEIGHT);
            GameData::getInstance()->language = language;
            auto l = open();
            stepSeconds(0.5);  // the entry has ended
            kelbotest::expectTabsClearOfClose(l->getCloseMenu()->getChildren().front().get(),
                                              {l->getTab(0), l->getTab(1), l->getTab(2)});
            l->removeFromParent();
        }
}

TEST_F(EncyclopediaLayerTest, GridsOfThreeCardsARowWithOnlyFoundCardsAnswering) {
    find(104);  // a dish
    find(106);  // discovered in the save, but not in this version
    find(999);  // no such entry
    auto l = open();
    EXPECT_EQ(GameData::getInstance()->topLayerId, EncyclopediaLayer::kPopupId);
    struct Grid {
        int tab, rows;
    };
    // Row counts are rounded up: 23 dishes need 8 rows, the last with only two cards, and 9
    // ingredients fill exactly 3.
    for (const Grid& g : {Grid{0, 8}, Grid{1, 3}, Grid{2, 3}}) EXPECT_EQ(l->getGrid(g.tab)->getRowCount(), g.rows);
    EncyclopediaTableView* dishes = l->getGrid(0);
    struct Case {
        int id;
        bool found;
    };
    // 106 is marked as found in the save but must look the same as 101, which was never found. The
    // saved mark alone does not unlock a card.
    for (const Case& c : {Case{101, false}, Case{104, true}, Case{106, false}}) {
        SCOPED_TRACE(c.id);
        Sprite* box = card(dishes, c.id);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(withFrame(box, "baike_lock.png").size(), c.found ? 0u : 1u);
        // The menu that takes taps is created for found cards only, which is why a locked card
        // cannot react.
        EXPECT_EQ(findOfType<Menu>(box).empty(), !c.found);
        EXPECT_EQ(!withFrame(box, "baike_" + std::to_string(c.id) + ".png").empty(), c.found);
    }
    // A locked card takes no tap; a found one opens its detail card.
    tapNode(card(dishes, 101));
    step();
    EXPECT_TRUE(details().empty());
    tapNode(withFrame(card(dishes, 104), "baike_104.png").front());
    step();
    ASSERT_EQ(details().size(), 1u);
    EXPECT_EQ(details().front()->getEntryId(), 104);
}

TEST_F(EncyclopediaLayerTest, TheLastRowOfAGridStartsFromTheLeft) {
    // 23 dishes end with a row of two; 9 ingredients cut to 7 end with one.
    struct Case {
        int tab, keep;
        size_t lastRowCards;
    };
    for (const Case& c : {Case{0, 23, 2}, Case{1, 7, 1}, Case{2, 9, 3}}) {
        SCOPED_TRACE(c.tab);
        // The resize below shortens the shared static list, so it has to be rebuilt for every
        // case.
        EncyclopediaTableView::initAoEncyclopedia();
        EncyclopediaTableView::listOfKind(c.tab).resize(size_t(c.keep));
        auto grid = EncyclopediaTableView::create();
        grid->initSkin(c.tab);
        scene()->addChild(grid);
        step();
        scrollToEnd(grid.get());
        TableViewCell* last = grid->getTableView()->cellAtIndex(grid->getRowCount() - 1);
        ASSERT_NE(last, nullptr);
        // The loop below indexes the row's children, so a wrong number of cards must stop the test
        // here.
        ASSERT_EQ(last->getChildren().size(), c.lastRowCards);
        const float w = last->getChildren().front()->getContentSize().width;
        const float W = grid->cellSizeForTable(nullptr).width;
        // The three fixed places are flush left, centre and flush right. A row of two uses the
        // first two and one of seven's remainder only the first, so a short row is not centred.
        const float xs[] = {w / 2, W / 2, W - w / 2};
        for (size_t i = 0; i < c.lastRowCards; ++i) EXPECT_FLOAT_EQ(last->getChildren()[i]->getPositionX(), xs[i]);
        grid->removeFromParent();
    }
}

TEST_F(EncyclopediaLayerTest, CardShowsTheHeartOnlyWhenBothBonusesAreSet) {
    struct Case {
        int coins, hearts;
        bool heart;
        float coinX;  // of the card's width
    };
    // When either bonus is 0 the heart is left out and the coin moves from 0.18 to 0.4 of the
    // card's width. The coin always stays, even in the last case, where it reads + 0 and the 9
    // hearts are not shown.
    const Case cases[] = {{65, 7, true, 0.18f}, {65, 0, false, 0.4f}, {0, 9, false, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << "/" << c.hearts);
        find(301);
        EncyclopediaTableView::initAoEncyclopedia();
        // The bonuses are changed after the catalogue is rebuilt, which would overwrite them, and
        // before the grid draws its cards. Entry 0 of the tools is 301.
        EncyclopediaTableView::aoTool[0].coinBonus = c.coins;
        EncyclopediaTableView::aoTool[0].heartBonus = c.hearts;
        auto grid = EncyclopediaTableView::create();
        grid->initSkin(2);
        scene()->addChild(grid);
        step();
        Sprite* box = card(grid.get(), 301);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(withFrame(box, "baike_heart.png").size(), c.heart ? 1u : 0u);
        auto coin = withFrame(box, "baike_coin.png");
        ASSERT_EQ(coin.size(), 1u);
        EXPECT_FLOAT_EQ(coin.front()->getPositionX(), c.coinX * box->getContentSize().width);
        EXPECT_TRUE(hasLabel(box, "+ " + std::to_string(c.coins)));
        EXPECT_EQ(withFrame(box, "baike_star.png").size(), 3u);  // tool 301's rarity
        grid->removeFromParent();
    }
}

TEST_F(EncyclopediaLayerTest, DetailCardLeavesOutAZeroBonusAndClosesOnATap) {
    struct Case {
        int coins, hearts;
        bool coinIcon, heartIcon;
    };
    // Unlike the small card, the detail card treats each bonus on its own: 0 coins and 8 hearts
    // shows just the heart.
    const Case cases[] = {{150, 8, true, true}, {0, 8, false, true}, {150, 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << "/" << c.hearts);
        EncyclopediaTableView::initAoEncyclopedia();
        // A copy, so the changed bonuses do not get into the shared catalogue.
        std::vector<Encyclopedia> entries = EncyclopediaTableView::aoMaterial;
        entries[0].coinBonus = c.coins;
        entries[0].heartBonus = c.hearts;
        auto detail = CheckedEncyclopedia::create();
        detail->initSkin(entries, 201);
        scene()->addChild(detail, 100);
        EXPECT_EQ(withFrame(detail.get(), "ready_coin.png").size(), c.coinIcon ? 1u : 0u);
        EXPECT_EQ(withFrame(detail.get(), "ready_heart.png").size(), c.heartIcon ? 1u : 0u);
        EXPECT_EQ(hasLabel(detail.get(), "+ 0"), false);
        EXPECT_EQ(withFrame(detail.get(), "baike_star.png").size(), size_t(entries[0].stars));
        EXPECT_TRUE(hasLabel(detail.get(), entries[0].name));
        EXPECT_TRUE(hasLabel(detail.get(), ReadJson::getInstance()->getStringByKey("bkfy_content_201")));
        // Taps wait until the card is in place, then one closes it.
        EXPECT_FALSE(detail->getTapArea()->isEnabled());
        stepSeconds(0.2);
        EXPECT_TRUE(detail->getTapArea()->isEnabled());
        tap(320, 300);
        stepSeconds(0.3);
        EXPECT_EQ(detail->getParent(), nullptr);
    }
}

TEST_F(EncyclopediaLayerTest, TabsSwitchGridsAndTheSelectedTabDoesNothing) {
    auto l = open();
    // Sounds are compared with this starting count, so anything played while opening does not
    // matter.
    const int sounds = played("sound/buttondown.mp3");
    struct Step {
        int tap, shown, soundsAfter;
    };
    // The second tap on tab 1 leaves both the grid and the sound count at 1. Three real switches
    // in four taps give three sounds.
    const Step steps[] = {{1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {0, 0, 3}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap);
        tapNode(l->getTab(s.tap));
        step();
        EXPECT_EQ(l->getCurrentTab(), s.shown);
        for (int t = 0; t < EncyclopediaLayer::kTabCount; ++t)
            EXPECT_EQ(l->getTab(t)->getSelectedIndex(), t == s.shown ? 1u : 0u);
        EXPECT_EQ(played("sound/buttondown.mp3"), sounds + s.soundsAfter);
    }
    tapNode(l->getCloseMenu()->getChildren().front().get());
    stepSeconds(0.5);
    EXPECT_EQ(l->getParent(), nullptr);
    EXPECT_EQ(GameData::getInstance()->topLayerId, 70000);
}

TEST_F(EncyclopediaLayerTest, SideMenuRebuildsTheCatalogueSoALastShiftFindShows) {
    EncyclopediaTableView::initAoEncyclopedia();  // as the map builds it
    find(202);                                    // then a shift finds ingredient 202
    auto map = Layer::create();
    scene()->addChild(map, 0, 1000);
    auto side = LevelAddButton::create();
    map->addChild(side, 5, 5);
    stepSeconds(0.5);
    tapNode(itemTagged(side.get(), LevelAddButton::kEncyclopedia));
    stepSeconds(0.5);
    auto* screen = dynamic_cast<EncyclopediaLayer*>(map->getChildByTag(EncyclopediaLayer::kPopupId));
    ASSERT_NE(screen, nullptr);
    Sprite* box = card(screen->getGrid(1), 202);
    ASSERT_NE(box, nullptr);
    // The find was saved after the first build of the catalogue, so an unlocked card proves that
    // the side menu built it again.
    EXPECT_TRUE(withFrame(box, "baike_lock.png").empty());

    installPopupReopeners();
    screen->removeFromParent();  // the shop hint takes it away; the shop brings it back
    Node* again = PopupLayer::reopen(EncyclopediaLayer::kPopupId, map);
    EXPECT_NE(dynamic_cast<EncyclopediaLayer*>(again), nullptr);
    // The reopeners are shared between tests and have to be cleared.
    PopupLayer::clearReopeners();
}

}  // namespace
