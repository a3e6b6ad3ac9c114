// The pop-up base: scaffolding, the taps guard during entry and exit, the
// topLayerId rule, the delayed removal and reopening by id.

#include "ui/PopupLayer.h"

#include "engine/ui/Menu.h"
#include "tests/game/ui/ScreenHarness.h"
#include "ui/ActionUtil.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

// A pop-up with one button on its bottom panel; counts taps and closings.
class ProbePopup : public PopupLayer {
public:
    // Runs init() after construction and gives null when it fails. With the constructor private, a
    // test can only get a pop-up that is fully set up and held by a RefPtr.
    static RefPtr<ProbePopup> create(PopupStyle style) {
        RefPtr<ProbePopup> p(new ProbePopup(std::move(style)));
        if (!p->init()) return nullptr;
        return p;
    }
    void topSkin() override { ++topSkins; }
    void bottomSkin() override {
        ++bottomSkins;
        // The button hangs on the bottom layer, so it travels with that panel during the entry.
        // Its position must stay equal to buttonPos(), which the tests tap.
        Utils::getInstance()->addMenuFrame(
            "close_btn.png", "", "", [this](Ref*) { ++taps; }, 1, Utils::getInstance()->setAbsolutePos(320, 700),
            getBottomLayer(), 1);
    }
    void closed() override { ++closings; }
    int topSkins = 0, bottomSkins = 0, taps = 0, closings = 0;

private:
    explicit ProbePopup(PopupStyle style) : PopupLayer(std::move(style)) {}
};

class PopupLayerTest : public kelbotest::ScreenHarness {
protected:
    // The base goes first: its SetUp() resets ImageControl and sets the search path, so an image
    // set loaded before it would be lost.
    void SetUp() override {
        ScreenHarness::SetUp();
        ImageControl::initImageResourse(27);  // the store set has close_btn.png
    }
    // Reopeners are kept statically by PopupLayer and are not among the singletons the harness
    // resets. Without this call, the one registered for 70004 would still be there in the next
    // test.
    void TearDown() override {
        PopupLayer::clearReopeners();
        ScreenHarness::TearDown();
    }
    // Shows a pop-up at z-order 10, the same order reopen() is expected to use. The returned
    // RefPtr keeps the pop-up alive after it leaves the tree, so its counters and parent can still
    // be read.
    RefPtr<ProbePopup> open(PopupStyle style) {
        auto p = ProbePopup::create(std::move(style));
        scene()->addChild(p, 10);
        return p;
    }
    // Where the button rests once the panel has stopped moving. While the panel is still sliding
    // the button is drawn elsewhere, and tapNode() is the way to hit it.
    Vec2 buttonPos() { return Utils::getInstance()->setAbsolutePos(320, 700); }
};

TEST_F(PopupLayerTest, BuildsBackdropPanelsAndSkinsOnce) {
    auto p = open({});
    ASSERT_NE(p->getBackdrop(), nullptr);
    EXPECT_EQ(p->getBackdrop()->getOpacity(), PopupLayer::kBackdropOpacity);
    EXPECT_EQ(p->getTopLayer()->getParent(), p.get());
    EXPECT_EQ(p->getBottomLayer()->getParent(), p.get());
    EXPECT_EQ(p->topSkins, 1);
    EXPECT_EQ(p->bottomSkins, 1);

    PopupStyle noBackdrop;
    noBackdrop.backdrop = false;
    EXPECT_EQ(open(noBackdrop)->getBackdrop(), nullptr);
}

TEST_F(PopupLayerTest, SwallowsTouchesMeantForNodesBeneath) {
    int beneath = 0;
    Utils::getInstance()->addMenuFrame(
        "close_btn.png", "", "", [&](Ref*) { ++beneath; }, 9, Utils::getInstance()->setAbsolutePos(100, 300), scene(),
        1);
    auto p = open({});
    // Half a second outlasts the entry, so the guard is over and the next tap tests the swallowing
    // by the pop-up itself.
    stepSeconds(0.5);
    Vec2 under = Utils::getInstance()->setAbsolutePos(100, 300);
    tap(under.x, under.y);
    EXPECT_EQ(beneath, 0);
    p->removeFromParent();
    // The same tap now lands, which shows that the first one missed because of the pop-up and not
    // because of a wrong position.
    tap(under.x, under.y);
    EXPECT_EQ(beneath, 1);
}

