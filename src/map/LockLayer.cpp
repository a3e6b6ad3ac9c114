/*
 * Builds the cloud cover and lock button of a locked chapter, and opens a pop-up when the button
 * is tapped. create() runs init(), which adds just the drifting clouds; button, banner and range
 * label come with initLock(). The lock's level is held both in level_ and in the button's tag, and
 * nextLockLevel() moves the two together, because a tap reads the tag.
 */
#include "map/LockLayer.h"

#include <cstdlib>

#include "core/GameData.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "map/LockPopupLayer.h"
#include "ui/ImageControl.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
constexpr int kLockAtlasSet = 21;
constexpr int kChapterLength = 15;
constexpr float kDriftTime = 2.0f;
constexpr int kPopupZ = 20;

struct Cloud {
    int picture;  // "Y%d.png"
    float x, y;
    int z;
};
// Two rows of clouds, in lock-layer design points (stretched to the width).
constexpr Cloud kClouds[] = {
    {1, 258, 464, 4},   {2, 425, 680, 3},   {3, 422, 114, 1},   {4, 157, 670, 1},   {5, 5, 490, 2},
    {6, 89, 264, 5},    {7, 556, 406, 6},   {8, 531, 525, 1},   {9, 450, 241, 3},   {10, 223, 148, 2},
    {3, 273, 779, 2},
    {1, 263, 1395, 6},  {2, 427, 1691, 5},  {3, 332, 975, 3},   {4, 158, 1625, 3},  {5, 5, 1458, 4},
    {6, 61, 1196, 7},   {7, 556, 1324, 8},  {8, 524, 1515, 3},  {9, 488, 1111, 5},  {10, 180, 1080, 4},
    {3, 256, 1794, 4},  {10, 350, 1167, 2},
};

constexpr float kButtonX = 285, kButtonY = 418;
constexpr float kBannerX = 338, kBannerY = 303;
constexpr float kLockedTextX = 320, kLockedTextY = 286;
constexpr float kRangeX = 320, kRangeY = 303;
constexpr float kRangeCentreX = 330, kRangeGap = -30;
constexpr int kRangeTag = 1;

std::string rangeText(int level) {
    // Both ends are inclusive, hence the minus one: level 31 gives "31-45".
    return formatText("%d-%d", level, level + kChapterLength - 1);
}
}  // namespace

RefPtr<LockLayer> LockLayer::create() {
    RefPtr<LockLayer> l(new LockLayer());
    l->init();
    return l;
}

bool LockLayer::init() {
    Layer::init();
    initSkin();
    return true;
}

int LockLayer::driftFor(double r) { return int(r * 30 - 15); }

void LockLayer::initSkin() {
    ImageControl::initImageResourse(kLockAtlasSet);
    Utils* u = Utils::getInstance();
    for (const auto& c : kClouds) {
        auto cloud = Sprite::createWithSpriteFrameName(formatText("Y%d.png", c.picture));
        Vec2 p = u->setRelativePos(c.x, c.y);
        cloud->setPosition(p);
        addChild(cloud, c.z);
        // Dividing by 2^31 keeps r below 1, as driftFor expects. A drift of 0 leaves that cloud
        // standing still.
        float d = float(driftFor(std::rand() / 2147483648.0));
        // The way back is a MoveTo the stored point, not a second MoveBy, so each round ends
        // exactly at p and rounding can't carry the cloud away.
        cloud->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(kDriftTime, Vec2(d, 0)), MoveTo::create(kDriftTime, p))));
    }
}

void LockLayer::initLock(int level) {
    level_ = level;
    Utils* u = Utils::getInstance();
    auto normal = Sprite::createWithSpriteFrameName("lock.png");
    auto pressed = Sprite::createWithSpriteFrameName("lock.png");
    pressed->setColor(Utils::kPressedTint);
    button_ = MenuItemSprite::create(normal, pressed, [this](Ref* sender) { menuCllbakc(sender); });
    button_->setTag(level);
    auto menu = Menu::createWithItem(button_);
    menu->setPosition(u->setAbsolutePos(kButtonX, kButtonY));
    // The z-orders from 10 to 13 lie above the highest cloud, which has z 8.
    addChild(menu, 10);

    auto banner = Sprite::createWithSpriteFrameName("lock_banner.png");
    banner->setPosition(u->setAbsolutePos(kBannerX, kBannerY));
    addChild(banner, 11);
    lockedText_ =
        Sprite::createWithSpriteFrameName(formatText("level_locked_%d.png", GameData::getInstance()->language));
    lockedText_->setPosition(u->setAbsolutePos(kLockedTextX, kLockedTextY));
    addChild(lockedText_, 12);
    range_ = Label::createWithTTF(rangeText(level), "fonts/BRLNSDB.TTF", 30);
    range_->setPosition(u->setAbsolutePos(kRangeX, kRangeY));
    addChild(range_, 13, kRangeTag);
    // Runs last because it needs both lockedText_ and range_. It passes on only a centre x, so the
    // heights are the ones set above.
    updataLock();
}

void LockLayer::menuCllbakc(Ref* sender) {
    GameData::getInstance()->playMyEffect("sound/buttondown.mp3", false);
    createPopup(static_cast<Node*>(sender)->getTag());
}

void LockLayer::createPopup(int level) {
    auto popup = LockPopupLayer::create();
    popup->initSkin(level);
    // The pop-up goes on the running scene, not on this layer, so it doesn't move with the map. A
    // scene must be running.
    Director::getInstance()->getRunningScene()->addChild(popup, kPopupZ);
}

void LockLayer::nextLockLevel() {
    level_ += kChapterLength;
    if (button_) button_->setTag(level_);
    updataLock();
}

// The range label and the "locked" picture are centred together.
void LockLayer::updataLock() {
    // Before initLock() there is no label, and nextLockLevel() then changes just the number.
    if (!range_) return;
    range_->setString(rangeText(level_));
    Utils* u = Utils::getInstance();
    u->twoCenter(lockedText_, range_, u->setAbsolutePos(kRangeCentreX, 0).x, kRangeGap);
}
