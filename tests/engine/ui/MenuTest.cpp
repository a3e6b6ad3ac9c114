// Menus and menu items: hit testing, highlighting, call-backs with the
// sender, disabled and hidden items, toggles, layout, opacity, and menus
// that change the scene graph from inside their own call-backs.

#include <string>
#include <vector>

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// A plain node of a given size, standing for an image.
RefPtr<Node> box(float w, float h) {
    // A bare node will do for an image because the tests look at size, place, visibility and
    // colour, never at pixels.
    RefPtr<Node> n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}

// Keeps the senders of fired items in one list, which the tests compare with the items they
// tapped. A test that taps in several rounds has to clear the list between them.
class MenuTest : public kelbotest::EngineHarness {
protected:
    // A menu at the origin with one 100 x 50 sprite item centred at (x, y).
    RefPtr<MenuItemSprite> addItem(Menu* menu, float x, float y, int tag) {
        // The two handles end with this function, so from then on the item's own references keep
        // the images alive. They are separate nodes because the item shows one and hides the
        // other.
        RefPtr<Node> normal = box(100, 50), selected = box(100, 50);
        auto item = MenuItemSprite::create(normal.get(), selected.get(), [this](Ref* sender) {
            fired.push_back(sender);
        });
        // The item is anchored in its middle, so at (200, 300) it covers x 150 to 250 and y 275 to
        // 325.
        item->setPosition(x, y);
        item->setTag(tag);
        menu->addChild(item.get());
        return item;
    }
    RefPtr<Menu> addMenu(Node* parent, int z = 0) {
        auto menu = Menu::create();
        // A new menu sits at the window's centre. Moving it to the origin lets the tests give item
        // positions directly in the parent's coordinates.
        menu->setPosition(0, 0);
        parent->addChild(menu.get(), z);
        return menu;
    }
    // Plain pointers that own nothing: compare them, but don't follow them once an item may have
    // been destroyed.
    std::vector<Ref*> fired;
};

TEST_F(MenuTest, TapFiresTheItemUnderTheTouchWithItselfAsSender) {
    auto menu = addMenu(scene());
    auto a = addItem(menu.get(), 200, 300, 1);
    auto b = addItem(menu.get(), 400, 300, 2);
    // The points probe the edges of a's box, 150 to 250 by 275 to 325: (151, 276) and (249, 324)
    // are just inside opposite corners, (200, 330) is 5 above the top, and (300, 300) lies in the
    // gap before b starts at 350.
    struct Case {
        Vec2 point;
        Ref* expected;
    } cases[] = {
        {{200, 300}, a.get()}, {{151, 276}, a.get()}, {{249, 324}, a.get()}, {{400, 300}, b.get()},
        {{300, 300}, nullptr}, {{200, 330}, nullptr}, {{140, 300}, nullptr},
    };
    for (const Case& c : cases) {
        fired.clear();
        tap(c.point.x, c.point.y);
        if (c.expected) {
            // Has to stop the test on failure, because the next line indexes the list.
            ASSERT_EQ(fired.size(), 1u) << c.point.x << "," << c.point.y;
            EXPECT_EQ(fired[0], c.expected);
        } else {
            EXPECT_TRUE(fired.empty()) << c.point.x << "," << c.point.y;
        }
    }
}

