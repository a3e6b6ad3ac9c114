// Scroll views: offsets and their limits, animated offsets, the delegate,
// dragging with and without bounce, taps and drags over menus inside the
// view, and clipping of what lies outside the view.

#include <cmath>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// Reads the offset back from the view at each notification, so the list holds the values the view
// really took, after clamping, and its length is the number of notifications.
struct CountingDelegate : ScrollViewDelegate {
    std::vector<Vec2> offsets;
    void scrollViewDidScroll(ScrollView* v) override { offsets.push_back(v->getContentOffset()); }
};

class ScrollViewTest : public kelbotest::EngineHarness {
protected:
    // A vertical 640 x 1000 view at (0, 200) over a 640 x 3000 container.
    RefPtr<ScrollView> addVerticalView(bool bounce) {
        auto v = ScrollView::create(Size(640, 1000));
        v->setDirection(ScrollView::Direction::VERTICAL);
        v->setBounceable(bounce);
        v->setContentSize(Size(640, 3000));
        // As a child of the scene the view covers world y 200 to 1200, and a container point y is
        // seen at world y 200 + offset + y. The touch points in the tests rely on this.
        v->setPosition(0, 200);
        v->setDelegate(&delegate);
        scene()->addChild(v.get());
        return v;
    }
    void drag(Vec2 from, Vec2 to, int steps = 5) {
        touchBegan(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            Vec2 p = from + (to - from) * (float(i) / steps);
            touchMoved(p.x, p.y);
        }
        touchEnded(to.x, to.y);
    }
    CountingDelegate delegate;
};

TEST_F(ScrollViewTest, SetContentOffsetIsClampedToTheContent) {
    auto v = addVerticalView(false);
    // The lower limit is view size minus content size on each axis: 640 - 640 = 0 across and 1000
    // - 3000 = -2000 upwards.
    EXPECT_EQ(v->minContainerOffset(), Vec2(0, 1000 - 3000));
    EXPECT_EQ(v->maxContainerOffset(), Vec2(0, 0));
    // Each axis is clamped by itself. There is no room sideways, so an x of -40 or 30 comes back
    // as 0 while a y of -700 is kept.
    struct Case {
        Vec2 asked, expected;
    } cases[] = {
        {{0, -500}, {0, -500}},   {{0, 100}, {0, 0}},   {{0, -2500}, {0, -2000}},
        {{-40, -700}, {0, -700}}, {{30, -2000}, {0, -2000}},
    };
    for (const Case& c : cases) {
        v->setContentOffset(c.asked);
        EXPECT_EQ(v->getContentOffset(), c.expected) << c.asked.x << "," << c.asked.y;
    }
    // The same holds with bounce on: only a finger can pull past the edges.
    v->setBounceable(true);
    v->setContentOffset(Vec2(0, 400));
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, WideAndSmallContentLimits) {
    auto v = ScrollView::create(Size(400, 300));
    // Content larger than the view gives 400 - 1000 = -600 and 300 - 900 = -600 as the minimum.
    // Content of 200 x 100 has no room to move: both limits are y = 300 - 100 = 200, which puts
    // its top edge on the view's top edge.
    struct Case {
        Size content;
        Vec2 min, max;
    } cases[] = {
        {{1000, 900}, {-600, -600}, {0, 0}},
        {{200, 100}, {0, 200}, {0, 200}},  // smaller: against the left and top edges
        {{400, 300}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        // One view goes through all the sizes, so the limits have to be worked out anew from the
        // current content size and not kept from the case before.
        v->setContentSize(c.content);
        EXPECT_EQ(v->getContentSize(), c.content);
        EXPECT_EQ(v->minContainerOffset(), c.min);
        EXPECT_EQ(v->maxContainerOffset(), c.max);
        // 5000 lies beyond the limits of all three cases, so the offset read back is the limit
        // itself. For the small content both calls end at (0, 200).
        v->setContentOffset(Vec2(-5000, -5000));
        EXPECT_EQ(v->getContentOffset(), c.min);
        v->setContentOffset(Vec2(5000, 5000));
        EXPECT_EQ(v->getContentOffset(), c.max);
    }
    // The node's own size stays the view size.
    EXPECT_EQ(static_cast<Node*>(v.get())->getContentSize(), Size(400, 300));
}

TEST_F(ScrollViewTest, ShrinkingTheContentPullsTheOffsetBackInRange) {
    auto v = addVerticalView(false);
    v->setContentOffset(Vec2(0, -2000));
    // The new minimum is 1000 - 1500 = -500. The offset of -2000 now lies below it, and
    // setContentSize alone has to correct that, with no further call to setContentOffset.
    v->setContentSize(Size(640, 1500));
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -500));
}

