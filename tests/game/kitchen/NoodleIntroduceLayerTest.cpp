// The recipe bubble: its components in order with their pictures, the box
// width of both forms, the pointer of the full form and the removal for a
// non-dish id.

#include "engine/core/SpriteFrameCache.h"
#include "kitchen/NoodleIntroduceLayer.h"
#include "tests/game/collections/GameSceneFixture.h"

namespace {

using kelbotest::GameSceneTest;
using namespace engine;

// Opens recipe bubbles in a test scene and checks the resulting nodes: which pictures they show,
// where these stand, how wide the box is and whether there is a pointer. SetUp loads the picture
// sets before any bubble is built. Most tests then go through open() and read the result from
// getBox() and getTick(), with components() reducing the box to its ingredient and station
// pictures.
class NoodleIntroduceTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        ImageControl::initImageResourse(34);  // food_menu
        ImageControl::initImageResourse(39);  // kitchenware pictures
        for (int set : {30, 31, 32, 33}) ImageControl::initImageResourse(set);
        GameData::getInstance()->initFinishVec();
    }
    // The component pictures inside the box, left to right.
    std::vector<std::string> components(NoodleIntroduceLayer* bubble) {
        // Pairs of x and frame name, so sorting gives the order on screen whatever the order of
        // the children. Other pictures in the box, such as the equals sign, are filtered out by
        // their prefix.
        std::vector<std::pair<float, std::string>> found;
        for (const auto& c : bubble->getBox()->getChildren()) {
            const std::string f = c->getDumpFrame();
            if (f.rfind("btn_food_", 0) == 0 || f.rfind("upgrade_", 0) == 0) found.push_back({c->getPositionX(), f});
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> out;
        for (auto& p : found) out.push_back(p.second);
        return out;
    }
    // The bubble joins the scene before initSkin, which takes it out of its parent for an id that
    // is no dish. The scene keeps it alive after the local handle ends, so the returned pointer is
    // good only until the bubble is removed.
    NoodleIntroduceLayer* open(int dish, bool compact, float tickX = 200) {
        auto bubble = NoodleIntroduceLayer::create();
        scene()->addChild(bubble, 10);
        bubble->initSkin(dish, Vec2(320, 700), tickX, compact);
        return bubble.get();
    }
};

