/*
 * Sends taps and key events through the event dispatcher and checks which listeners hear them, in
 * what order, and where a touch stops. Layers made by addLayer() append to one shared log, so a
 * test can compare the exact sequence of began and ended calls, including calls that must be
 * absent. The removal test also changes the scene from inside a handler, while the dispatch is
 * still going on.
 */
#include <string>
#include <vector>

#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

class TouchTest : public kelbotest::EngineHarness {
protected:
    // A full-screen layer whose listener logs and claims touches.
    RefPtr<Layer> addLayer(const std::string& name, int z, bool swallow, bool claim = true) {
        auto l = Layer::create();
        scene()->addChild(l, z);
        auto listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // Captures name and claim by value because the listener outlives this call; the log is
        // reached through the fixture.
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ".began");
            return claim;
        };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, l);
        return l;
    }
    std::vector<std::string> log;
};

TEST_F(TouchTest, TopmostSceneGraphListenerFirstAndSwallowingStopsTheTouch) {
    addLayer("bottom", 0, false);
    addLayer("popup", 10, true);
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"popup.began", "popup.ended"}));
}

TEST_F(TouchTest, NonSwallowingListenersPassTheTouchOn) {
    addLayer("bottom", 0, false);
    addLayer("middle", 5, false);
    tap(1, 1);
    // The touch finishes its began round before any ended call, and each round goes from the
    // higher z to the lower.
    EXPECT_EQ(log, (std::vector<std::string>{"middle.began", "bottom.began", "middle.ended", "bottom.ended"}));
}

TEST_F(TouchTest, NegativeFixedPriorityComesBeforeTheSceneGraph) {
    addLayer("popup", 10, true);
    auto fixed = EventListenerTouchOneByOne::create();
    fixed->setSwallowTouches(true);
    fixed->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("fixed.began");
        return true;
    };
    // The negative priority puts this listener ahead of even a swallowing layer at z 10, and
    // because it swallows too, the popup logs nothing.
    dispatcher()->addEventListenerWithFixedPriority(fixed, -2);
    tap(5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"fixed.began"}));
}

TEST_F(TouchTest, ListenersOfRemovedOrPausedNodesGetNothing) {
    auto l = addLayer("gone", 0, true);
    // The variable l still holds a reference, so the layer lives on; leaving the scene is what
    // silences its listener.
    l->removeFromParent();
    tap(1, 1);
    EXPECT_TRUE(log.empty());
    auto p = addLayer("paused", 0, true);
    p->pause();
    tap(1, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, AHandlerMayRemoveItsOwnLayerAndTheOneBelow) {
    auto bottom = addLayer("bottom", 0, false);
    auto top = Layer::create();
    scene()->addChild(top, 5);
    // Captured raw so that the listener does not keep its own layer alive, which would defeat the
    // destruction this test is after.
    Layer* topRaw = top.get();
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&, topRaw](Touch*, Event*) {
        log.push_back("top.began");
        // The handler returns false, so the touch would go on to this layer next; removed in the
        // middle of the dispatch, it must not be called.
        bottom->removeFromParent();
        topRaw->removeFromParent();  // destroys the layer whose listener is running
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, top);
    top.reset();  // the scene holds the only reference now
    tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"top.began"}));
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(TouchTest, BackKeyReachesKeyListeners) {
    auto l = Layer::create();
    scene()->addChild(l);
    auto keys = EventListenerKeyboard::create();
    std::vector<int> released;
    keys->onKeyReleased = [&](KeyCode k, Event*) { released.push_back(int(k)); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, l);
    dispatcher()->dispatchKey(KeyCode::KEY_ESCAPE, true);
    dispatcher()->dispatchKey(KeyCode::KEY_ESCAPE, false);
    dispatcher()->dispatchKey(KeyCode::KEY_BACKSPACE, false);
    // The press adds nothing because only onKeyReleased is set. The two releases arrive in order
    // as the enum values 6 for KEY_ESCAPE and 7 for KEY_BACKSPACE.
    EXPECT_EQ(released, (std::vector<int>{6, 7}));
}

}  // namespace
