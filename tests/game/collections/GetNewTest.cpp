// The new-item banner: its rise, stay and removal, the caption per
// language, the discovery count on leaving, and that it blocks no touches.

#include "collections/GetNew.h"
#include "engine/ui/Menu.h"
#include "GameSceneFixture.h"

namespace {

using kelbotest::GameSceneTest;
using namespace engine;

class GetNewTest : public GameSceneTest {
protected:
    // Builds a banner for one state and puts it in the scene at z-order 1000. The local handle
    // ends with this call and the scene's child list keeps the banner alive, so the returned
    // pointer must not be used once the banner has left the scene.
    GetNew* raise(int state) {
        auto banner = GetNew::create();
        banner->initSkin(state);
        scene()->addChild(banner, 1000);
        return banner.get();
    }
    bool shown() { return !findOfType<GetNew>(scene()).empty(); }
};

TEST_F(GetNewTest, RisesStaysFourSecondsAndLeavesAfterAbout4Point6Seconds) {
    GetNew* banner = raise(NEW_STATE_ACHIEVEMENT);
    const float top = Director::getInstance()->getVisibleSize().height;
    // The panel starts 15% of the visible height below its resting place, which is y = 0.
    EXPECT_NEAR(banner->getPanelLayer()->getPositionY(), -0.15f * top, 0.5f);
    stepSeconds(0.45);
    EXPECT_NEAR(banner->getPanelLayer()->getPositionY(), 0, 0.01f);
    // Now 4.35 s after raising: the banner must still be there at full opacity. The next step
    // reaches 4.75 s, just past the expected 4.6 s, and it must be gone.
    stepSeconds(3.9);
    ASSERT_TRUE(shown());
    EXPECT_EQ(banner->getPanelLayer()->getOpacity(), 255);
    stepSeconds(0.4);
    EXPECT_FALSE(shown());
    EXPECT_EQ(played("sound/cjtcts.mp3"), 1);
    // Reports each missing resource by name as its own failure, so one run lists them together.
    for (const auto& m : missing()) ADD_FAILURE() << m;
}

TEST_F(GetNewTest, DiscoveryCountsWhenTheEncyclopediaBannerLeavesNotWhenRaised) {
    // Sets up the achievements first, so that findAchievement(101) has an entry to return and the
    // count has somewhere to go.
    AchievementData::getInstance()->aoAchievementInit();
    raise(NEW_STATE_ENCYCLOPEDIA);
    // Both banners run side by side. The second one would push the count to 2 if every state
    // counted a discovery.
    raise(NEW_STATE_ACHIEVEMENT);
    stepSeconds(4.0);
    EXPECT_EQ(AchievementData::getInstance()->findAchievement(101)->progress, 0);
    stepSeconds(1.0);
    EXPECT_FALSE(shown());
    // Only the encyclopedia banner counts.
    EXPECT_EQ(AchievementData::getInstance()->findAchievement(101)->progress, 1);
    // The progress must reach the save as well as the object in memory.
    EXPECT_EQ(ConfigXml::getProp("gAchievement", "achievement_101"), 1);
}

TEST_F(GetNewTest, DiscoveryBannerTakenAwayWithItsSceneStillCountsOnce) {
    AchievementData::getInstance()->aoAchievementInit();
    raise(NEW_STATE_ENCYCLOPEDIA);
    stepSeconds(1.0);
    // Replaces the scene 1 s in, long before the banner would leave by itself. The 6 s that follow
    // run past its normal end, so a count made both on removal and on the timer would show up as
    // 2.
    Director::getInstance()->replaceScene(Scene::create());
    stepSeconds(6.0);
    EXPECT_EQ(AchievementData::getInstance()->findAchievement(101)->progress, 1);
}

TEST_F(GetNewTest, CaptionImageOnlyForLanguagesOtherThanTheFirst) {
    struct Case {
        int language, state;
        const char* caption;
    };
    const Case cases[] = {{0, 1, nullptr},
                          {0, 2, nullptr},
                          {1, 1, "level_cj_img_1.png"},
                          {9, 2, "level_bk_img_9.png"},
                          {22, 3, "level_cp_img_22.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language * 10 + c.state);
        // Set before raise(), because the banner picks its caption while it is being built; no
        // time passes between raising it and the checks.
        GameData::getInstance()->language = c.language;
        GetNew* banner = raise(c.state);
        const std::string icon = "get_new_icon_" + std::to_string(c.state) + ".png";
        EXPECT_EQ(withFrame(banner, icon).size(), 1u);
        int captions = 0;
        // Counts captions of all three families by prefix (rfind at position 0 matches the start
        // of the name). A caption belonging to another state is therefore caught too, not just a
        // missing one.
        for (const char* f : {"level_cj_img_", "level_bk_img_", "level_cp_img_"})
            captions += int(findAll(banner, [&](Node* n) { return n->getDumpFrame().rfind(f, 0) == 0; }).size());
        EXPECT_EQ(captions, c.caption ? 1 : 0);
        if (c.caption) {
            EXPECT_EQ(withFrame(banner, c.caption).size(), 1u);
        }
        banner->removeFromParent();
    }
}

// Runs 4 screens x 5 languages x 3 states, 60 banners in all. The trace names the combination,
// since the checks themselves do not.
TEST_F(GetNewTest, BannerAndItsTextStayOnTheScreenAndOnTheCardAtEveryShape) {
    struct Screen {
        float w, h;
    };
    // The card is drawn 4 to 108 units above the bottom edge inside its picture.
    constexpr float kCardBottom = 4, kCardTop = 108;
    for (Screen screen : {Screen{540, 1168}, Screen{720, 1280}, Screen{1080, 2400}, Screen{1536, 2048}})
        for (int language : {0, 1, 9, 21, 22})
            for (int state : {1, 2, 3}) {
                SCOPED_TRACE(std::to_string(int(screen.w)) + "x" + std::to_string(int(screen.h)) + " language " +
                             std::to_string(language) + " state " + std::to_string(state));
                view_->setFrameSize(screen.w, screen.h);
                // The design height stays at 1385 and the width follows the screen's shape: about
                // 640 units for 540x1168, 623 for 1080x2400 and 1039 for 1536x2048. The tall
                // 1080x2400 screen is thus the tightest for the card's left and right edges.
                view_->setDesignResolutionSize(640, 1385, ResolutionPolicy::FIXED_HEIGHT);
                GameData::getInstance()->language = language;
                GetNew* banner = raise(state);
                // The panel has to be back at y = 0 first. During the rise it is offset, and boxes
                // measured inside it could not be compared with the screen edges.
                stepSeconds(0.45);  // risen and settled
                const Vec2 vo = Director::getInstance()->getVisibleOrigin();
                const Size vs = Director::getInstance()->getVisibleSize();
                auto boxes = withFrame(banner, "get_new_box.png");
                ASSERT_EQ(boxes.size(), 1u);
                const Rect box = boxes[0]->getBoundingBox();
                EXPECT_GE(box.getMinX(), vo.x) << "the card is cut on the left";
                EXPECT_LE(box.getMaxX(), vo.x + vs.width) << "the card is cut on the right";
                auto labels = findOfType<Label>(banner);
                ASSERT_EQ(labels.size(), 1u);
                const Rect text = labels[0]->getBoundingBox();
                EXPECT_FALSE(labels[0]->getString().empty());
                EXPECT_GE(labels[0]->getFontSize(), 24) << "too small to read at a glance";
                // Keeps a margin of 16 units between the text and the card's right edge.
                EXPECT_LE(text.getMaxX(), box.getMaxX() - 16) << "the text runs off the card";
                EXPECT_GE(text.getMinY(), vo.y + kCardBottom) << "the text falls below the card";
                EXPECT_LE(text.getMaxY(), vo.y + kCardTop) << "the text rises above the card";
                auto icons = withFrame(banner, "get_new_icon_" + std::to_string(state) + ".png");
                ASSERT_EQ(icons.size(), 1u);
                EXPECT_GE(icons[0]->getBoundingBox().getMinY(), vo.y);
                // Clears the scene before the next combination, so banners built for other screen
                // shapes do not pile up.
                banner->removeFromParent();
            }
}

// Puts a menu item with the banner's own box picture where the banner comes to rest, then taps it
// through the banner. The banner has the higher z-order, so if it swallowed touches the counter
// would stay at 0.
TEST_F(GetNewTest, TakesNoTouches) {
    int taps = 0;
    auto item = MenuItemSprite::create(Sprite::createWithSpriteFrameName("get_new_box.png"),
                                       Sprite::createWithSpriteFrameName("get_new_box.png"),
                                       [&](Ref*) { ++taps; });
    auto menu = Menu::createWithItem(item);
    menu->setPosition(Utils::getInstance()->setAbsolutePos(320, 37));
    scene()->addChild(menu);
    raise(NEW_STATE_ACHIEVEMENT);
    stepSeconds(0.5);
    // Uses the same conversion as the menu's position, so the tap lands on the item whatever the
    // screen's scale or origin.
    tap(Utils::getInstance()->setAbsolutePos(320, 37).x, Utils::getInstance()->setAbsolutePos(320, 37).y);
    EXPECT_EQ(taps, 1);
}

}  // namespace