TEST_F(MenuTest, HitTestUsesTheWorldBoxThroughScaledAndMovedParents) {
    auto holder = Node::create();
    holder->setPosition(100, 100);
    holder->setScale(2);
    scene()->addChild(holder.get());
    auto menu = addMenu(holder.get());
    addItem(menu.get(), 50, 50, 1);  // world box (100+2*0 .. ) = x 100..300, y 150..250
    // Taken back into the menu's space this is ((290 - 100) / 2, (240 - 100) / 2) = (95, 70),
    // inside the item's 0 to 100 by 25 to 75. If the scale were ignored the item would end at x
    // 200 and the tap would miss.
    tap(290, 240);
    EXPECT_EQ(fired.size(), 1u);
    fired.clear();
    // This is 5 points left of the box, whose left edge is the holder's own x of 100.
    tap(95, 200);
    EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, ItemIsHighlightedOnlyWhileTheTouchIsOnIt) {
    auto menu = addMenu(scene());
    auto item = addItem(menu.get(), 200, 300, 1);
    touchBegan(200, 300);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Leaving the item drops the highlight but not the touch: the menu keeps following it, which
    // is why moving back selects the item again.
    touchMoved(200, 400);  // off the item
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    touchMoved(210, 305);  // back on
    EXPECT_TRUE(item->isSelected());
    touchMoved(200, 400);
    // What counts is where the touch ends, so having been on the item twice before does not fire
    // it.
    touchEnded(200, 400);  // released off the item
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, MovingOntoAnotherItemSelectsItAndReleaseFiresIt) {
    auto menu = addMenu(scene());
    auto a = addItem(menu.get(), 200, 300, 1);
    auto b = addItem(menu.get(), 400, 300, 2);
    touchBegan(200, 300);
    // The selection follows the finger, so the item that fires is the one under the release and
    // not the one where the touch began.
    touchMoved(400, 300);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    touchEnded(400, 300);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], b.get());
}