TEST_F(NoodleIntroduceTest, ShowsTheRecipeIngredientsFirstAndTheStationLast) {
    struct Case {
        int dish;
        std::vector<std::string> pictures;
    };
    // Dish 1001 is 100 + 101 at station 301; 1004 takes a second 101.
    const Case cases[] = {
        {1001, {"btn_food_100.png", "btn_food_101.png", "upgrade_7_1.png"}},
        {1004, {"btn_food_100.png", "btn_food_101.png", "btn_food_101.png", "upgrade_7_1.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dish);
        NoodleIntroduceLayer* bubble = open(c.dish, false);
        // Compares whole lists, so the second btn_food_101.png of dish 1004 counts and the station
        // has to come last.
        EXPECT_EQ(components(bubble), c.pictures);
        EXPECT_EQ(withFrame(bubble, "ss_" + std::to_string(c.dish) + ".png").size(), 1u);
        EXPECT_EQ(withFrame(bubble, "noodleIntroduceEqual.png").size(), 1u);
        bubble->removeFromParent();
    }
    for (const auto& m : missing()) ADD_FAILURE() << m;
}

// The picture number cannot be computed from the station id: 302 uses upgrade_8 but 303 uses
// upgrade_10, so each pair is spelled out. Ingredient ids go straight into the name, as 100 does
// in btn_food_100.png.
TEST_F(NoodleIntroduceTest, EveryStationHasItsPicture) {
    const int stations[] = {301, 302, 303, 304, 305, 306};
    const char* frames[] = {"upgrade_7_1.png",  "upgrade_8_1.png",  "upgrade_10_1.png",
                            "upgrade_11_1.png", "upgrade_12_1.png", "upgrade_13_1.png"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(NoodleIntroduceLayer::componentFrame(stations[i]), frames[i]);
    EXPECT_EQ(NoodleIntroduceLayer::componentFrame(100), "btn_food_100.png");
    EXPECT_EQ(NoodleIntroduceLayer::componentFrame(237), "btn_food_237.png");
}

TEST_F(NoodleIntroduceTest, FullFormSpansTheWidthAndPointsAtTheBubble) {
    const float w = Sprite::createWithSpriteFrameName("noodleIntroduceBox.png")->getContentSize().width;
    const float right = Director::getInstance()->getVisibleSize().width;
    NoodleIntroduceLayer* full = open(1001, false, 150);
    // The width follows the screen: at a visible width of 640 the box is 1.04 times as wide as its
    // picture.
    EXPECT_NEAR(full->getBox()->getContentSize().width, w * right / 640 * 1.04f, 0.01f);
    ASSERT_NE(full->getTick(), nullptr);
    EXPECT_FLOAT_EQ(full->getTick()->getPositionX(), 150);
    // The bubble was opened at y 700 and the box reaches half its height below that. The pointer
    // sits 0.23 of its own height above the lower edge: with a box 200 high and a pointer 100
    // high, at 600 + 23 = 623.
    const float boxBottom = 700 - full->getBox()->getContentSize().height / 2;
    EXPECT_NEAR(full->getTick()->getPositionY(), boxBottom + 0.23f * full->getTick()->getContentSize().height, 0.01f);

    NoodleIntroduceLayer* compact = open(1004, true);
    // The 4 matches the four components of dish 1004. For a picture 600 wide this gives 200 - 1 +
    // 300 = 499, and the screen width plays no part.
    EXPECT_NEAR(compact->getBox()->getContentSize().width, 4 * w / 12 - 1 + 3.5f * w / 7, 0.01f);
    EXPECT_EQ(compact->getTick(), nullptr);
    // The box keeps its picture's height.
    EXPECT_FLOAT_EQ(compact->getBox()->getContentSize().height,
                    Sprite::createWithSpriteFrameName("noodleIntroduceBox.png")->getContentSize().height);
}

TEST_F(NoodleIntroduceTest, ComponentsFollowEachOtherByWholeOffsets) {
    NoodleIntroduceLayer* bubble = open(1004, false);
    // Collected in child order without sorting, so the positions below also require that the box
    // received its pictures from left to right.
    std::vector<Node*> icons;
    for (const auto& c : bubble->getBox()->getChildren())
        if (c->getDumpFrame().rfind("btn_food_", 0) == 0 || c->getDumpFrame().rfind("upgrade_", 0) == 0)
            icons.push_back(c.get());
    ASSERT_EQ(icons.size(), 4u);
    float offset = 0;
    const float start = icons[0]->getPositionX();
    for (Node* icon : icons) {
        EXPECT_FLOAT_EQ(icon->getPositionX(), start + offset);
        EXPECT_FLOAT_EQ(icon->getScale(), 0.7f);
        // The sum is rounded down after every icon and not once at the end. With icons 101 wide
        // the offsets run 0, 70, 140, while rounding only the total would give 141.
        offset = std::floor(offset + 0.7f * icon->getContentSize().width);
    }
}

// Covers 1000, just below the first dish used here, then zero and the ingredient id 101. The local
// handle keeps the bubble alive after its removal, so its parent can still be read.
TEST_F(NoodleIntroduceTest, NonDishIdRemovesTheBubble) {
    for (int id : {1000, 0, 101}) {
        auto bubble = NoodleIntroduceLayer::create();
        scene()->addChild(bubble);
        bubble->initSkin(id, Vec2(320, 700), 0, false);
        EXPECT_EQ(bubble->getParent(), nullptr) << id;
    }
}

}  // namespace