TEST_F(ScrollViewTest, DelegateHearsEveryChangeAndOnlyChanges) {
    auto v = addVerticalView(false);
    // Setting up the view may already have notified the delegate. The list is emptied so that it
    // can be compared as a whole below.
    delegate.offsets.clear();
    v->setContentOffset(Vec2(0, -300));
    // Whether something changed is decided on the clamped value: -300 repeats and stays silent, 50
    // becomes 0 and is reported, and 10 also becomes 0 and stays silent. Four calls leave two
    // entries.
    v->setContentOffset(Vec2(0, -300));
    v->setContentOffset(Vec2(0, 50));  // clamped to 0
    v->setContentOffset(Vec2(0, 10));  // still 0: no change
    EXPECT_EQ(delegate.offsets, (std::vector<Vec2>{{0, -300}, {0, 0}}));
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterItsDuration) {
    auto v = addVerticalView(false);
    delegate.offsets.clear();
    // The animated form only starts the movement. The offset stays at 0 until a frame has been
    // stepped, though the view already counts as scrolling.
    v->setContentOffset(Vec2(0, -1200), true);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    EXPECT_TRUE(v->isScrolling());
    // Three frames must be shorter than the whole animation, so that the offset is caught strictly
    // between start and target.
    step(3);
    float mid = v->getContentOffset().y;
    EXPECT_LT(mid, 0);
    EXPECT_GT(mid, -1200);
    // With the three frames already run this goes past the end of the animation, so the offset
    // must stop exactly on the target and not overshoot.
    stepSeconds(ScrollView::kAnimationDuration);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -1200));
    EXPECT_FALSE(v->isScrolling());
    // The delegate is told of the offsets on the way as well, not just of the final one.
    EXPECT_GT(delegate.offsets.size(), 3u);
    EXPECT_EQ(delegate.offsets.back(), Vec2(0, -1200));
    // A target past the end is clamped before the animation starts.
    v->setContentOffsetInDuration(Vec2(0, -9000), 0.5f);
    // A little more than the 0.5 seconds asked for, so that the last frame of the animation is
    // surely included.
    stepSeconds(0.6);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -2000));
}

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFingerAlongItsDirection) {
    auto v = addVerticalView(false);
    v->setContentOffset(Vec2(0, -1000));
    touchBegan(300, 600);
    touchMoved(340, 650);
    touchMoved(360, 750);
    EXPECT_TRUE(v->isDragging());
    // The finger's whole way since touching down counts: 750 - 600 = 150, and -1000 + 150 = -850.
    // Moving back to 700 leaves 100, hence -900 below.
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -850));  // x ignored, y follows the finger
    touchMoved(360, 700);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -900));
    touchEnded(360, 700);
    EXPECT_FALSE(v->isDragging());
}

TEST_F(ScrollViewTest, DragFollowsTheFingerThroughAScaledParent) {
    auto holder = Node::create();
    // At half scale the view covers 320 x 500 on the screen, so a touch at (100, 100) is still
    // inside it. Finger movement has to be converted into the view's own space before it is added:
    // 50 / 0.5 = 100.
    holder->setScale(0.5f);
    scene()->addChild(holder.get());
    auto v = ScrollView::create(Size(640, 1000));
    v->setDirection(ScrollView::Direction::VERTICAL);
    v->setContentSize(Size(640, 3000));
    holder->addChild(v.get());
    v->setContentOffset(Vec2(0, -1000));
    touchBegan(100, 100);
    touchMoved(100, 150);  // 50 on screen is 100 in the view
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -900));
    touchEnded(100, 150);
}

