// Which of several overlapping touch receivers gets a touch: menus under
// and inside swallowing pop-ups, and fixed-priority listeners.

#include <string>
#include <vector>

#include "engine/ui/Menu.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// Stacks touch receivers over one window point, taps it, and reads from a shared log who was asked
// and in what order. The helpers hang a menu or a swallowing layer under a given parent, and each
// receiver writes its name when the touch reaches it. Comparing the whole log also catches a
// receiver that should have been blocked, since it would show as an extra entry. A tap does not
// clear the log, so a test with two taps either clears it in between or expects the entries of
// both.
class TouchRoutingTest : public kelbotest::EngineHarness {
protected:
    // A menu with one 200 x 100 item centred on (320, 700) that logs `name`.
    RefPtr<Menu> addButton(Node* parent, const std::string& name, int z = 0) {
        RefPtr<Node> n = Node::create(), s = Node::create();
        n->setContentSize(Size(200, 100));
        s->setContentSize(Size(200, 100));
        auto item = MenuItemSprite::create(n.get(), s.get(), [this, name](Ref*) { log.push_back(name); });
        item->setPosition(320, 700);
        auto menu = Menu::createWithItem(item.get());
        // The item's position is relative to its menu, so the menu sits at the parent's origin to
        // keep the button at the point the tests tap.
        menu->setPosition(0, 0);
        parent->addChild(menu.get(), z);
        return menu;
    }
    // A full-window pop-up layer that swallows every touch it sees.
    RefPtr<Layer> addPopup(Node* parent, int z, const std::string& name) {
        auto layer = Layer::create();
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        // Claims the touch without looking at its position, so the layer also takes a tap at (50,
        // 50), far from the buttons.
        l->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name);
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l.get(), layer.get());
        parent->addChild(layer.get(), z);
        return layer;
    }
    std::vector<std::string> log;
};

TEST_F(TouchRoutingTest, SwallowingPopupBlocksTheMenusBeneathIt) {
    auto screen = Layer::create();
    scene()->addChild(screen.get());
    addButton(screen.get(), "map button", 5);
    auto popup = addPopup(screen.get(), 10, "popup");
    tap(320, 700);
    EXPECT_EQ(log, std::vector<std::string>{"popup"});

    log.clear();
    // The test still holds a reference, so the layer is not destroyed here; leaving the scene is
    // enough to silence its listener.
    popup->removeFromParent();
    tap(320, 700);
    EXPECT_EQ(log, std::vector<std::string>{"map button"});
}

TEST_F(TouchRoutingTest, MenuInsideAPopupWinsOverTheMenuBelow) {
    auto screen = Layer::create();
    scene()->addChild(screen.get());
    addButton(screen.get(), "map button", 5);
    auto popup = addPopup(screen.get(), 10, "popup backdrop");
    // z orders siblings only: this menu's 1 is below the map button's 5, but it lies inside the
    // pop-up, whose 10 decides.
    addButton(popup.get(), "popup button", 1);
    tap(320, 700);
    EXPECT_EQ(log, std::vector<std::string>{"popup button"});
    // Elsewhere the pop-up's backdrop takes the touch; the map still sees nothing.
    log.clear();
    tap(50, 50);
    EXPECT_EQ(log, std::vector<std::string>{"popup backdrop"});
}

TEST_F(TouchRoutingTest, DrawOrderDecidesBetweenSiblingMenus) {
    // Same point, same parent: the menu drawn last (higher z, or later at equal z) is asked first.
    struct Case {
        int zFirst, zSecond;
        const char* expected;
    } cases[] = {{0, 0, "second"}, {1, 0, "first"}, {-1, 3, "second"}, {2, 1, "first"}};
    for (const Case& c : cases) {
        auto screen = Layer::create();
        scene()->addChild(screen.get());
        addButton(screen.get(), "first", c.zFirst);
        addButton(screen.get(), "second", c.zSecond);
        log.clear();
        tap(320, 700);
        EXPECT_EQ(log, std::vector<std::string>{c.expected}) << c.zFirst << " " << c.zSecond;
        // Otherwise the menus of this case would stay under the same point and could take the next
        // case's tap.
        screen->removeFromParent();
    }
}

TEST_F(TouchRoutingTest, NegativeFixedPriorityComesBeforeSceneGraphListeners) {
    auto screen = Layer::create();
    scene()->addChild(screen.get());
    addButton(screen.get(), "button");
    // Swallowing takes effect only for a claimed touch: when onTouchBegan returns false, the
    // button is asked as well.
    for (bool claims : {true, false}) {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this, claims](Touch*, Event*) {
            log.push_back("fixed -2");
            return claims;
        };
        dispatcher()->addEventListenerWithFixedPriority(l.get(), -2);
        log.clear();
        tap(320, 700);
        if (claims) {
            EXPECT_EQ(log, std::vector<std::string>{"fixed -2"});
        } else {
            EXPECT_EQ(log, (std::vector<std::string>{"fixed -2", "button"}));
        }
        // A fixed-priority listener belongs to no node, so it is removed by hand; the claiming one
        // would otherwise still block the button in the second round.
        dispatcher()->removeEventListener(l.get());
    }
}

TEST_F(TouchRoutingTest, PositiveFixedPriorityOnlySeesWhatTheMenusLeave) {
    auto screen = Layer::create();
    scene()->addChild(screen.get());
    addButton(screen.get(), "button");
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("fixed 1");
        return true;
    };
    dispatcher()->addEventListenerWithFixedPriority(l.get(), 1);
    tap(320, 700);
    tap(20, 20);
    // One entry per tap: the button keeps the first from the listener, and the second, at (20,
    // 20), misses the button.
    EXPECT_EQ(log, (std::vector<std::string>{"button", "fixed 1"}));
}

TEST_F(TouchRoutingTest, PopupRemovingItselfFromItsButtonUncoversTheMenuBelow) {
    auto screen = Layer::create();
    scene()->addChild(screen.get());
    addButton(screen.get(), "map button", 5);
    auto popup = addPopup(screen.get(), 10, "popup");
    auto close = addButton(popup.get(), "close", 1);
    // A raw pointer, because a counted one inside the callback would make the pop-up own itself
    // through its button.
    Layer* p = popup.get();
    static_cast<MenuItem*>(close->getChildren()[0].get())->setCallback([this, p](Ref*) {
        log.push_back("close");
        p->removeFromParent();
    });
    // With the test's references gone, removeFromParent can release the pop-up and its button
    // while the button's own callback is running.
    popup.reset();
    close.reset();
    tap(320, 700);
    tap(320, 700);
    EXPECT_EQ(log, (std::vector<std::string>{"close", "map button"}));
}

}  // namespace
