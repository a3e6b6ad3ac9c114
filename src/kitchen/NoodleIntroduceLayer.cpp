/*
 * Draws one recipe as a row inside a stretched box: dish picture, equals sign, then the components
 * sorted by id. initSkin does the work in one pass: it clears the old children, reads the recipe
 * from GameData, sizes the box by boxWidth and stretchedBox, then places each picture from the one
 * before it. Dish, equals sign and components are children of the box and use its coordinates,
 * while the pointer is a child of the layer.
 */
#include "kitchen/NoodleIntroduceLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "ui/TextFormat.h"

using namespace engine;

namespace {

constexpr int kFirstDish = 1001;
constexpr float kDesignWidth = 640;
constexpr float kDishScale = 0.65f;
constexpr float kComponentScale = 0.7f;
constexpr float kTickLift = 0.23f;  // of the pointer's height, above the box's bottom edge
constexpr int kFirstWare = 301;
constexpr int kLastWare = 306;
// Pictures of the cooking kitchenware 301..306 (kitchenware 7, 8, 10..13).
const char* const kWareFrames[] = {"upgrade_7_1.png",  "upgrade_8_1.png",  "upgrade_10_1.png",
                                   "upgrade_11_1.png", "upgrade_12_1.png", "upgrade_13_1.png"};

// The box picture stretched to `width` with its ends kept: the left and
// right thirds keep their size and the middle third is stretched. Falls back
// to one stretched sprite when the frame cannot be cut.
RefPtr<Node> stretchedBox(float width) {
    RefPtr<Node> node = Node::create();
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("noodleIntroduceBox.png");
    RefPtr<Sprite> whole = Sprite::createWithSpriteFrameName("noodleIntroduceBox.png");
    const Size size = whole->getContentSize();
    node->setContentSize(Size(width, size.height));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    const float cap = size.width / 3;
    // The cut needs an unrotated frame whose texture rect is as wide as the sprite, because cap is
    // used both as a size on screen and as a third of that rect. A width below two caps would
    // leave the middle part a negative width.
    if (!frame || frame->isRotated() || width < 2 * cap || frame->getRect().size.width != size.width) {
        whole->setScaleX(size.width > 0 ? width / size.width : 1);
        whole->setPosition(width / 2, size.height / 2);
        node->addChild(whole);
        return node;
    }
    const Rect r = frame->getRect();
    const float px = r.size.width / 3;
    // The last part takes what remains after two thirds, so the three rects cover the picture
    // exactly.
    const Rect parts[3] = {Rect(r.origin.x, r.origin.y, px, r.size.height),
                           Rect(r.origin.x + px, r.origin.y, px, r.size.height),
                           Rect(r.origin.x + 2 * px, r.origin.y, r.size.width - 2 * px, r.size.height)};
    // For a picture 90 wide and a box of 300, cap is 30 and middle 240, so the part centres lie at
    // 15, 150 and 285.
    const float middle = width - 2 * cap;
    const float xs[3] = {cap / 2, cap + middle / 2, width - cap / 2};
    for (int i = 0; i < 3; ++i) {
        RefPtr<Sprite> part = Sprite::createWithSpriteFrame(SpriteFrame::create(frame->getTexture(), parts[i]));
        part->setPosition(xs[i], size.height / 2);
        if (i == 1) part->setScaleX(middle / part->getContentSize().width);
        node->addChild(part);
    }
    return node;
}

}  // namespace

RefPtr<NoodleIntroduceLayer> NoodleIntroduceLayer::create() {
    RefPtr<NoodleIntroduceLayer> layer = makeRef<NoodleIntroduceLayer>();
    layer->init();
    return layer;
}

float NoodleIntroduceLayer::boxWidth(float w, int n, bool compact, float visibleRight) {
    // With w 120 and 3 components this gives 30 - 1 + 60 = 89. With 2 it gives 79, under two caps
    // (80), so stretchedBox squeezes the whole picture instead of cutting it.
    if (compact) return n * w / 12 - 1 + 3.5f * w / 7;
    return w * visibleRight / kDesignWidth * 1.04f;
}

std::string NoodleIntroduceLayer::componentFrame(int id) {
    if (id >= kFirstWare && id <= kLastWare) return kWareFrames[id - kFirstWare];
    return formatText("btn_food_%d.png", id);
}

void NoodleIntroduceLayer::initSkin(int dish, const Vec2& position, float tick_x, bool compact) {
    if (dish <= 1000) {
        // Returns straight after the removal, since the parent may have held the last reference to
        // this layer.
        removeFromParent();
        return;
    }
    dishId = dish;
    tickX = tick_x;
    removeAllChildren();
    box.reset();
    tick.reset();

    std::vector<int> components;
    const auto& recipes = GameData::getInstance()->recipes;
    // The check above keeps this difference from being negative: dish 1001 is row 0. A dish past
    // the end of the recipes gets a box with no components.
    const size_t row = size_t(dish - kFirstDish);
    if (row < recipes.size())
        for (int id : recipes[row])
            if (id > 0) components.push_back(id);
    // Ascending order puts the kitchenware, 301 to 306, after ingredients with lower ids.
    std::sort(components.begin(), components.end());

    auto* d = Director::getInstance();
    const float visibleRight = d->getVisibleOrigin().x + d->getVisibleSize().width;
    RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName("noodleIntroduceBox.png");
    const float w = picture->getContentSize().width;
    box = stretchedBox(boxWidth(w, int(components.size()), compact, visibleRight));
    box->setPosition(position);
    addChild(box, 1);
    const float H = box->getContentSize().height;

    RefPtr<Sprite> dishPicture = Sprite::createWithSpriteFrameName(formatText("ss_%d.png", dish));
    const Size dishSize = dishPicture->getContentSize();
    dishPicture->setScale(kDishScale);
    dishPicture->setPosition(dishSize.width / 2.5f, H / 8 + kDishScale * dishSize.height / 2);
    box->addChild(dishPicture, 1);

    RefPtr<Sprite> equal = Sprite::createWithSpriteFrameName("noodleIntroduceEqual.png");
    // Uses the dish's unscaled width: at 100 wide the dish centre is 40, its scaled right edge
    // 72.5 and the equals sign's centre 90.
    equal->setPosition(dishPicture->getPositionX() + dishSize.width / 2, H / 2);
    box->addChild(equal, 1);

    const float startX = equal->getPositionX() + equal->getContentSize().width / 2;
    float offset = 0;
    for (int id : components) {
        RefPtr<Sprite> icon = Sprite::createWithSpriteFrameName(componentFrame(id));
        icon->setScale(kComponentScale);
        icon->setAnchorPoint(Vec2(0, 0.5f));
        icon->setPosition(startX + offset, equal->getPositionY());
        box->addChild(icon, 1);
        // Rounds down after each icon: icons 75 wide start at offsets 0, 52 and 104.
        offset = std::floor(offset + kComponentScale * icon->getContentSize().width);
    }

    if (!compact) {
        tick = Sprite::createWithSpriteFrameName("noodleIntroduceTick.png");
        tick->setAnchorPoint(Vec2(0.5f, 1));
        // The pointer is placed in layer coordinates, so the box's bottom edge comes from its
        // centre. At y 200 and height 80 the edge is 160, and a pointer 40 high has its top at
        // 169.2, overlapping the box.
        const float boxBottom = position.y - H / 2;
        tick->setPosition(tickX, boxBottom + kTickLift * tick->getContentSize().height);
        addChild(tick, 2);
    }
}