TEST_F(ScrollViewTest, WithoutBounceAFingerCannotPullPastTheEdges) {
    auto v = addVerticalView(false);
    // Traced through the limits -2000 and 0: 0 + 300 is cut to 0, -1900 - 300 = -2200 is cut to
    // -2000, -100 + 300 = 200 is cut to 0, and -1000 - 300 = -1300 fits and is kept.
    struct Case {
        float start, fingerDy, expected;
    } cases[] = {{0, 300, 0}, {-1900, -300, -2000}, {-100, 300, 0}, {-1000, -300, -1300}};
    for (const Case& c : cases) {
        v->setContentOffset(Vec2(0, c.start));
        touchBegan(300, 600);
        touchMoved(300, 600 + c.fingerDy / 2);
        touchMoved(300, 600 + c.fingerDy);
        EXPECT_FLOAT_EQ(v->getContentOffset().y, c.expected) << c.start << " " << c.fingerDy;
        touchEnded(300, 600 + c.fingerDy);
        stepSeconds(2);  // any glide stays inside the limits
        EXPECT_GE(v->getContentOffset().y, -2000);
        EXPECT_LE(v->getContentOffset().y, 0);
    }
}

TEST_F(ScrollViewTest, WithBounceAPullStretchesAndSpringsBack) {
    auto v = addVerticalView(true);
    touchBegan(300, 600);
    touchMoved(300, 700);   // past the threshold, but 100 beyond the top edge
    EXPECT_FLOAT_EQ(v->getContentOffset().y, 50);  // half the finger's way
    touchMoved(300, 800);
    // The stretch is half of the whole pull past the edge: a finger 200 away from its start gives
    // 100.
    EXPECT_FLOAT_EQ(v->getContentOffset().y, 100);
    step(30);  // holding still: no spring back while the finger is down
    EXPECT_FLOAT_EQ(v->getContentOffset().y, 100);
    touchEnded(300, 800);
    stepSeconds(1);
    // Exact equality is meant: the spring has to end on the edge itself within the second, not
    // merely close to it.
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, MovementBelowTheThresholdDoesNotScroll) {
    auto v = addVerticalView(false);
    v->setContentOffset(Vec2(0, -1000));
    touchBegan(300, 600);
    // The distances are written in terms of kTapThreshold, so the test still holds if that
    // constant is changed.
    touchMoved(300, 600 + ScrollView::kTapThreshold - 1);
    EXPECT_FALSE(v->isDragging());
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -1000));
    touchMoved(300, 600 + 2 * ScrollView::kTapThreshold);
    EXPECT_TRUE(v->isDragging());
    // Once the threshold is crossed the content catches up with the finger. The part moved below
    // the threshold is included, not subtracted, so the full 2 * kTapThreshold shows in the
    // offset.
    EXPECT_EQ(v->getContentOffset(), Vec2(0, -1000 + 2 * ScrollView::kTapThreshold));
    touchEnded(300, 600 + 2 * ScrollView::kTapThreshold);
}

TEST_F(ScrollViewTest, ReleasedFlingGlidesOnSlowsDownAndStaysInRange) {
    auto v = addVerticalView(false);
    v->setContentOffset(Vec2(0, -1500));
    touchBegan(300, 400);
    for (int i = 1; i <= 4; ++i) {
        touchMoved(300, 400 + 40 * i);
        // A frame passes after each move, which gives the finger a speed of 40 units per frame for
        // the glide to start from.
        step();
    }
    touchEnded(300, 560);
    float atRelease = v->getContentOffset().y;
    step();
    float next = v->getContentOffset().y;
    EXPECT_GT(next, atRelease);  // keeps going the same way
    // Long enough for the glide to die out. The finger's 160 units leave the offset at -1340, so
    // there is plenty of room before the limit at 0.
    stepSeconds(5);
    float rest = v->getContentOffset().y;
    EXPECT_FALSE(v->isScrolling());
    EXPECT_GT(rest, next);
    EXPECT_LE(rest, 0);
    step(10);
    // Compared exactly: once the view reports that it is no longer scrolling, further frames must
    // not move it at all.
    EXPECT_EQ(v->getContentOffset().y, rest);
}

