/*
 * Builds small node trees on the harness's scene and checks drawing order, displayed colour and
 * opacity, nested transforms, child lookup, enter and exit calls, culling, clipping and progress
 * bars. Where drawing matters, nodes are added to scene(), step() runs a frame, and then the
 * renderer's records or statistics, or a log filled by an overridden draw, are read. Recording
 * must be switched on before the step whose records are read. The cascade, transform and child
 * lookup checks read the nodes directly, without running a frame.
 */
#include <string>
#include <vector>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

class NodeTest : public kelbotest::EngineHarness {
protected:
    // The image is made in memory, so these tests need no files. Its pixels do not matter here,
    // just its size.
    RefPtr<Texture2D> texture(int w, int h, const char* name = "tex") {
        Image img;
        img.allocate(w, h);
        return Texture2D::createWithImage(name, img);
    }
};

// A sprite whose draw records its name, to check drawing order.
struct Marker : Sprite {
    // Points at a vector in the test body, which must outlive every frame that draws this sprite.
    // It has to be set before the first step.
    std::vector<std::string>* log;
    std::string label;
    void draw(VisitContext& ctx, const AffineTransform& t) override {
        log->push_back(label);
        Sprite::draw(ctx, t);
    }
};

TEST_F(NodeTest, DrawOrderIsZOrderThenInsertionWithNegativeBelowParent) {
    std::vector<std::string> log;
    auto make = [&](const char* label) {
        RefPtr<Marker> m(new Marker());
        m->init();
        m->log = &log;
        m->label = label;
        return m;
    };
    auto parent = make("parent");
    scene()->addChild(parent);
    parent->addChild(make("z1-first"), 1);
    // Children are added out of order so that insertion order alone cannot pass. The two with z 1
    // show that ties keep the order in which they were added.
    parent->addChild(make("z-1"), -1);
    parent->addChild(make("z0"), 0);
    parent->addChild(make("z1-second"), 1);
    parent->addChild(make("z-5"), -5);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"z-5", "z-1", "parent", "z0", "z1-first", "z1-second"}));
    log.clear();
    // The frame just drawn has sorted the children, so index 0 is the lowest, z-5. Changing its z
    // order must lead to a new sort by the next frame.
    parent->getChildren()[0]->setLocalZOrder(2);  // z-5 moves to the top
    step();
    EXPECT_EQ(log.back(), "z-5");
}

TEST_F(NodeTest, CascadingOpacityAndColour) {
    auto parent = Node::create();
    auto child = Node::create();
    auto grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    scene()->addChild(parent);
    parent->setOpacity(128);
    // Cascading is off by default, so the parent's opacity stays its own. Switching it on updates
    // children already there, without setting the opacity again.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);  // no cascade yet
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // child does not cascade
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(128);
    // Each level multiplies: 128 * 128 / 255 = 64.25, stored as 64.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    auto late = Node::create();
    child->addChild(late);
    // A child added later takes over the cascaded opacity as it is added, not at the next change
    // of its parent.
    EXPECT_EQ(late->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(125, 125, 125));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(125, 125, 125));
}

TEST_F(NodeTest, TransformsNestRotationAndScale) {
    auto outer = Node::create();
    outer->setPosition(100, 100);
    outer->setRotation(90);  // clockwise
    outer->setScale(2);
    auto inner = Node::create();
    inner->setPosition(10, 0);
    inner->setScale(1, 3);
    outer->addChild(inner);
    scene()->addChild(outer);
    Vec2 w = inner->convertToWorldSpace(Vec2(0, 1));
    // inner (0,1) -> (0,3) in inner's parent after scale, +(10,0) -> (10,3); outer scales 2 -> (20,6),
    // rotates 90 clockwise -> (6,-20), moves -> (106, 80).
    EXPECT_NEAR(w.x, 106, 1e-3);
    EXPECT_NEAR(w.y, 80, 1e-3);
    // The way back runs through the inverse of the whole chain, so it must return the starting
    // point (0, 1) despite the turn and the uneven scale.
    Vec2 back = inner->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 1, 1e-3);

    auto s = Sprite::createWithTexture(texture(40, 20).get());
    s->setPosition(50, 60);
    Rect bb = s->getBoundingBox();
    // The sprite's anchor is its middle, so the box starts at 50 - 20 = 30 and 60 - 10 = 50.
    EXPECT_EQ(bb, Rect(30, 50, 40, 20));
}