TEST_F(PopupLayerTest, TapsAreIgnoredUntilTheEntryEnds) {
    struct Case {
        PopupEntry entry;
        // A negative value means the entry has no ignored phase, and the first check is skipped.
        float ignoredAt;  // seconds after opening
        float acceptedAt;
    } cases[] = {
        {PopupEntry::kSlide, 0.05f, 0.15f},
        {PopupEntry::kPop, 0.2f, 0.35f},
        {PopupEntry::kNone, -1, 0},
    };
    for (const Case& c : cases) {
        PopupStyle style;
        style.entry = c.entry;
        auto p = open(style);
        step();  // the pop-up enters
        // Counts the time stepped so far, one sixtieth of a second per frame, and runs on through
        // both loops below.
        float t = 1.0f / 60;
        if (c.ignoredAt >= 0) {
            for (; t < c.ignoredAt; t += 1.0f / 60) step();
            tap(buttonPos().x, buttonPos().y);
            EXPECT_EQ(p->taps, 0) << int(c.entry);
            EXPECT_TRUE(p->isGuarding()) << int(c.entry);
        }
        // Allows a tenth of a second beyond acceptedAt: the slide is checked at about 0.25 s and
        // the pop at about 0.45 s.
        for (; t < c.acceptedAt + 0.1f; t += 1.0f / 60) step();
        EXPECT_FALSE(p->isGuarding()) << int(c.entry);
        tap(buttonPos().x, buttonPos().y);
        EXPECT_EQ(p->taps, 1) << int(c.entry);
        p->removeFromParent();
    }
}

TEST_F(PopupLayerTest, PausedDirectorNeverLeavesTheGuardStuck) {
    auto p = open({});
    step();
    // The slide is one frame old here and would still be guarding. Pausing alone must lift the
    // guard, with no further frame stepped.
    Director::getInstance()->pause();
    EXPECT_FALSE(p->isGuarding());
    tapNode(itemTagged(p.get(), 1));  // where the paused slide left it
    EXPECT_EQ(p->taps, 1);
    Director::getInstance()->resume();
}

TEST_F(PopupLayerTest, AGuardNeverOutlivesItsPopup) {
    int beneath = 0;
    Utils::getInstance()->addMenuFrame(
        "close_btn.png", "", "", [&](Ref*) { ++beneath; }, 9, Utils::getInstance()->setAbsolutePos(100, 300), scene(),
        1);
    Vec2 under = Utils::getInstance()->setAbsolutePos(100, 300);
    // Made but never shown: nothing on screen is blocked.
    auto unshown = ProbePopup::create({});
    // The RefPtr still holds the unshown pop-up, so the tap gets through because the pop-up is off
    // screen, not because it was destroyed.
    tap(under.x, under.y);
    EXPECT_EQ(beneath, 1);
    // Removed during its entry: the guard goes with it.
    auto p = open({});
    step();
    // `p` still owns the pop-up, so the guard has to end on leaving the tree and cannot wait for
    // the destructor.
    p->removeFromParent();
    tap(under.x, under.y);
    EXPECT_EQ(beneath, 2);
}