TEST_F(ScrollViewTest, FingerHeldStillBeforeReleaseDoesNotGlide) {
    auto v = addVerticalView(false);
    v->setContentOffset(Vec2(0, -1500));
    touchBegan(300, 400);
    touchMoved(300, 500);
    // No move arrives for half a second, so the speed of the earlier 100 unit jump must have
    // lapsed by the time the finger lifts.
    stepSeconds(0.5);
    touchEnded(300, 500);
    float atRelease = v->getContentOffset().y;
    stepSeconds(1);
    EXPECT_EQ(v->getContentOffset().y, atRelease);
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewAreNotClaimed) {
    auto v = addVerticalView(false);
    int below = 0;
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return true;
    };
    // With a fixed priority of 1 this listener comes after those ordered by the scene graph, so it
    // counts just the touches that the view let pass.
    dispatcher()->addEventListenerWithFixedPriority(l.get(), 1);
    tap(300, 100);   // under the view (it starts at y 200)
    tap(300, 1250);  // above it
    EXPECT_EQ(below, 2);
    tap(300, 700);
    EXPECT_EQ(below, 2);
    // With touch turned off the view claims nothing, even inside its bounds, and the same tap now
    // reaches the listener behind it.
    v->setTouchEnabled(false);
    tap(300, 700);
    EXPECT_EQ(below, 3);
}

// The level map: a tall view full of one-button menus.
class ScrollViewWithMenusTest : public ScrollViewTest {
protected:
    void SetUp() override {
        ScrollViewTest::SetUp();
        view = addVerticalView(false);
        // Each button sits in a menu of its own, so twenty menus compete with the view for every
        // touch. Buttons are 120 high and 150 apart, leaving gaps of 30 between them.
        for (int i = 0; i < 20; ++i) {
            RefPtr<Node> n = Node::create(), s = Node::create();
            n->setContentSize(Size(120, 120));
            s->setContentSize(Size(120, 120));
            auto item = MenuItemSprite::create(n.get(), s.get(), [this, i](Ref*) { fired.push_back(i); });
            item->setPosition(320, 100 + 150 * i);  // in container coordinates
            auto menu = Menu::createWithItem(item.get());
            menu->setPosition(0, 0);
            view->addChild(menu.get(), 2);
            items.push_back(item);
        }
        view->setContentOffset(Vec2(0, -600));  // button i at world y 200 - 600 + 100 + 150 i
    }
    // Valid only while the offset is -600; for example button 6 is at -300 + 900 = 600. Tests that
    // scroll have to work out the position again from the new offset.
    float worldY(int i) const { return 200 - 600 + 100 + 150.0f * i; }

    RefPtr<ScrollView> view;
    std::vector<RefPtr<MenuItemSprite>> items;
    std::vector<int> fired;
};

TEST_F(ScrollViewWithMenusTest, TapOnAButtonFiresItAndDoesNotScroll) {
    tap(320, worldY(6));
    EXPECT_EQ(fired, std::vector<int>{6});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
    // A tap with a little jitter is still a tap.
    touchBegan(320, worldY(7));
    // The finger wanders 3 across and 4 up and lifts 5 up. All of this has to stay below the drag
    // threshold, or the press would be cancelled.
    touchMoved(323, worldY(7) + 4);
    touchEnded(322, worldY(7) + 5);
    EXPECT_EQ(fired, (std::vector<int>{6, 7}));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
}

