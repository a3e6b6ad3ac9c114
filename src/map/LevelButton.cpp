#include "map/LevelButton.h"

#include "core/GameData.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/text/Label.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
// Levels from this one on use the second button style.
constexpr int kSecondStyleFrom = 191;
constexpr int kLastLevel = 630;
constexpr float kNumberDrop = 9;
// The number fits the disc, which is as small as the path's spacing needs.
constexpr float kNumberScale = 0.72f;
constexpr float kHaloBig = 1.2f, kHaloSmall = 0.9f, kHaloStep = 0.3f;
// How far outside the visible area a button still draws: the halo at its
// largest scale reaches about this far from the button's centre.
constexpr float kDrawMargin = 120;

RefPtr<Sprite> frameSprite(const std::string& name, bool pressed) {
    auto s = Sprite::createWithSpriteFrameName(name);
    if (pressed) s->setColor(Utils::kPressedTint);
    return s;
}
}  // namespace

RefPtr<LevelButton> LevelButton::createBtn(const MenuCallback& callback, int level, const Vec2& pos) {
    RefPtr<LevelButton> b(new LevelButton());
    b->init();
    b->build(callback, level, pos);
    return b;
}

void LevelButton::build(const MenuCallback& callback, int level, const Vec2& pos) {
    GameData* g = GameData::getInstance();
    level_ = level;
    pos_ = pos;
    posY_ = pos.y;

    // A level not yet reached shows the dim disc with a padlock.
    const bool locked = g->maxLevel < level;
    const int style = level < kSecondStyleFrom ? 0 : 1;
    const std::string frame = formatText(locked ? "levelBtn_lock_%d.png" : "levelBtn_%d_0.png", style);
    item_ = MenuItemSprite::create(frameSprite(frame, false), frameSprite(frame, true), callback);
    item_->setTag(level);
    menu_ = Menu::createWithItem(item_);
    menu_->setPosition(pos);
    addChild(menu_, 1);
    menu_->setEnabled(g->maxLevel >= level);

    if (level == g->maxLevel) {
        halo_ = Sprite::createWithSpriteFrameName("levelBtn_0.png");
        halo_->setPosition(pos);
        addChild(halo_, 0);
        auto pulse = Sequence::create(ScaleTo::create(kHaloStep, kHaloBig), ScaleTo::create(kHaloStep, kHaloSmall));
        halo_->runAction(RepeatForever::create(pulse));
        if (level == g->lockLevel || g->maxLevel > kLastLevel) {
            halo_->setOpacity(0);
            menu_->setEnabled(false);
            menu_->setTag(1);
        }
    }

    if (g->maxLevel >= level) {
        auto number = Label::createWithBMFont("numFont/level_num.fnt", formatText("%d", level));
        number->setPosition(pos.x, pos.y - kNumberDrop);
        number->setScale(kNumberScale);
        addChild(number, 2);
        if (level <= kLastLevel) addStars(pos);
    }
}

// The button picture shows the level's stars: a third of the stage total.
void LevelButton::addStars(const Vec2&) {
    const auto& stars = GameData::getInstance()->levelStars;
    if (level_ < 1 || size_t(level_) > stars.size()) return;
    int total = 0;
    for (int s : stars[level_ - 1]) total += s;
    if (total < 3) return;
    const std::string frame = formatText("levelBtn_%d_%d.png", level_ <= kSecondStyleFrom - 1 ? 0 : 1, total / 3);
    item_->setNormalImage(frameSprite(frame, false));
    item_->setSelectedImage(frameSprite(frame, true));
}

void LevelButton::setBtnEnabled(bool enabled) {
    if (auto* m = dynamic_cast<Menu*>(getChildByTag(1))) m->setEnabled(enabled);
}

void LevelButton::visit(VisitContext& ctx, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!visible_) return;
    Vec2 world = getNodeToParentTransform().concat(parentToWorld).apply(pos_);
    const Rect& r = ctx.cullRect;
    if (world.y < r.origin.y - kDrawMargin || world.y > r.origin.y + r.size.height + kDrawMargin) return;
    if (world.x < r.origin.x - kDrawMargin || world.x > r.origin.x + r.size.width + kDrawMargin) return;
    Node::visit(ctx, parentToWorld, parentDirty);
}