TEST_F(MenuTest, UnusableItemsAndMenusLetTheTouchThrough) {
    // A listener below everything records the touches the menu did not claim.
    int below = 0;
    auto floor = Layer::create();
    // The lower z order puts this layer beneath menus added at 0, so a touch reaches it when no
    // menu has claimed it.
    scene()->addChild(floor.get(), -1);
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l.get(), floor.get());

    struct Case {
        const char* name;
        // Each case gets the menu, the item and their parent, and spoils one of them.
        void (*spoil)(Menu*, MenuItem*, Node*);
    } cases[] = {
        {"disabled item", [](Menu*, MenuItem* i, Node*) { i->setEnabled(false); }},
        {"hidden item", [](Menu*, MenuItem* i, Node*) { i->setVisible(false); }},
        {"disabled menu", [](Menu* m, MenuItem*, Node*) { m->setEnabled(false); }},
        {"hidden menu", [](Menu* m, MenuItem*, Node*) { m->setVisible(false); }},
        {"hidden ancestor", [](Menu*, MenuItem*, Node* p) { p->setVisible(false); }},
    };
    for (const Case& c : cases) {
        auto parent = Node::create();
        scene()->addChild(parent.get());
        auto menu = addMenu(parent.get());
        auto item = addItem(menu.get(), 200, 300, 1);
        c.spoil(menu.get(), item.get(), parent.get());
        fired.clear();
        below = 0;
        tap(200, 300);
        EXPECT_TRUE(fired.empty()) << c.name;
        // One count means that the touch got past the menu, which a check for an empty list alone
        // would not show.
        EXPECT_EQ(below, 1) << c.name;
        EXPECT_FALSE(item->isSelected()) << c.name;
        // A menu left behind would still be in the scene during the next case's tap and during the
        // final check.
        parent->removeFromParent();
    }
    // The same menu unspoilt claims and swallows the touch.
    auto menu = addMenu(scene());
    // The control for the cases above: with nothing spoilt the same tap fires the item, and the
    // layer below must count nothing.
    addItem(menu.get(), 200, 300, 1);
    below = 0;
    tap(200, 300);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(below, 0);
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledImage) {
    RefPtr<Node> n = box(100, 50), s = box(100, 50), d = box(100, 50);
    // The third argument here is the disabled image, not a call-back as in the other tests.
    auto item = MenuItemSprite::create(n.get(), s.get(), d.get());
    item->setEnabled(false);
    EXPECT_FALSE(n->isVisible());
    EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(d->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(n->isVisible());
    EXPECT_FALSE(d->isVisible());
    // Without a disabled image a disabled item keeps showing its normal image.
    auto plain = MenuItemSprite::create(box(10, 10).get(), box(10, 10).get());
    plain->setEnabled(false);
    EXPECT_TRUE(plain->getNormalImage()->isVisible());
}

TEST_F(MenuTest, ItemTakesTheSizeOfItsNormalImageAndCentresTheOthers) {
    RefPtr<Node> n = box(120, 60), s = box(120, 60);
    s->setScale(1.3f);
    auto item = MenuItemSprite::create(n.get(), s.get());
    // The size comes from the normal image; the pressed image's scale has no part in it.
    EXPECT_EQ(item->getContentSize(), Size(120, 60));
    EXPECT_EQ(item->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    // The enlarged pressed image grows around the item's centre.
    Rect sb = s->getBoundingBox();
    // Scaled to 120 * 1.3 = 156, the image runs from -18 to 138, so it sticks out 18 on both sides
    // and its middle stays at 60.
    EXPECT_FLOAT_EQ(sb.getMidX(), 60);
    EXPECT_FLOAT_EQ(sb.getMidY(), 30);
    EXPECT_FLOAT_EQ(sb.size.width, 156);
    // A layer (which ignores its anchor) fills the item from its origin.
    auto layerA = Layer::create(), layerB = Layer::create();
    auto area = MenuItemSprite::create(layerA.get(), layerB.get());
    EXPECT_EQ(area->getContentSize(), Director::getInstance()->getWinSize());
    // As a layer is placed by its corner, putting it at the item's centre like the other images
    // would leave it hanging half outside the item.
    EXPECT_EQ(layerA->getBoundingBox().origin, Vec2::ZERO);
}

TEST_F(MenuTest, FullWindowItemOfTwoEmptyLayersTakesTapsAnywhere) {
    auto a = Layer::create(), b = Layer::create();
    auto item = MenuItemSprite::create(a.get(), b.get(), [this](Ref* s) { fired.push_back(s); });
    auto menu = Menu::createWithItem(item.get());
    Size win = Director::getInstance()->getWinSize();
    // The item stays at the menu's own origin and is anchored in its middle, so a menu at the
    // window's centre makes the window-sized item cover the whole window.
    menu->setPosition(win.width / 2, win.height / 2);
    scene()->addChild(menu.get());
    // Two points close to opposite corners and one near the middle.
    for (Vec2 p : {Vec2(5, 5), Vec2(635, 1380), Vec2(320, 700)}) tap(p.x, p.y);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(MenuTest, OpacityAndColourPassFromItemToImages) {
    auto menu = addMenu(scene());
    auto item = addItem(menu.get(), 200, 300, 1);
    item->setOpacity(100);
    EXPECT_EQ(item->getNormalImage()->getDisplayedOpacity(), 100);
    menu->setOpacity(128);
    // Opacities multiply down the tree: 100 * 128 / 255 = 50 in whole numbers. The image must pick
    // up a change made two levels above it.
    EXPECT_EQ(item->getNormalImage()->getDisplayedOpacity(), 100 * 128 / 255);
    item->setColor(Color3B(125, 125, 125));
    // The pressed image is hidden at this point but must take the colour all the same, or it would
    // show the old one when next pressed.
    EXPECT_EQ(item->getSelectedImage()->getDisplayedColor(), Color3B(125, 125, 125));
}

TEST_F(MenuTest, TransparentItemsStillTakeTaps) {
    auto menu = addMenu(scene());
    auto item = addItem(menu.get(), 200, 300, 1);
    // Opacity plays no part in hit testing, unlike visibility, so an invisible tap area can be
    // made this way.
    item->setOpacity(0);
    tap(200, 300);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, CallbackMayRemoveTheItemTheMenuOrItsSiblings) {
    struct Case {
        const char* name;
        int action;  // 0 item, 1 menu, 2 siblings, 3 the menu's parent, 4 all children of the menu
    } cases[] = {{"item", 0}, {"menu", 1}, {"siblings", 2}, {"parent", 3}, {"all items", 4}};
    for (const Case& c : cases) {
        auto parent = Node::create();
        scene()->addChild(parent.get());
        RefPtr<Menu> menu = addMenu(parent.get());
        std::vector<RefPtr<MenuItem>> items;
        int calls = 0;
        for (int i = 0; i < 3; ++i) {
            // The temporary handles from box() last until the end of this statement, so the item
            // must have taken its own references by then.
            auto item = MenuItemSprite::create(box(100, 50).get(), box(100, 50).get());
            item->setPosition(100 + 150 * i, 300);
            menu->addChild(item.get());
            items.push_back(item);
        }
        Menu* m = menu.get();
        Node* p = parent.get();
        // The menu and its parent are captured as plain pointers by value because the menu's
        // handle is reset before the tap; reading it through a reference would then give null.
        items[1]->setCallback([&, m, p](Ref* sender) {
            ++calls;
            auto* it = static_cast<MenuItem*>(sender);
            switch (c.action) {
                case 0: it->removeFromParent(); break;
                case 1: m->removeFromParent(); break;
                case 2:
                    m->removeChild(items[0].get());
                    m->removeChild(items[2].get());
                    break;
                case 3: p->removeFromParent(); break;
                case 4: m->removeAllChildren(); break;
            }
        });
        // Only the scene graph keeps the menu from here on.
        menu.reset();
        items[0].reset();
        items[2].reset();
        // The middle item stands at 100 + 150 * 1 = 250. The removal happens inside its call-back,
        // while the menu is still handling the release.
        tap(250, 300);
        EXPECT_EQ(calls, 1) << c.name;
        tap(250, 300);  // whatever was removed no longer fires
        // Case 2 leaves the tapped item in place, so it fires a second time. In the other cases
        // the item has left the scene, by itself or with an ancestor.
        EXPECT_EQ(calls, (c.action == 2) ? 2 : 1) << c.name;
        // Runs a frame over what is left of the tree after the removal.
        step();
        parent->removeFromParent();
    }
}

TEST_F(MenuTest, MenuRemovedWhileATouchIsDownFiresNothing) {
    auto menu = addMenu(scene());
    auto item = addItem(menu.get(), 200, 300, 1);
    touchBegan(200, 300);
    // The local handle keeps the menu alive while it is out of the scene, so that it can be added
    // again below.
    menu->removeFromParent();
    touchEnded(200, 300);
    EXPECT_TRUE(fired.empty());
    // Removal must also clear the highlight, or the item would come back looking pressed.
    EXPECT_FALSE(item->isSelected());
    // Back in the scene, it works again.
    scene()->addChild(menu.get());
    // Fires only if the interrupted touch has left nothing behind that stops the menu from
    // claiming a new one.
    tap(200, 300);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, ToggleAdvancesItsIndexBeforeTheCallback) {
    std::vector<unsigned> seen;
    std::vector<MenuItem*> subs;
    // Owns the sub-items for the whole test. The toggle has just its current one as a child, so
    // the plain pointers in subs should not depend on the scene graph.
    std::vector<RefPtr<MenuItemSprite>> keep;
    for (int i = 0; i < 3; ++i) {
        // The widths 80, 90 and 100 differ so that the toggle's size tells which sub-item is
        // showing.
        keep.push_back(MenuItemSprite::create(box(80 + 10 * i, 40).get(), box(80 + 10 * i, 40).get()));
        subs.push_back(keep.back().get());
    }
    RefPtr<MenuItemToggle> toggle;
    toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) {
            // The handle is captured by reference and declared before the call that fills it, so
            // by the time of a tap it holds the finished toggle.
            EXPECT_EQ(sender, toggle.get());
            seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
        },
        subs);
    toggle->setPosition(300, 300);
    auto menu = addMenu(scene());
    menu->addChild(toggle.get());
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle->getSelectedItem(), subs[0]);
    // With three sub-items the fourth tap shows the wrap: the index goes 1, 2, 0, 1. The call-back
    // already sees the new value.
    for (int i = 0; i < 4; ++i) tap(300, 300);
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 0, 1}));
    // The toggle shows only its current sub-item and takes its size.
    EXPECT_EQ(subs[1]->getParent(), toggle.get());
    EXPECT_EQ(subs[0]->getParent(), nullptr);
    // Sub-item 1 is current after the four taps, and its width is 80 + 10 * 1 = 90.
    EXPECT_EQ(toggle->getContentSize(), Size(90, 40));

    toggle->setSelectedIndex(2);
    EXPECT_EQ(toggle->getSelectedItem(), subs[2]);
    toggle->setSelectedIndex(7);  // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 2u);

    // A disabled toggle neither advances nor calls back.
    toggle->setEnabled(false);
    tap(300, 300);
    EXPECT_EQ(toggle->getSelectedIndex(), 2u);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(MenuTest, ToggleForwardsHighlightToItsCurrentSubItem) {
    auto on = MenuItemSprite::create(box(50, 50).get(), box(50, 50).get());
    auto off = MenuItemSprite::create(box(50, 50).get(), box(50, 50).get());
    // With no call-back given, a tap must still advance the toggle.
    auto toggle = MenuItemToggle::createWithCallback(nullptr, {on.get(), off.get()});
    toggle->setPosition(100, 100);
    auto menu = addMenu(scene());
    menu->addChild(toggle.get());
    touchBegan(100, 100);
    EXPECT_TRUE(on->isSelected());
    EXPECT_TRUE(on->getSelectedImage()->isVisible());
    touchEnded(100, 100);
    // The release has to clear the highlight on the old sub-item as well as swap it out, or it
    // would still look pressed when its turn comes round again.
    EXPECT_FALSE(on->isSelected());
    EXPECT_EQ(toggle->getSelectedItem(), off.get());
}