TEST_F(PopupLayerTest, TopLayerIdIsSetOnEntryAndResetOnlyByItsOwnClose) {
    PopupStyle style;
    style.popupId = 70001;
    auto p = open(style);
    EXPECT_EQ(data()->topLayerId, 70001);
    // No frame is stepped before the check: close() resets the id at once, not when the exit is
    // over.
    p->close();
    EXPECT_EQ(data()->topLayerId, PopupLayer::kNoPopupId);

    // Removed from outside (the shop hint does): the id stays for the shop.
    auto q = open(style);
    // This path skips close(), the only step that resets the id.
    q->removeFromParent();
    EXPECT_EQ(data()->topLayerId, 70001);

    // A pop-up that closes while another one's id is set leaves that id alone.
    auto r = open(style);
    // Stands in for a second pop-up taking over the record. Opening `r` set 70001, so close() must
    // compare the current id with its own before resetting it.
    data()->topLayerId = 70004;
    r->close();
    EXPECT_EQ(data()->topLayerId, 70004);

    // Without an id the record is not touched.
    data()->topLayerId = 70002;
    open({})->close();
    EXPECT_EQ(data()->topLayerId, 70002);
}

TEST_F(PopupLayerTest, CloseRunsOnceAndRemovesAfterTheExit) {
    auto p = open({});
    // The slide's entry is over by now, so the guard seen after close() belongs to the exit.
    stepSeconds(0.3);
    p->close();
    p->close();
    EXPECT_TRUE(p->isLeaving());
    EXPECT_TRUE(p->isGuarding());
    tap(buttonPos().x, buttonPos().y);
    EXPECT_EQ(p->taps, 0);  // taps during the exit do nothing
    EXPECT_EQ(p->getParent(), scene());
    // The extra 0.05 s, about three frames, lets the removal happen after the exit time has run
    // out.
    stepSeconds(ActionUtil::iOutOrInTime + 0.05);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_EQ(p->closings, 1);
}

TEST_F(PopupLayerTest, SlidePanelsComeToRestWhereTheSkinPutThem) {
    auto p = open({});
    // No frame has run yet, so these are the starting offsets: the top panel above its place, the
    // bottom one below. Both must end at 0, or everything the skins placed would be shifted.
    EXPECT_GT(p->getTopLayer()->getPosition().y, 0);
    EXPECT_LT(p->getBottomLayer()->getPosition().y, 0);
    stepSeconds(0.5);
    EXPECT_NEAR(p->getTopLayer()->getPosition().y, 0, 1e-3);
    EXPECT_NEAR(p->getBottomLayer()->getPosition().y, 0, 1e-3);
    EXPECT_EQ(p->getTopLayer()->getDisplayedOpacity(), 255);
}

TEST_F(PopupLayerTest, ATapAnywhereButtonCoversTheVisibleArea) {
    int taps = 0;
    auto p = open({});
    PopupLayer::addTapAnywhere([&](Ref*) { ++taps; }, 7, p.get(), 5);
    stepSeconds(0.5);
    const Vec2 o = Director::getInstance()->getVisibleOrigin();
    const Size s = Director::getInstance()->getVisibleSize();
    // Two opposite corners, 5 units in, and the centre. They are measured from the visible origin,
    // which need not be zero.
    const Vec2 points[] = {o + Vec2(5, 5), o + Vec2(s.width - 5, s.height - 5), o + Vec2(s.width / 2, s.height / 2)};
    for (const Vec2& at : points) tap(at.x, at.y);
    EXPECT_EQ(taps, 3);
}

TEST_F(PopupLayerTest, ReopenAddsTheNamedPopupWithItsIdAsTag) {
    PopupStyle style;
    style.popupId = 70004;
    // The factory only creates the pop-up; adding it to the parent, tagging it and ordering it are
    // left to reopen(). The style is captured by value, so the stored function does not depend on
    // this local.
    PopupLayer::setReopener(70004, [style] { return RefPtr<Node>(ProbePopup::create(style)); });
    Node* back = PopupLayer::reopen(70004, scene());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getParent(), scene());
    EXPECT_EQ(back->getTag(), 70004);
    EXPECT_EQ(back->getLocalZOrder(), 10);
    EXPECT_EQ(data()->topLayerId, 70004);
    // This test registered only 70004, so any other id must give null and not a default pop-up.
    for (int id : {70000, 70003, 12345, -1}) EXPECT_EQ(PopupLayer::reopen(id, scene()), nullptr) << id;
}

}  // namespace
