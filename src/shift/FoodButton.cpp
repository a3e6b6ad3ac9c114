/*
 * Builds a stock button and runs its deliveries. createBtn sets the opening stock and creates the
 * nodes; createClip lays a bar over the picture and schedules delayAction, which slides the mask
 * tick by tick, then adds the units, removes the bar and makes the button idle again. The noodle
 * flag has to be set before createBtn, which reads it to choose the stock.
 */
#include "shift/FoodButton.h"

#include "core/ContentTables.h"
#include "core/GameData.h"
#include "engine/scene/ClippingNode.h"
#include "ui/ActionUtil.h"
#include "ui/TextFormat.h"

using namespace engine;

namespace {
constexpr int kBarBottomTag = 11, kBarTopTag = 10, kBarClipTag = 12;
constexpr float kBarLift = 10;  // the delivery bar sits just above the picture
// The "new" badge is drawn small at the picture's top corner, so that a
// kitchen full of new ingredients still shows what each one is.
constexpr float kNewBadgeScale = 0.55f;
}  // namespace

RefPtr<FoodButton> FoodButton::create() {
    RefPtr<FoodButton> b = makeRef<FoodButton>();
    b->init();
    return b;
}

void FoodButton::createBtn(const std::string& picture, const MenuCallback& callback, int item, float x, float y) {
    GameData* gd = GameData::getInstance();
    if (isNoodleBtn) {
        fontNum = kBaseStock;
    } else {
        fontNum = kItemStock;
        // An ingredient at upgrade level 2 opens with 9 + 2 = 11 units; an item absent from the
        // list keeps the plain 9.
        for (const auto& e : gd->ingredientList)
            if (e.id == item) fontNum = kItemStock + e.upgradeLevel;
    }
    RefPtr<Sprite> normal = Sprite::createWithSpriteFrameName(picture);
    RefPtr<Sprite> pressed = Sprite::createWithSpriteFrameName(picture);
    pressed->setScale(1.3f);
    item_ = MenuItemSprite::create(normal.get(), pressed.get(), callback);
    item_->setTag(item);
    Size s = normal->getContentSize();
    menu_ = Menu::createWithItem(item_.get());
    menu_->setPosition(x, y + s.height / 2);
    addChild(menu_.get(), 1, 5);

    label_ = Label::createWithBMFont("numFont/num.fnt", formatText("%d", fontNum));
    label_->setPosition(item <= ContentTables::kBaseItem ? x + 80 : x + 45, y + s.height * 0.2f);
    labelColor_ = label_->getColor();
    addChild(label_.get(), 2);

    // The range test must come first: the item number less kBaseItem is the row in the novelty
    // table, and an id outside the range would index beyond it.
    if (item >= ContentTables::kBaseItem && item <= ContentTables::kLastIngredient &&
        gd->smallLevel < ContentTables::kIngredientNoveltyTable[item - ContentTables::kBaseItem][1]) {
        badge_ = Sprite::createWithSpriteFrameName("new.png");
        badge_->setScale(kNewBadgeScale);
        badge_->setPosition(x + 0.35f * s.width, y + 0.85f * s.height);
        addChild(badge_.get(), 3);
    }
}

void FoodButton::updateFontNum() {
    if (label_) label_->setString(formatText("%d", fontNum));
    if (item_) item_->setOpacity(fontNum == 0 ? 100 : 255);
}

void FoodButton::createClip() {
    if (!menu_) return;
    idle = false;
    Size s = item_->getContentSize();
    // The menu sits at the picture's centre, so half the height reaches its top edge and kBarLift
    // clears it.
    Vec2 at(menu_->getPositionX(), menu_->getPositionY() + s.height / 2 + kBarLift);
    RefPtr<Sprite> bottom = Sprite::createWithSpriteFrameName("short_progress_bar_buttom.png");
    bottom->setPosition(at);
    addChild(bottom.get(), 10, kBarBottomTag);
    RefPtr<Sprite> top = Sprite::createWithSpriteFrameName("short_progress_bar_top.png");
    top->setPosition(at);
    addChild(top.get(), 11, kBarTopTag);
    RefPtr<Sprite> stencil = Sprite::createWithSpriteFrameName("short_progress_bar_top.png");
    stencil->setPosition(at);
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil.get());
    clip->setAlphaThreshold(0.5f);
    mask_ = Sprite::createWithSpriteFrameName("short_progress_bar_mask.png");
    mask_->setPosition(at);
    clip->addChild(mask_.get());
    addChild(clip.get(), 12, kBarClipTag);
    maskStartX_ = at.x;
    maskMoved_ = 0;
    schedule([this](float dt) { delayAction(dt); }, "delivery");
}

void FoodButton::delayAction(float dt) {
    if (!mask_) return;
    GameData* gd = GameData::getInstance();
    float width = mask_->getContentSize().width;
    // A zero width would end the delivery on its first tick; 1 keeps it running for the full time.
    if (width <= 0) width = 1;
    float t = gd->deliveryTime > 0 ? gd->deliveryTime : 1.0f;
    // With a width of 100 and a deliveryTime of 5, a tick of 0.1 s moves the mask by 2, so it
    // takes about 50 ticks. The time is read afresh each tick, so a change affects a delivery
    // under way.
    maskMoved_ += width * dt / t;
    mask_->setPositionX(maskStartX_ + maskMoved_);
    if (maskMoved_ < width) return;
    unschedule("delivery");
    fontNum += kDeliveryUnits;
    removeChildByTag(kBarBottomTag);
    removeChildByTag(kBarTopTag);
    removeChildByTag(kBarClipTag);
    mask_.reset();
    idle = true;
    updateFontNum();
    // The count is shared through GameData and is kept from dropping below zero here.
    if (gd->deliveriesOpen > 0) gd->deliveriesOpen -= 1;
    ActionUtil::foodAction(item_.get());
}
