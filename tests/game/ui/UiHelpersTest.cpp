// The UI building helpers: placement on windows of several shapes, the
// builders' menus and labels, the animation presets and the atlas sets.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/EngineHarness.h"
#include "ui/ActionUtil.h"
#include "ui/ImageControl.h"
#include "ui/LabelTool.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

// Checks where the placement helpers put points, what the menu and label builders attach, how the
// animation presets move over time and which sprite frames the numbered atlas sets leave in the
// caches. Tests resize the simulated window through useWindow, build nodes under the harness's
// scene, then drive them with tap, step or stepSeconds and read the nodes back. Utils and
// ImageControl keep state outside the fixture, so both are reset around each test. An image can be
// used by name only after its atlas set is loaded, which is why several tests begin with
// initImageResourse.
class UiHelpers : public kelbotest::EngineHarness {
protected:
    // The engine comes up before the two resets, and the search path is set last so that images,
    // fonts and atlas files resolve against the resource directory.
    void SetUp() override {
        EngineHarness::SetUp();
        Utils::reset();
        ImageControl::reset();
        FileUtils::getInstance()->setSearchPaths({KELBO_RESOURCE_DIR});
    }
    // Runs in the reverse order of SetUp: the atlas sets and the helper go while the engine is
    // still up, and the engine is torn down last.
    void TearDown() override {
        ImageControl::reset();
        Utils::reset();
        EngineHarness::TearDown();
    }
    // The design height is held at 1385 and the visible width follows the window, so 1080x1385
    // shows 1080 design points across while 640x1385 shows 640.
    void useWindow(float w, float h) {
        view_->setFrameSize(w, h);
        view_->setDesignResolutionSize(640, 1385, ResolutionPolicy::FIXED_HEIGHT);
    }
    Utils* u() { return Utils::getInstance(); }
};

struct WindowCase {
    float w, h;
};
// The first shape equals the 640x1385 design, where positions need no correction. The last is
// landscape, about 2997 design points wide, where centring and stretching give very different
// results.
const WindowCase kWindows[] = {{640, 1385}, {720, 1600}, {720, 1280}, {1080, 1385}, {1385, 640}};

TEST_F(UiHelpers, AbsolutePositionsAreCentredAndScaledByTheHeight) {
    for (const WindowCase& c : kWindows) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        useWindow(c.w, c.h);
        Size vs = Director::getInstance()->getVisibleSize();
        Vec2 o = Director::getInstance()->getVisibleOrigin();
        float top = o.y + vs.height, centre = o.x + vs.width / 2;
        EXPECT_FLOAT_EQ(u()->setAbsolutePos(320, 400).x, centre);
        Vec2 left = u()->setAbsolutePos(0, 0), right = u()->setAbsolutePos(640, 0);
        EXPECT_NEAR(centre - left.x, 320 / 1385.f * top, 1e-3);
        EXPECT_NEAR(right.x - centre, 320 / 1385.f * top, 1e-3);
        EXPECT_FLOAT_EQ(u()->setAbsolutePos(Vec2(100, 1385)).y, top);
        EXPECT_FLOAT_EQ(u()->setAbsolutePos(100, 692.5f).y, top / 2);
    }
}

// Three ways to follow the width. The relative form stretches x over the visible width, so 320 of
// 640 becomes 540 of 1080. The right form keeps the distance to the right edge: 640 - 580 = 60,
// giving 1020. The left form returns its point unchanged.
TEST_F(UiHelpers, EdgePositionsFollowTheVisibleWidth) {
    useWindow(1080, 1385);  // visible width 1080 design points
    float right = Director::getInstance()->getVisibleOrigin().x + Director::getInstance()->getVisibleSize().width;
    // On a window 640 points wide the right-hand form would give back its own input, 580, so the
    // checks below mean something only when the window is clearly wider than the design.
    ASSERT_GT(right, 1000);
    EXPECT_FLOAT_EQ(u()->setRelativePos(320, 0).x, right / 2);
    EXPECT_FLOAT_EQ(u()->setRelativePos(Vec2(640, 1385)).x, right);
    EXPECT_FLOAT_EQ(u()->setAbsoluteRightPos(580, 70).x, right - 60);
    EXPECT_FLOAT_EQ(u()->setAbsoluteRightPos(580, 70).y, 70);
    EXPECT_FLOAT_EQ(u()->setAbsoluteLeftPos(43, 1340).x, 43);
    EXPECT_FLOAT_EQ(u()->setAbsoluteLeftPos(43, 1340).y, 1340);
}

