/*
 * Builds two groups of map buttons that slide in from outside the view, and opens the matching
 * screen when one is tapped. init creates a layer per group and fills them through addButton; the
 * button's tag then links its tap, its red point and its screen. Screens are added to this node's
 * parent, so the menu must be a direct child of the map. Other code updates a dot through the
 * static showRedPoint, and close slides both groups out before delayClose removes the node.
 */
#include "map/LevelAddButton.h"

#include "collections/AchievementData.h"
#include "collections/AchievementLayer.h"
#include "collections/EncyclopediaLayer.h"
#include "collections/EncyclopediaTableView.h"
#include "core/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "kitchen/FoodMenuLayer.h"
#include "kitchen/UpgradeFoodLayer.h"
#include "kitchen/UpgradeKitchenLayer.h"
#include "map/LevelScene.h"
#include "ui/ActionUtil.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
constexpr float kColumnBase = 135, kColumnStep = 120;
constexpr float kRowBase = 130, kRowStep = 125, kRowLift = 10;
// A unit 100 wide puts the dot 40 to the right of the button's centre, just inside the edge at 50.
constexpr float kRedPointAt = 2.5f;  // a button unit divided by this, from the centre
constexpr int kDirectionUp = 1, kDirectionRight = 2;
// With the visible right edge at 960 the row starts 640 to the left of its resting place.
constexpr float kRowStartShare = 2.0f / 3.0f;  // of the visible right
// The screens the buttons open, on the map layer.
constexpr int kScreenZ = 10;

// Includes the visible origin, so it is a corner position and not just a size.
Vec2 visibleTopRight() {
    auto* d = Director::getInstance();
    return d->getVisibleOrigin() + Vec2(d->getVisibleSize().width, d->getVisibleSize().height);
}
}  // namespace

RefPtr<LevelAddButton> LevelAddButton::create() {
    RefPtr<LevelAddButton> l(new LevelAddButton());
    l->init();
    return l;
}

// unit_ must be read before the two skins, which compute button and dot positions from it. If the
// frame is not in the cache, unit_ keeps its default value.
bool LevelAddButton::init() {
    Layer::init();
    left_ = Layer::create();
    left_->setCascadeOpacityEnabled(true);
    addChild(left_, 0);
    bottom_ = Layer::create();
    bottom_->setCascadeOpacityEnabled(true);
    addChild(bottom_, 1);
    if (auto* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("more_toggle.png"))
        unit_ = frame->getOriginalSize();
    leftSkin();
    bottomSkin();
    return true;
}

// Adds a button, its caption and its dot to one group. The menu sits at the button's position with
// the item inside it, which is why showRedPoint can later use the menu's position for the dot.
void LevelAddButton::addButton(Layer* layer, const char* frame, const char* captionFormat, int tag, const Vec2& pos,
                               bool redPoint) {
    GameData* g = GameData::getInstance();
    auto normal = Sprite::createWithSpriteFrameName(frame);
    auto pressed = Sprite::createWithSpriteFrameName(frame);
    pressed->setColor(Utils::kPressedTint);
    auto item = MenuItemSprite::create(normal, pressed, [this](Ref* sender) { menuCallback(sender); });
    item->setTag(tag);
    auto menu = Menu::createWithItem(item);
    menu->setPosition(pos);
    layer->addChild(menu, 0);
    // Language 0 gets no separate caption sprite; for others the number goes into the frame name.
    if (g->language != 0) {
        auto caption = Sprite::createWithSpriteFrameName(formatText(captionFormat, g->language));
        caption->setPosition(pos);
        layer->addChild(caption, 1);
    }
    setRedPoint(layer, tag, pos, redPoint);
}

// Takes away an old dot before adding a new one, so repeated calls never stack them. The dot's tag
// is the button's plus 1000, for example 1003 for the recipe menu, and so cannot be mistaken for a
// button.
void LevelAddButton::setRedPoint(Node* owner, int tag, const Vec2& buttonPos, bool shown) {
    owner->removeChildByTag(tag + kRedPointTagOffset);
    if (!shown) return;
    auto dot = Sprite::createWithSpriteFrameName("level_red_point.png");
    dot->setPosition(buttonPos.x + unit_.width / kRedPointAt, buttonPos.y + unit_.height / kRedPointAt);
    owner->addChild(dot, 2, tag + kRedPointTagOffset);
}

// Refreshes the map's toggle first, since that has to happen even when no side menu is open. A
// null map fails both casts and nothing is done.
void LevelAddButton::showRedPoint(Node* map, int tag, bool shown) {
    if (auto* level = dynamic_cast<LevelScene*>(map)) level->refreshToggleRedPoint();
    auto* side = map ? dynamic_cast<LevelAddButton*>(map->getChildByTag(LevelScene::kSideMenuTag)) : nullptr;
    if (!side) return;
    // Buttons lie two levels down: group layer, menu, item. Captions and dots are children of the
    // layer too, so the tag and the MenuItem cast pick out the real button.
    for (Layer* owner : {side->left_.get(), side->bottom_.get()})
        for (const auto& menu : owner->getChildren())
            for (const auto& item : menu->getChildren())
                if (item->getTag() == tag && dynamic_cast<MenuItem*>(item.get())) {
                    side->setRedPoint(owner, tag, menu->getPosition(), shown);
                    // Must leave at once: setRedPoint has just changed the child list that these
                    // loops walk through.
                    return;
                }
}