TEST_F(ScrollViewWithMenusTest, DragStartingOnAButtonScrollsAndFiresNothing) {
    touchBegan(320, worldY(5));
    // The menu gets the touch at once and shows the button pressed. Only when the finger has moved
    // 40 does the view take over, and it must then cancel the press, which the unselected state
    // shows.
    EXPECT_TRUE(items[5]->isSelected());
    touchMoved(320, worldY(5) + 40);
    EXPECT_FALSE(items[5]->isSelected());
    touchMoved(320, worldY(5) + 200);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -400));
    // The content has followed the finger by 200, so button 5, first at 450, lies at 650 under the
    // release point. The cancelled press must not fire even so.
    touchEnded(320, worldY(5) + 200);  // released over another button
    EXPECT_TRUE(fired.empty());
    for (auto& i : items) EXPECT_FALSE(i->isSelected());
    // And the next tap works as usual.
    stepSeconds(2);
    // Read after waiting, because the released drag may have glided on from -400.
    float off = view->getContentOffset().y;
    // Finds the lowest button centred at world y 400 or higher, well inside the view. At an offset
    // of -400 the centres are at -100 + 150 * i, so 350 for button 3 is passed over and button 4
    // at 500 is taken.
    int i = 0;
    while (200 + off + 100 + 150 * i < 400) ++i;
    tap(320, 200 + off + 100 + 150 * i);
    EXPECT_EQ(fired, std::vector<int>{i});
}

TEST_F(ScrollViewWithMenusTest, DragBetweenButtonsScrollsToo) {
    // The buttons span x 260 to 380, so x 100 misses them. A menu without a button under the
    // finger must leave the touch to the view.
    touchBegan(100, 700);
    touchMoved(100, 800);
    touchEnded(100, 800);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -500));
    EXPECT_TRUE(fired.empty());
}

TEST_F(ScrollViewWithMenusTest, ButtonsScrolledOutOfTheViewCannotBeTapped) {
    view->setContentOffset(Vec2(0, -700));
    float y3 = 200 - 700 + 100 + 150 * 3;   // 50: below the view, which starts at 200
    // The point is right on button 3, so the menu's own hit test would accept it. It is the view's
    // bounds that have to rule it out.
    tap(320, y3);
    EXPECT_TRUE(fired.empty());
    float y4 = y3 + 150;  // 200: on the view's bottom edge, half inside
    // Button 4 covers 140 to 260, and the tap at 210 is within both the button and the view.
    tap(320, y4 + 10);
    EXPECT_EQ(fired, std::vector<int>{4});
}