// The limit is strict: 700x1400 is exactly twice as tall as wide and gives 0, while one more unit
// of height gives 50. Landscape windows give 0.
TEST_F(UiHelpers, AspectRatioCountIs50OnlyAboveTwiceAsTallAsWide) {
    const struct {
        float w, h, expected;
    } cases[] = {{720, 1600, 50}, {720, 1280, 0}, {700, 1400, 0}, {700, 1401, 50}, {1280, 720, 0}, {640, 1385, 50}};
    for (const auto& c : cases) {
        useWindow(c.w, c.h);
        EXPECT_EQ(u()->getAspectRatioCount(), c.expected) << c.w << "x" << c.h;
    }
}

TEST_F(UiHelpers, TwoCenterCentresThePairWithItsGap) {
    auto a = Node::create(), b = Node::create();
    a->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    b->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    a->setContentSize(Size(60, 10));
    b->setContentSize(Size(20, 10));
    // The scaled width has to enter the sum. Counting b as 20 wide would make the pair 90 wide and
    // put a at 305 instead of 295.
    b->setScale(2);  // drawn 40 wide
    u()->twoCenter(a, b, 320, 10);
    // 60 + 10 + 40 = 110 wide: a spans 265..325, b 335..375.
    EXPECT_FLOAT_EQ(a->getPositionX(), 295);
    // This value alone would not show whether the scale was counted, since b lands on 355 either
    // way; the check on a tells the two apart.
    EXPECT_FLOAT_EQ(b->getPositionX(), 355);
    EXPECT_FLOAT_EQ((a->getBoundingBox().getMinX() + b->getBoundingBox().getMaxX()) / 2, 320);
}

// With an empty pressed name the normal image is used for both states and the pressed copy is
// darkened to 125 per channel. The overlay is added as a child of each state's sprite, so it stays
// visible while the button is held.
TEST_F(UiHelpers, MenuFrameTintsAMissingPressedImageAndCentresTheOverlay) {
    ImageControl::initImageResourse(25);  // setting
    int calls = 0;
    Ref* sender = nullptr;
    auto menu = u()->addMenuFrame(
        "setting_tip_ok.png", "", "setting_ok_1.png",
        [&](Ref* s) {
            ++calls;
            sender = s;
        },
        7, u()->setAbsolutePos(435, 648), scene(), 3, 1.0f);
    ASSERT_EQ(menu->getParent(), scene());
    EXPECT_EQ(menu->getLocalZOrder(), 3);
    // The menu wraps exactly one item; the assertion stops the test before the next line indexes
    // an empty list.
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    auto* item = dynamic_cast<MenuItemSprite*>(menu->getChildren()[0].get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getTag(), 7);
    auto* normal = dynamic_cast<Sprite*>(item->getNormalImage());
    auto* pressed = dynamic_cast<Sprite*>(item->getSelectedImage());
    ASSERT_TRUE(normal && pressed);
    EXPECT_EQ(pressed->getResourceName(), "setting_tip_ok.png");
    EXPECT_EQ(pressed->getColor(), Color3B(125, 125, 125));
    EXPECT_EQ(normal->getColor(), Color3B::WHITE);
    for (Sprite* image : {normal, pressed}) {
        ASSERT_EQ(image->getChildrenCount(), 1u);
        auto* over = dynamic_cast<Sprite*>(image->getChildren()[0].get());
        EXPECT_EQ(over->getResourceName(), "setting_ok_1.png");
        EXPECT_FLOAT_EQ(over->getPositionX(), image->getContentSize().width / 2);
        EXPECT_FLOAT_EQ(over->getPositionY(), image->getContentSize().height / 2);
    }
    // The tap point is computed by the same helper that placed the menu, so it hits the item's
    // middle. The second tap, 200 points to the right, must leave the call count at 1.
    Vec2 at = u()->setAbsolutePos(435, 648);
    tap(at.x, at.y);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, item);
    tap(at.x + 200, at.y);  // outside the button
    EXPECT_EQ(calls, 1);
}