void LevelAddButton::leftSkin() {
    GameData* g = GameData::getInstance();
    Utils* u = Utils::getInstance();
    struct Entry {
        const char* frame;
        const char* caption;
        int tag;
        bool red;
    };
    const Entry column[] = {
        {"level_bk.png", "level_bk_img_%d.png", kEncyclopedia, false},
        {"level_cj.png", "level_cj_img_%d.png", kAchievements, g->redAchievement},
        {"level_cp.png", "level_cp_img_%d.png", kRecipeMenu, g->redRecipeMenu},
    };
    // Centres lie 135, 255 and 375 above half a unit, from bottom to top in the order of the
    // table.
    for (int i = 0; i < 3; ++i)
        addButton(left_, column[i].frame, column[i].caption, column[i].tag,
                  u->setAbsoluteLeftPos(unit_.width / 2, unit_.height / 2 + kColumnBase + kColumnStep * i),
                  column[i].red);
    // The buttons already have their final places inside the layer. Only the layer starts half a
    // screen lower and slides to zero, so close can move the whole group back the same way.
    left_->setPosition(0, -visibleTopRight().y / 2);
    ActionUtil::inOrOutAction(left_, ActionUtil::iOutOrInTime, Vec2::ZERO, kDirectionUp, true);
}

void LevelAddButton::bottomSkin() {
    GameData* g = GameData::getInstance();
    Utils* u = Utils::getInstance();
    addButton(bottom_, "level_scsj.png", "level_scsj_img_%d.png", kIngredientUpgrade,
              u->setAbsoluteLeftPos(unit_.width / 2 + kRowBase, unit_.width / 2 + kRowLift), g->redIngredientUpgrade);
    addButton(bottom_, "level_cfsj.png", "level_cfsj_img_%d.png", kKitchenUpgrade,
              u->setAbsoluteLeftPos(unit_.width / 2 + kRowBase + kRowStep, unit_.width / 2 + kRowLift),
              g->redKitchenUpgrade);
    bottom_->setPosition(-kRowStartShare * visibleTopRight().x, 0);
    ActionUtil::inOrOutAction(bottom_, ActionUtil::iOutOrInTime, Vec2::ZERO, kDirectionRight, true);
}

// Plays the click, clears the dot where opening the screen is enough, and opens the screen. Only
// the dot's sprite is removed here; the flag in GameData is not touched.
void LevelAddButton::menuCallback(Ref* sender) {
    GameData::getInstance()->playMyEffect("sound/buttondown.mp3", false);
    const int tag = static_cast<Node*>(sender)->getTag();
    // The upgrade screens set their button's red point when they close.
    if (tag != kIngredientUpgrade && tag != kKitchenUpgrade) {
        // From the item up to its menu and then to the group layer, which holds the dot.
        Node* owner = static_cast<Node*>(sender)->getParent()->getParent();
        owner->removeChildByTag(tag + kRedPointTagOffset);
    }
    openOnMap(tag);
}

// Opens the screen for a tag unless the map already has a child with that screen's id. In that
// case no branch matches and the tap has no effect. Without a parent there is nowhere to open it.
void LevelAddButton::openOnMap(int tag) {
    Node* map = getParent();
    if (!map) return;
    // The screens open on the map layer, once.
    if (tag == kRecipeMenu && !map->getChildByTag(FoodMenuLayer::kTag)) {
        auto menu = FoodMenuLayer::create();
        menu->mulitplexSkin(0, 0);
        map->addChild(menu, kScreenZ, FoodMenuLayer::kTag);
    } else if (tag == kEncyclopedia && !map->getChildByTag(EncyclopediaLayer::kPopupId)) {
        EncyclopediaTableView::initAoEncyclopedia();  // a find of the last shift shows
        map->addChild(EncyclopediaLayer::create(), kScreenZ, EncyclopediaLayer::kPopupId);
    } else if (tag == kAchievements && !map->getChildByTag(AchievementLayer::kPopupId)) {
        AchievementData::getInstance()->sortByListOrder();  // claimable ones first
        map->addChild(AchievementLayer::create(), kScreenZ, AchievementLayer::kPopupId);
    } else if (tag == kIngredientUpgrade && !map->getChildByTag(UpgradeFoodLayer::kPopupId)) {
        map->addChild(UpgradeFoodLayer::create(), kScreenZ, UpgradeFoodLayer::kPopupId);
    } else if (tag == kKitchenUpgrade && !map->getChildByTag(UpgradeKitchenLayer::kPopupId)) {
        map->addChild(UpgradeKitchenLayer::create(), kScreenZ, UpgradeKitchenLayer::kPopupId);
    }
}

// Slides both groups back to their starting points and removes the node when the slide time is
// over. The flag makes further calls do nothing while that runs. Once the tag is cleared,
// showRedPoint no longer finds this menu either.
void LevelAddButton::close() {
    if (closing_) return;
    closing_ = true;
    // A new side menu may take the tag while this one slides out.
    setTag(INVALID_TAG);
    ActionUtil::inOrOutAction(left_, ActionUtil::iOutOrInTime, Vec2(0, -visibleTopRight().y / 2), kDirectionUp, false);
    ActionUtil::inOrOutAction(bottom_, ActionUtil::iOutOrInTime, Vec2(-kRowStartShare * visibleTopRight().x, 0),
                              kDirectionRight, false);
    // Uses the same duration as the slides; a shorter one would remove the menu while it is still
    // in view.
    scheduleOnce([this](float dt) { delayClose(dt); }, ActionUtil::iOutOrInTime, "delayClose");
}

void LevelAddButton::delayClose(float) {
    removeFromParent();
}