TEST_F(MenuTest, AlignItemsHorizontallyCentresTheRowOnTheMenu) {
    auto menu = Menu::create();
    std::vector<float> widths = {100, 60, 140};
    std::vector<RefPtr<MenuItemSprite>> items;
    for (float w : widths) {
        items.push_back(MenuItemSprite::create(box(w, 40).get(), box(w, 40).get()));
        menu->addChild(items.back().get());
    }
    // The widths add up to 300. With padding 10 the row is 320 wide and starts at -160, so the
    // items cover -160 to -60, -50 to 10 and 20 to 160. The second round also shows that a new
    // alignment replaces the earlier one.
    for (float padding : {0.0f, 10.0f}) {
        menu->alignItemsHorizontallyWithPadding(padding);
        float total = 300 + 2 * padding;
        float left = -total / 2;
        for (size_t i = 0; i < items.size(); ++i) {
            Rect b = items[i]->getBoundingBox();
            EXPECT_FLOAT_EQ(b.getMinX(), left) << padding << " " << i;
            EXPECT_FLOAT_EQ(b.getMidY(), 0);
            left = b.getMaxX() + padding;
        }
    }
    menu->alignItemsVerticallyWithPadding(0);
    // Three items of 40 make a column of 120 centred on the menu, from 60 down to -60, with the
    // first item on top.
    EXPECT_FLOAT_EQ(items[0]->getBoundingBox().getMaxY(), 60);
    EXPECT_FLOAT_EQ(items[2]->getBoundingBox().getMinY(), -60);
}

