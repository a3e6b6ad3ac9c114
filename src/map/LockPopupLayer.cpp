/*
 * Shows what a chapter lock asks for and, on OK, tells the map to move its lock if the player
 * meets it. create() makes the pop-up without a skin; the caller must follow with initSkin(level),
 * which fills the panel and starts the entry. The level travels in the OK button's tag to
 * menuCallback(), and the text and the unlocking test both read their numbers through
 * requirement().
 */
#include "map/LockPopupLayer.h"

#include <cstdio>

#include "core/ContentTables.h"
#include "core/GameData.h"
#include "core/ReadJson.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "map/LevelScene.h"
#include "map/TextFormat.h"
#include "ui/ActionUtil.h"
#include "ui/ImageControl.h"
#include "ui/LabelTool.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
constexpr int kPopupAtlasSet = 22;
constexpr int kFirstLock = 31;
constexpr int kLastLock = 631;
constexpr int kChapterLength = 15;
// The last of the 40 is 31 + 39 * 15 = 616, so the lock at 631 has no entry.
constexpr int kLocksWithRequirement = 40;  // 31 … 616
constexpr float kBackgroundX = 320, kBackgroundY = 693;
constexpr float kOkX = 320, kOkY = 522;
constexpr float kTextX = 320, kTextY = 749, kTextWidth = 0.8f;
constexpr float kTitleX = 320, kTitleY = 897;

std::string languageFrame(const char* format) {
    return formatText(format, GameData::getInstance()->language);
}
}  // namespace

LockPopupLayer::LockPopupLayer()
    : PopupLayer(PopupStyle().noBackdrop().atlas({kPopupAtlasSet}).topOvershoot(ORIENTATION_UP).skinLater()) {}

RefPtr<LockPopupLayer> LockPopupLayer::create() {
    return make<LockPopupLayer>();
}

// Maps a level to its table row: 31 gives row 0, 46 row 1 and 616 row 39. Level 40 isn't on a
// chapter start and 631 would be row 40, so both give null. Callers must test for null before
// reading the pair.
const int* LockPopupLayer::requirement(int level) {
    if (level < kFirstLock || (level - kFirstLock) % kChapterLength != 0) return nullptr;
    int index = (level - kFirstLock) / kChapterLength;
    if (index >= kLocksWithRequirement) return nullptr;
    return ContentTables::kChapterLocks[index];
}

bool LockPopupLayer::canUnlock(int level, int totalStars, int maxLevel) {
    const int* need = requirement(level);
    // The null test has to stand before need[1] is read. need[0] is used just for the text; the
    // level condition compares maxLevel with the lock's own level.
    return level != kLastLock && need && totalStars >= need[1] && maxLevel >= level;
}

void LockPopupLayer::initSkin(int level) {
    Layer* panel = getTopLayer();
    GameData* g = GameData::getInstance();
    Utils* u = Utils::getInstance();
    auto bg = Sprite::createWithSpriteFrameName("lock_popup.png");
    bg->setPosition(u->setAbsolutePos(kBackgroundX, kBackgroundY));
    panel->addChild(bg, 0);

    auto normal = Sprite::createWithSpriteFrameName("popup_ok.png");
    auto pressed = Sprite::createWithSpriteFrameName("popup_ok.png");
    pressed->setColor(Utils::kPressedTint);
    auto ok = MenuItemSprite::create(normal, pressed, [this](Ref* sender) { menuCallback(sender); });
    ok->setTag(level);
    okMenu_ = Menu::createWithItem(ok);
    okMenu_->setPosition(u->setAbsolutePos(kOkX, kOkY));
    panel->addChild(okMenu_, 1);
    // The caption is a sibling above the button, not part of it, so the pressed tint doesn't
    // colour it.
    auto caption = Sprite::createWithSpriteFrameName(languageFrame("lock_ok_%d.png"));
    caption->setPosition(okMenu_->getPosition());
    panel->addChild(caption, 2);

    const int* need = requirement(level);
    // Any level without a requirement gets the text without numbers, which also keeps need from
    // being read when null.
    if (level == kLastLock || !need) {
        text_ = ReadJson::getInstance()->getStringByKey("qtfy_lock_0");
    } else {
        text_ = formatIntegers(ReadJson::getInstance()->getStringByKey("qtfy_lock_x"), {need[0], need[1]});
    }
    const char* font = g->language == 0 ? "fonts/BRLNSDB.TTF" : "";
    auto label = LabelTool::mLabel(text_, font, 30, u->setAbsolutePos(kTextX, kTextY), Color3B::WHITE);
    label->setMaxLineWidth(kTextWidth * bg->getContentSize().width);
    label->setAlignment(TextHAlignment::CENTER);
    panel->addChild(label, 2);

    auto title = Sprite::createWithSpriteFrameName(
        languageFrame(level == kLastLock ? "congratulations_%d.png" : "so_easy_%d.png"));
    title->setPosition(u->setAbsolutePos(kTitleX, kTitleY));
    panel->addChild(title, 2);
    // Comes last so that the entry starts with the panel complete.
    beginEntry();
}

void LockPopupLayer::menuCallback(Ref* sender) {
    // A tap that arrives while the pop-up is already leaving must not move the lock a second time.
    if (isLeaving()) return;
    GameData* g = GameData::getInstance();
    playButtonSound();
    int level = static_cast<Node*>(sender)->getTag();
    if (canUnlock(level, g->totalStars, g->maxLevel)) {
        Scene* running = Director::getInstance()->getRunningScene();
        // If the running scene holds no level map under that tag, nothing is unlocked, but the
        // pop-up still closes.
        if (auto* map = running ? dynamic_cast<LevelScene*>(running->getChildByTag(LevelScene::kTag)) : nullptr)
            map->updataLock();
    }
    okMenu_->setEnabled(false);
    close();
}