TEST_F(ScrollViewWithMenusTest, AButtonMayRemoveTheWholeViewFromItsCallback) {
    // A plain pointer, because a RefPtr captured in the callback would make the view own a
    // reference to itself through its button.
    ScrollView* v = view.get();
    items[6]->setCallback([this, v](Ref*) {
        fired.push_back(-1);
        v->removeFromParent();
    });
    // The fixture gives up its references, so the scene tree is left holding the view and its
    // buttons. Removing the view inside the callback can then destroy them while the tap is still
    // being handled.
    view.reset();
    items.clear();
    tap(320, worldY(6));
    EXPECT_EQ(fired, std::vector<int>{-1});
    step();
    // Nothing is left at this point to press, so the count stays at one.
    tap(320, worldY(6));
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(ScrollViewTest, DrawingIsClippedToTheView) {
    auto v = ScrollView::create(Size(300, 300));
    v->setPosition(100, 100);
    v->setContentSize(Size(300, 3000));
    scene()->addChild(v.get());
    // Solid-coloured children: inside, partly inside, and wholly outside the view.
    struct Case {
        // Positions are in the container, which starts at world (100, 100). The box at (250, 280)
        // reaches up to 320 and so crosses the view's top edge at 300; the one at x -200 ends at
        // -160, left of the view.
        Vec2 pos;
        bool drawn;
    } cases[] = {{{50, 50}, true}, {{250, 280}, true}, {{50, 400}, false}, {{50, 2000}, false}, {{-200, 50}, false}};
    std::vector<RefPtr<LayerColor>> boxes;
    for (const Case& c : cases) {
        auto b = LayerColor::create(Color4B(255, 0, 0, 255), 40, 40);
        b->setPosition(c.pos);
        v->addChild(b.get());
        boxes.push_back(b);
    }
    renderer_.setRecording(true);
    step();
    const auto& records = renderer_.getRecords();
    // An upright view clips to its rectangle: no stencil geometry is drawn.
    ASSERT_EQ(renderer_.getClipRects().size(), 1u);
    const Rect& clip = renderer_.getClipRects()[0];
    EXPECT_FLOAT_EQ(clip.origin.x, 100);
    EXPECT_FLOAT_EQ(clip.origin.y, 100);
    EXPECT_FLOAT_EQ(clip.size.width, 300);
    EXPECT_FLOAT_EQ(clip.size.height, 300);
    EXPECT_EQ(renderer_.getStats().stencilClips, 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        float wx = 100 + cases[i].pos.x, wy = 100 + cases[i].pos.y;
        // A box is recognised by its first vertex, its lower left corner in world coordinates, and
        // must have been drawn inside exactly one clip. The coordinates are whole numbers, so
        // comparing floats with == is exact here.
        bool found = false;
        for (size_t r = 0; r < records.size(); ++r)
            if (records[r].first.x == wx && records[r].first.y == wy && records[r].clipDepth == 1) found = true;
        EXPECT_EQ(found, cases[i].drawn) << i;
    }
    // Scrolled, a hidden child comes into view.
    v->setContentOffset(Vec2(0, -300));
    step();
    bool found = false;
    for (auto& r : renderer_.getRecords())
        if (r.first.x == 150 && r.first.y == 100 + 400 - 300) found = true;
    EXPECT_TRUE(found);
}

TEST_F(ScrollViewTest, TurnedViewClipsThroughTheStencil) {
    auto holder = Node::create();
    // After a turn the view's outline is no longer an upright rectangle on the screen, so a clip
    // rectangle cannot describe it and the stencil has to be used.
    holder->setRotation(30);
    scene()->addChild(holder.get());
    auto v = ScrollView::create(Size(300, 300));
    v->setPosition(100, 100);
    v->setContentSize(Size(300, 3000));
    holder->addChild(v.get());
    auto box = LayerColor::create(Color4B(255, 0, 0, 255), 40, 40);
    box->setPosition(50, 50);
    v->addChild(box.get());
    renderer_.setRecording(true);
    step();
    EXPECT_TRUE(renderer_.getClipRects().empty());
    EXPECT_EQ(renderer_.getStats().stencilClips, 1);
    EXPECT_EQ(renderer_.getStats().rectClips, 0);
    // The stencil quad, then the box inside the clip.
    const auto& records = renderer_.getRecords();
    ASSERT_EQ(records.size(), 2u);
    // The order matters: the stencil shape must be drawn before the box that is tested against it.
    EXPECT_EQ(records[0].texture, nullptr);
    EXPECT_EQ(records[1].clipDepth, 1);
}

}  // namespace