TEST_F(MenuTest, MenuStartsAtTheWindowCentreLikeALayer) {
    auto menu = Menu::create();
    Size win = Director::getInstance()->getWinSize();
    EXPECT_EQ(menu->getPosition(), Vec2(win.width / 2, win.height / 2));
    EXPECT_EQ(menu->getContentSize(), win);
    auto item = MenuItemSprite::create(box(100, 50).get(), box(100, 50).get(), [this](Ref* s) { fired.push_back(s); });
    menu->addChild(item.get());
    scene()->addChild(menu.get());
    // The item was given no position, so it sits at the menu's origin, which is the window's
    // centre.
    tap(win.width / 2, win.height / 2);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTest, OnlyOneTouchAtATime) {
    auto menu = addMenu(scene());
    auto a = addItem(menu.get(), 200, 300, 1);
    auto b = addItem(menu.get(), 400, 300, 2);
    touchBegan(200, 300, 1);
    touchBegan(400, 300, 2);  // a second finger is not claimed
    EXPECT_FALSE(b->isSelected());
    // The unclaimed finger lifts first, over b, while the first is still down. That must neither
    // fire b nor end the touch that the menu is following.
    touchEnded(400, 300, 2);
    touchEnded(200, 300, 1);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], a.get());
}

}  // namespace