// The pressed name equals the normal one here, so the darkening depends on the name being empty
// and not on the two images matching. An empty overlay name adds no child, a null callback is
// accepted, the position goes to the menu, and the scale and anchor go to the item.
TEST_F(UiHelpers, MenuFrameKeepsAGivenPressedImageUntinted) {
    ImageControl::initImageResourse(24);
    auto menu = u()->addMenuFrame("close_btn.png", "close_btn.png", "", nullptr, 1, Vec2(100, 100), scene(), 0, 0.5f,
                                  Vec2::ANCHOR_BOTTOM_LEFT);
    auto* item = dynamic_cast<MenuItemSprite*>(menu->getChildren()[0].get());
    EXPECT_EQ(item->getSelectedImage()->getColor(), Color3B::WHITE);
    EXPECT_EQ(item->getSelectedImage()->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(item->getScale(), 0.5f);
    EXPECT_EQ(item->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
    EXPECT_EQ(menu->getPosition(), Vec2(100, 100));
}

// Opacity 0 is set above the sprites and reaches them by cascading, hence the check on the
// displayed opacity and not on the sprite's own. An invisible menu still takes taps, which makes
// it usable as a tap-anywhere area.
TEST_F(UiHelpers, SpriteMenuPassesOpacityAndTagsItemAndMenu) {
    auto normal = Layer::create(), pressed = Layer::create();
    int calls = 0;
    Vec2 centre = u()->setAbsolutePos(320, 692.5f);
    auto menu = u()->addSpriteMenu(normal, pressed, [&](Ref*) { ++calls; }, 0, centre, scene(), 0, 1.0f, 0,
                                   Vec2::ANCHOR_MIDDLE);
    auto* item = dynamic_cast<MenuItem*>(menu->getChildren()[0].get());
    EXPECT_EQ(menu->getTag(), 0);
    EXPECT_EQ(item->getTag(), 0);
    EXPECT_TRUE(menu->isCascadeOpacityEnabled());
    EXPECT_EQ(normal->getDisplayedOpacity(), 0);
    tap(30, 40);  // a full-window layer: a tap anywhere
    tap(600, 1300);
    EXPECT_EQ(calls, 2);
}

// The pressed feedback is size: the pressed image is drawn at 1.3 while the normal one stays at 1.
// The tag is put on both menu and item, so either can be looked up by it.
TEST_F(UiHelpers, KitchenWareMenuGrowsWhenPressed) {
    ImageControl::initImageResourse(24);
    auto menu = u()->addKitchenWareMenu("close_btn.png", nullptr, 306, Vec2(200, 300), scene(), 4);
    auto* item = dynamic_cast<MenuItemSprite*>(menu->getChildren()[0].get());
    EXPECT_EQ(menu->getTag(), 306);
    EXPECT_EQ(item->getTag(), 306);
    EXPECT_FLOAT_EQ(item->getSelectedImage()->getScale(), 1.3f);
    EXPECT_FLOAT_EQ(item->getNormalImage()->getScale(), 1.0f);
}

// The font path decides the label type: a font file gives a TTF label and an empty path falls back
// to the system font. The last check makes sure that both font files named here were found.
TEST_F(UiHelpers, LabelsAreAnchoredInTheMiddleAndColoured) {
    auto ttf = u()->addLabel("12", "fonts/BRLNSDB.TTF", 24, scene(), Vec2(10, 20), 2, Color3B(255, 0, 0));
    auto sys = u()->addLabel("ab", "", 24, scene(), Vec2(10, 20), 2, Color3B(0, 0, 255));
    EXPECT_EQ(ttf->getLabelType(), Label::Type::TTF);
    EXPECT_EQ(sys->getLabelType(), Label::Type::SYSTEM_FONT);
    EXPECT_EQ(ttf->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(ttf->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    auto bm = u()->addBMFont("numFont/free_num.fnt", "+250", Vec2(5, 6), scene(), 3, TextHAlignment::LEFT);
    EXPECT_EQ(bm->getLabelType(), Label::Type::BMFONT);
    EXPECT_EQ(bm->getParent(), scene());
    EXPECT_GT(bm->getContentSize().width, 0);
    EXPECT_TRUE(FileUtils::getInstance()->getMissingResources().empty());
}

// Two labels with the same text make the depth effect. The back one sits at the given position and
// order in the first colour; the front one is shifted by (-2, +2), from (100, 200) to (98, 202),
// drawn one order higher in the second colour, and is the one returned.
TEST_F(UiHelpers, Label3DPutsTheFrontCopyUpAndLeftOfTheBackOne) {
    auto front = LabelTool::Label3D("Kelbo", "fonts/corbelb.ttf", 30, Vec2(100, 200), scene(), 4, Vec2::ANCHOR_MIDDLE_LEFT,
                                    Color3B(0, 0, 0), Color3B(255, 255, 0));
    ASSERT_EQ(scene()->getChildrenCount(), 2u);
    auto* back = dynamic_cast<Label*>(scene()->getChildren()[0].get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getPosition(), Vec2(100, 200));
    EXPECT_EQ(back->getLocalZOrder(), 4);
    EXPECT_EQ(back->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(front->getPosition(), Vec2(98, 202));
    EXPECT_EQ(front->getLocalZOrder(), 5);
    EXPECT_EQ(front->getColor(), Color3B(255, 255, 0));
    EXPECT_EQ(front->getAnchorPoint(), Vec2::ANCHOR_MIDDLE_LEFT);
    EXPECT_EQ(front->getString(), back->getString());

    // mLabel attaches nothing: the label comes back without a parent, and the caller has to add it
    // to a node.
    auto lone = LabelTool::mLabel("x", "", 20, Vec2(1, 2), Color3B(9, 8, 7));
    EXPECT_EQ(lone->getParent(), nullptr);
    EXPECT_EQ(lone->getPosition(), Vec2(1, 2));
    EXPECT_EQ(lone->getColor(), Color3B(9, 8, 7));
}

// ---- animation presets

TEST_F(UiHelpers, InOrOutActionOvershootsByItsDirection) {
    // Directions 1 to 4 overshoot by 10 points up, right, down and left. Zero and an unknown
    // number such as 7 give no overshoot, so the node goes straight to its target.
    const struct {
        int direction;
        Vec2 overshoot;
    } cases[] = {{1, {0, 10}}, {2, {10, 0}}, {3, {0, -10}}, {4, {-10, 0}}, {0, {0, 0}}, {7, {0, 0}}};
    const float t = 0.5f;  // long enough to sample between frames
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        auto node = Node::create();
        node->setPosition(0, 100);
        scene()->addChild(node);
        Vec2 p(0, 0);
        ActionUtil::inOrOutAction(node, t, p, c.direction, true);
        EXPECT_EQ(node->getOpacity(), 0);
        // Coming in, the move to the overshoot point and the fade to full opacity both end at t;
        // the way back to p then takes about half of t.
        stepSeconds(t);
        EXPECT_NEAR(node->getPositionX(), (p + c.overshoot).x, 0.01);
        EXPECT_NEAR(node->getPositionY(), (p + c.overshoot).y, 0.01);
        EXPECT_EQ(node->getOpacity(), 255);
        // The extra 0.05 s lets the last frame pass the end of the sequence, so the exact position
        // and the empty action list can be checked.
        stepSeconds(t / 2 + 0.05);
        EXPECT_EQ(node->getPosition(), p);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

        // Going out reverses the timing: the overshoot comes first and is reached after t / 2,
        // 0.25 s here, and the longer leg to the target follows.
        Vec2 away(0, 64);
        ActionUtil::inOrOutAction(node, t, away, c.direction, false);
        stepSeconds(t / 2);
        EXPECT_NEAR(node->getPositionY(), (away + c.overshoot).y, 0.01);
        EXPECT_NEAR(node->getPositionX(), (away + c.overshoot).x, 0.01);
        // The fade ends at t, then the move to p takes t more.
        stepSeconds(t / 2);
        EXPECT_EQ(node->getOpacity(), 0);
        stepSeconds(t + 0.05);
        EXPECT_EQ(node->getPosition(), away);
        EXPECT_EQ(node->getOpacity(), 0);
        node->removeFromParent();
    }
}

// The node already stands on its target, so any drift would come from the preset itself. The
// position is checked after each frame because a check at the end would miss a movement that
// returns.
TEST_F(UiHelpers, DirectionZeroFadesWithoutMoving) {
    auto node = Node::create();
    node->setPosition(50, 60);
    scene()->addChild(node);
    ActionUtil::inOrOutAction(node, ActionUtil::iOutOrInTime, Vec2(50, 60), 0, true);
    for (int i = 0; i < 10; ++i) {
        step();
        EXPECT_EQ(node->getPosition(), Vec2(50, 60));
    }
    EXPECT_EQ(node->getOpacity(), 255);
}

// Scale at the end of each step of a preset, sampled by stepping exactly
// through the step durations.
struct PopCase {
    const char* name;
    std::function<void(Node*)> run;
    // Scale right after the preset is started, before time moves. layerAction sets 0.5 at once;
    // the others leave the node at 1.
    float startScale;
    std::vector<std::pair<float, float>> steps;  // {duration, scale at its end}
};

// starAction given 0.2 is still at 1 after 0.25 s, then dips to 0.6 by 0.35 s. foodButtonAction
// goes through the same scales as goalPopAction, 0.4, 1.15, 0.85 and 1, in half the time: about
// 0.14 s against 0.28 s.
TEST_F(UiHelpers, PopPresetsReachEachScaleAtItsTime) {
    const std::vector<PopCase> cases = {
        {"layerAction", [](Node* n) { ActionUtil::layerAction(n); }, 0.5f, {{0.15f, 1.2f}, {0.09f, 0.9f}, {0.03f, 1}}},
        {"starAction", [](Node* n) { ActionUtil::starAction(n, 0.2f); }, 1, {{0.25f, 1}, {0.1f, 0.6f}, {0.1f, 1.1f}, {0.1f, 1}}},
        {"goalPopAction", [](Node* n) { ActionUtil::goalPopAction(0.1f, n); }, 1,
         {{0.15f, 1}, {0.1125f, 0.4f}, {0.075f, 1.15f}, {0.056f, 0.85f}, {0.0375f, 1}}},
        {"foodButtonAction", [](Node* n) { ActionUtil::foodButtonAction(n, 0); }, 1,
         {{0.056f, 0.4f}, {0.0375f, 1.15f}, {0.028f, 0.85f}, {0.0186f, 1}}},
        {"foodAction", [](Node* n) { ActionUtil::foodAction(n); }, 1, {{0.1f, 1.3f}, {0.07f, 1}}},
    };
    for (const PopCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = Node::create();
        scene()->addChild(node);
        c.run(node);
        EXPECT_FLOAT_EQ(node->getScale(), c.startScale);
        for (const auto& s : c.steps) {
            // A single frame as long as the whole segment lands on its end value; ordinary frames
            // would sample somewhere between two scales.
            step(1, s.first);
            EXPECT_NEAR(node->getScale(), s.second, 1e-3);
        }
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        node->removeFromParent();
    }
}

TEST_F(UiHelpers, GoalPopStartsTransparentAndStarPopFadesIn) {
    auto goal = Node::create(), star = Node::create();
    scene()->addChild(goal);
    scene()->addChild(star);
    // starAction does not hide the node, so the caller sets opacity 0 first. goalPopAction does it
    // by itself, and goal is left opaque here to show that.
    star->setOpacity(0);
    ActionUtil::goalPopAction(1.0f, goal);
    ActionUtil::starAction(star, 1.0f);
    EXPECT_EQ(goal->getOpacity(), 0);
    stepSeconds(0.5);
    EXPECT_EQ(goal->getOpacity(), 0);  // still waiting
    EXPECT_EQ(star->getOpacity(), 0);
    stepSeconds(1.0);
    EXPECT_EQ(goal->getOpacity(), 255);
    EXPECT_EQ(star->getOpacity(), 255);
}

// The whole flight lasts 0.3 s, stepped in two halves. After the second, position, scale 0.3 and
// opacity 0 are all reached together.
TEST_F(UiHelpers, GiveActionFliesToTheTargetShrinkingAndFading) {
    auto icon = Sprite::create();
    icon->setPosition(300, 650);
    scene()->addChild(icon);
    ActionUtil::giveAction(Vec2(244, 1290), icon);
    step(1, 0.15f);
    // Halfway in time, eased in: well short of the target.
    EXPECT_GT(icon->getOpacity(), 0);
    EXPECT_LT(icon->getPositionY(), 1290);
    step(1, 0.15f);
    EXPECT_NEAR(icon->getPositionX(), 244, 1e-3);
    EXPECT_NEAR(icon->getPositionY(), 1290, 1e-3);
    EXPECT_NEAR(icon->getScale(), 0.3f, 1e-4);
    EXPECT_EQ(icon->getOpacity(), 0);
}

// ---- atlas sets

TEST_F(UiHelpers, TheSetTableNamesEveryAtlasThatShips) {
    // Number 70 still has a name, while 71 and -1 return an empty one, so callers may ask for a
    // number outside the table.
    EXPECT_EQ(ImageControl::getResourceName(0), "welcome");
    EXPECT_EQ(ImageControl::getResourceName(39), "kitchen_upgrade_public");
    EXPECT_EQ(ImageControl::getResourceName(70), "selfeAd");
    EXPECT_EQ(ImageControl::getResourceName(71), "");
    EXPECT_EQ(ImageControl::getResourceName(-1), "");
    // Each set needs both files, the frame list and the texture; a missing one fails here with its
    // set number.
    for (int n = 0; n < ImageControl::kSetCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist(ImageControl::plistPath(n)));
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist(ImageControl::texturePath(n)));
    }
}

TEST_F(UiHelpers, SetsLoadOnceAndUnloadOnlyWhenLoaded) {
    auto* cache = SpriteFrameCache::getInstance();
    ImageControl::removeImageResourseById(25);  // not loaded: nothing happens
    EXPECT_FALSE(ImageControl::isLoaded(25));
    EXPECT_FALSE(cache->hasSpriteFrame("soundBox.png"));

    ImageControl::initImageResourse(25);
    EXPECT_TRUE(ImageControl::isLoaded(25));
    EXPECT_TRUE(cache->hasSpriteFrame("soundBox.png"));
    // The frame count is taken after the first load, so that a second request for the same set can
    // be shown to add nothing.
    size_t frames = cache->getFrameCount();
    ImageControl::initImageResourse(25);
    EXPECT_EQ(cache->getFrameCount(), frames);

    // A frame the player still sees through another set survives the unload.
    ImageControl::initImageResourse(24);
    // Set 25 has been requested twice by now, yet the single removal below unloads it. Requests
    // are not counted, so a second user of a set does not keep it loaded.
    ImageControl::removeImageResourseById(25);
    EXPECT_FALSE(ImageControl::isLoaded(25));
    EXPECT_FALSE(cache->hasSpriteFrame("soundBox.png"));
    EXPECT_TRUE(ImageControl::isLoaded(24));

    // Unloading must also clear the loaded mark, or this request would be skipped and the frame
    // would stay missing.
    ImageControl::initImageResourse(25);
    EXPECT_TRUE(cache->hasSpriteFrame("soundBox.png"));
    EXPECT_TRUE(FileUtils::getInstance()->getMissingResources().empty());
}

// Sets share frame names ("close_btn.png" is in the settings and in the
// public buttons): unloading one set used to drop the name for every set,
// so a pop-up of the map lost its close button when the shift unloaded its
// own copy.
TEST_F(UiHelpers, UnloadingASetKeepsTheNamesAnotherLoadedSetHas) {
    auto* frames = SpriteFrameCache::getInstance();
    auto* textures = TextureCache::getInstance();
    // The texture behind a frame tells which set currently owns a shared name; null means that no
    // loaded set has it.
    auto textureOf = [&](const char* name) -> Texture2D* {
        SpriteFrame* f = frames->getSpriteFrameByName(name);
        return f ? f->getTexture() : nullptr;
    };
    ImageControl::initImageResourse(24);
    ImageControl::initImageResourse(25);
    Texture2D* publicUi = textures->getTextureForKey(ImageControl::texturePath(24));
    Texture2D* setting = textures->getTextureForKey(ImageControl::texturePath(25));
    ASSERT_NE(publicUi, nullptr);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(textureOf("close_btn.png"), setting);  // the later set shows
    // The shared name must fall back to set 24's frame, while set 25's own texture leaves the
    // cache.
    ImageControl::removeImageResourseById(25);
    EXPECT_EQ(textureOf("close_btn.png"), publicUi);
    EXPECT_EQ(textures->getTextureForKey(ImageControl::texturePath(25)), nullptr);

    // Loading set 25 again makes it the later one, so the sprite created below takes its close
    // button from set 25, and set 24 is then the one unloaded first.
    ImageControl::initImageResourse(25);
    // A sprite keeps its frame's texture alive after its set is gone.
    RefPtr<Sprite> shown = Sprite::createWithSpriteFrameName("close_btn.png");
    ImageControl::removeImageResourseById(24);
    // The texture is looked up afresh because set 25 was unloaded and reloaded since the pointer
    // above was read; that pointer must not be used any more.
    EXPECT_EQ(textureOf("close_btn.png"), textures->getTextureForKey(ImageControl::texturePath(25)));
    ImageControl::removeImageResourseById(25);
    EXPECT_FALSE(frames->hasSpriteFrame("close_btn.png"));
    // Both caches let go of the texture; the sprite's frame still holds it.
    EXPECT_EQ(textures->getTextureCount(), 0u);
    ASSERT_NE(shown->getTexture(), nullptr);
    EXPECT_EQ(shown->getTexture()->getReferenceCount(), 1);
}

// Covers the number just past the table, a negative one and a far one. No frames and no missing
// resources show that these calls did not even try to open a file.
TEST_F(UiHelpers, NumbersOutsideTheTableAreIgnored) {
    ImageControl::initImageResourse(71);
    ImageControl::initImageResourse(-3);
    ImageControl::removeImageResourseById(5000);
    EXPECT_FALSE(ImageControl::isLoaded(71));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getFrameCount(), 0u);
    EXPECT_TRUE(FileUtils::getInstance()->getMissingResources().empty());
}

}  // namespace