namespace {

// A layer that swallows every touch, as a pop-up does.
RefPtr<Layer> addModalLayer(Scene* scene) {
    auto modal = Layer::create();
    auto swallow = EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Swallowing applies to touches that are claimed, so the callback has to return true for each
    // of them.
    swallow->onTouchBegan = [](Touch*, Event*) { return true; };
    // The listener is tied to the layer, so the layer's place in the scene decides its turn, and
    // it goes out of use when the layer is removed.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow.get(), modal.get());
    scene->addChild(modal, 10);
    return modal;
}

TEST_F(ScrollViewTest, TheMouseWheelScrollsTheViewUnderThePointer) {
    auto v = addVerticalView(false);
    EventDispatcher* ev = Director::getInstance()->getEventDispatcher();
    v->setContentOffset(Vec2(0, -1000));
    // Away from the player: towards the top of the content (the offset falls).
    EXPECT_TRUE(ev->dispatchScroll(Vec2(320, 700), 1));
    EXPECT_FLOAT_EQ(v->getContentOffset().y, -1000 - ScrollView::kWheelStep);
    EXPECT_TRUE(ev->dispatchScroll(Vec2(320, 700), -2.5f));
    // One step down and two and a half steps up make 1.5 steps up from -1000. Fractions of a step
    // count in full.
    EXPECT_FLOAT_EQ(v->getContentOffset().y, -1000 + 1.5f * ScrollView::kWheelStep);
    EXPECT_FALSE(delegate.offsets.empty());
    // Within the extent, however far the wheel turns.
    ev->dispatchScroll(Vec2(320, 700), 100);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, v->minContainerOffset().y);
    ev->dispatchScroll(Vec2(320, 700), -100);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, 0);
    // Outside the view, or with a finger down on it, nothing moves.
    EXPECT_FALSE(ev->dispatchScroll(Vec2(320, 100), 1));
    touchBegan(320, 700);
    // At offset 0 a positive turn would have room to move the content, so an unchanged offset
    // shows that the finger blocked the wheel and not the limit.
    EXPECT_FALSE(ev->dispatchScroll(Vec2(320, 700), 1));
    touchEnded(320, 700);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, 0);
    // A sideways view turns with the wheel too.
    auto h = ScrollView::create(Size(300, 100));
    h->setDirection(ScrollView::Direction::HORIZONTAL);
    h->setContentSize(Size(900, 100));
    h->setPosition(0, 1250);
    scene()->addChild(h.get(), 5);
    h->setContentOffset(Vec2(-300, 0));
    // The sign is the other way round from the vertical view: a positive turn raises x. The range
    // here is 300 - 900 = -600 to 0, and starting at -300 leaves room on both sides.
    EXPECT_TRUE(ev->dispatchScroll(Vec2(100, 1300), 1));
    EXPECT_FLOAT_EQ(h->getContentOffset().x, -300 + ScrollView::kWheelStep);
}

TEST_F(ScrollViewTest, MenusLetTheWheelThroughAndPopUpsStopIt) {
    auto v = addVerticalView(false);
    EventDispatcher* ev = Director::getInstance()->getEventDispatcher();
    // A button inside the view, and one drawn above it outside the view's list.
    auto inside = MenuItemSprite::create(Sprite::create(), Sprite::create(), nullptr);
    inside->setContentSize(Size(200, 200));
    auto menu = Menu::createWithItem(inside.get());
    menu->setPosition(Vec2(320, 700));
    v->addChild(menu.get());
    auto above = Menu::createWithItem(MenuItemSprite::create(Sprite::create(), Sprite::create(), nullptr).get());
    scene()->addChild(above.get(), 5);
    v->setContentOffset(Vec2(0, -1000));
    // The menu at order 5 lies in front of the view, yet the wheel passes it and raises the offset
    // by one step.
    EXPECT_TRUE(ev->dispatchScroll(Vec2(320, 700), -1));
    EXPECT_FLOAT_EQ(v->getContentOffset().y, -1000 + ScrollView::kWheelStep);
    // A pop-up over the view keeps the wheel from the view below it.
    auto modal = addModalLayer(scene());
    EXPECT_FALSE(ev->dispatchScroll(Vec2(320, 700), -1));
    EXPECT_FLOAT_EQ(v->getContentOffset().y, -1000 + ScrollView::kWheelStep);
    // A list inside the pop-up still scrolls.
    auto list = ScrollView::create(Size(400, 400));
    list->setDirection(ScrollView::Direction::VERTICAL);
    list->setContentSize(Size(400, 1200));
    list->setPosition(100, 500);
    modal->addChild(list.get());
    // The pointer is over both lists, at (300, 700). The one inside the pop-up is in front of the
    // pop-up's own listener and so gets the wheel first, moving from 0 down by one step.
    EXPECT_TRUE(ev->dispatchScroll(Vec2(300, 700), 1));
    EXPECT_FLOAT_EQ(list->getContentOffset().y, -ScrollView::kWheelStep);
    modal->removeFromParent();
    // With the pop-up gone its block has gone too, and the wheel reaches the first view again.
    EXPECT_TRUE(ev->dispatchScroll(Vec2(320, 700), -1));
}

}  // namespace