TEST_F(NodeTest, GetChildByTagAndRemoval) {
    auto p = Node::create();
    scene()->addChild(p);
    // The tags run from 10 to 13, so 12 is in the middle of the list and 99 is not there.
    for (int i = 0; i < 4; ++i) p->addChild(Node::create(), 0, 10 + i);
    EXPECT_EQ(p->getChildByTag(12)->getTag(), 12);
    EXPECT_EQ(p->getChildByTag(99), nullptr);
    p->removeChildByTag(12);
    EXPECT_EQ(p->getChildByTag(12), nullptr);
    EXPECT_EQ(p->getChildrenCount(), 3u);
    p->removeAllChildren();
    EXPECT_EQ(p->getChildrenCount(), 0u);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtreeEvenWhenItChanges) {
    struct Tracker : Node {
        std::vector<std::string>* log;
        std::string name;
        std::function<void()> onEnterHook;
        void onEnter() override {
            // The base call enters the children before this node logs itself, so a child's entry
            // comes before its parent's. onExit logs first and then calls the base, which gives
            // the reverse order.
            Node::onEnter();
            log->push_back(name + ":enter");
            if (onEnterHook) onEnterHook();
        }
        void onExit() override {
            log->push_back(name + ":exit");
            Node::onExit();
        }
    };
    std::vector<std::string> log;
    auto make = [&](const char* n) {
        RefPtr<Tracker> t(new Tracker());
        t->log = &log;
        t->name = n;
        return t;
    };
    auto root = make("root");
    auto a = make("a");
    auto b = make("b");
    root->addChild(a);
    root->addChild(b);
    // This changes root's child list while root is going through it. b must be skipped, and the
    // test's own reference keeps it alive for the check below.
    a->onEnterHook = [&] { b->removeFromParent(); };  // a removes its sibling while entering
    scene()->addChild(root);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "root:enter"}));
    EXPECT_FALSE(b->isRunning());
    log.clear();
    root->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"root:exit", "a:exit"}));
}

TEST_F(NodeTest, SpritesOutsideTheVisibleAreaAreNotDrawn) {
    auto tex = texture(10, 10);
    for (float x : {-100.0f, 100.0f, 320.0f, 900.0f}) {
        auto s = Sprite::createWithTexture(tex.get());
        s->setPosition(x, 500);
        scene()->addChild(s);
    }
    step();
    // The sprites at -100 and 900 must be dropped before they reach the renderer, because its
    // statistics count the triangles it is given.
    EXPECT_EQ(renderer_.getStats().triangles, 4);  // two on screen, two triangles each
}

TEST_F(NodeTest, ClippingNodeWrapsItsContentInAStencilPass) {
    renderer_.setRecording(true);
    auto tex = texture(10, 10);
    auto clip = ClippingNode::create(Sprite::createWithTexture(tex.get()));
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(320, 600);
    clip->addChild(Sprite::createWithTexture(tex.get()));
    scene()->addChild(clip);
    auto outside = Sprite::createWithTexture(tex.get());
    outside->setPosition(100, 100);
    scene()->addChild(outside);
    step();
    const auto& rec = renderer_.getRecords();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].clipDepth, 1);  // stencil
    EXPECT_EQ(rec[1].clipDepth, 1);  // content
    // The sibling is drawn after the clipping node, so depth 0 shows that the clip was closed
    // again and does not leak into later nodes.
    EXPECT_EQ(rec[2].clipDepth, 0);
}

TEST_F(NodeTest, ProgressBarFromTheLeftCoversItsPercentage) {
    renderer_.setRecording(true);
    auto bar = ProgressTimer::create(Sprite::createWithTexture(texture(200, 20).get()).get());
    bar->setType(ProgressTimer::Type::BAR);
    // Midpoint x 0 fixes the left edge, and a change rate of (1, 0) lets the width alone shrink.
    // At 37 percent the 200-wide bar covers 74 points, from x 100 to 174.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(37);
    bar->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    bar->setPosition(100, 100);
    scene()->addChild(bar);
    step();
    ASSERT_EQ(renderer_.getRecords().size(), 1u);
    EXPECT_EQ(renderer_.getRecords()[0].vertexCount, 4);
    EXPECT_EQ(renderer_.getRecords()[0].first.x, 100);
    bar->setPercentage(0);
    step();
    // At zero the bar submits nothing at all, not an empty quad. It also shows that the records
    // hold the latest frame and not the one before.
    EXPECT_TRUE(renderer_.getRecords().empty());
    bar->setType(ProgressTimer::Type::RADIAL);
    bar->setPercentage(60);
    step();
    ASSERT_EQ(renderer_.getRecords().size(), 1u);
    EXPECT_EQ(renderer_.getRecords()[0].vertexCount, 6);  // centre, top, 2 corners passed, end point
}

}  // namespace
