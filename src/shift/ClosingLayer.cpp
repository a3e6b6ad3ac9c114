/*
 * Shows the result of a finished stage, records its progress and pays its coins and awards.
 * initSkin must follow create: it judges the shift, stores new bests, builds the panel with its
 * buttons disabled and copies the shift's coins before clearing them. After the screen has
 * entered, a timer runs updateLabel, which rolls the three counters, reveals the stars and credits
 * the coins; when all counters have arrived it calls awardSkin and enables the buttons.
 * menuCallback then leaves for the map or replays the stage, while pollVideo separately waits for
 * a finished video.
 */
#include "shift/ClosingLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Routes.h"
#include "collections/AchievementData.h"
#include "core/ConfigXml.h"
#include "core/GameData.h"
#include "core/ReadJson.h"
#include "core/SaveKeys.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "shop/FreeLayer.h"
#include "ui/ActionUtil.h"
#include "ui/EffectUtil.h"
#include "ui/ImageControl.h"
#include "ui/LabelTool.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

constexpr int kImageSet = 60;  // "closing"
constexpr int kLastLevel = 630;
// Stages are numbered through all levels, three to a level, so the last index is 1890.
constexpr int kLastStageIndex = kLastLevel * 3;
constexpr int kRewardPopupTag = 12345;
constexpr int kRewardPopupZ = 100;
constexpr float kPanelRaiseWhenLost = 31;
constexpr float kCountDelay = 0.5f;
// Seconds between two steps of the counters; 40 steps therefore take about two seconds.
constexpr float kCountInterval = 0.05f;
constexpr float kVideoPollInterval = 0.1f;
constexpr int kTipCount = 5;

const char* const kTitleFont = "fonts/BRLNSDB.TTF";
const char* const kCoinRollSound = "sound/jin_bi_gun_dong.mp3";
const char* const kStarSound = "sound/tong_guan_xing_xing.mp3";
// A star's pop: at least this long after the one before; its flash, shock
// ring and sparkles (points) over the panel.
constexpr float kStarStagger = 0.16f;
constexpr float kStarFlashSize = 230, kStarRingSize = 190, kStarSparkleRadius = 95;
constexpr int kStarSparkles = 7;
constexpr int kStarEffectZ = 3;
constexpr float kStarLandScale = 1.8f;
const Color3B kStarGlow(255, 226, 120);

// Fractions of the coin goal above which the three stars pop in.
const float kStarThresholds[3] = {0.3571f, 0.5621f, 0.9534f};

const Color3B kBrown(154, 62, 1);
const Color3B kLightBrown(159, 81, 14);

// ---- panel layout (design points)
const Vec2 kBgPos(320, 727);
const Vec2 kBannerPos(320, 926);
const Vec2 kStarPos[3] = {{176, 1036}, {320, 1046}, {464, 1036}};
const Vec2 kTitlePos(425, 933);
const Vec2 kLevelImagePos(162, 935);
// Between the level caption and its number: a word space where words are
// spaced (English, Thai), a narrow gap after Chinese and Japanese; and the
// least room between the number and the title.
const float kWordSpace = 10;
const float kNumberGap = 4;
const float kTitleGap = 20;
const Vec2 kBoxPos[4] = {{193, 788}, {448, 788}, {193, 623}, {448, 623}};
const char* const kBoxCaptions[4] = {"earnings_%d.png", "satisfied_%d.png", "customers_%d.png", "reward_%d.png"};
const Vec2 kBoxCaptionOffset(-109, 49);
const Vec2 kBalanceCaptionPos(88, 490);
const Vec2 kCoinIconPos(137, 759);
const Vec2 kHeartIconPos(406, 759);
const Vec2 kServedTextPos(135, 613);
const Vec2 kLostTextPos(250, 613);
const Vec2 kServedNumberPos(135, 580);
const Vec2 kLostNumberPos(250, 580);
const Vec2 kCoinMarkPos(280, 842);
const Vec2 kHeartMarkPos(534, 842);
const Vec2 kGuestMarkPos(280, 677);
const Vec2 kEarnedPos(173, 744);
const Vec2 kBalanceCoinPos(555, 490);
const Vec2 kHeartsPos(437, 744);
const Vec2 kCashIconPos(384, 593);
const Vec2 kCashLabelPos(402, 577);
const Vec2 kPowerIconPos(486, 593);
const Vec2 kPowerLabelPos(504, 577);
const Vec2 kTipPos(320, 45);
constexpr float kTipWidth = 415;

// ---- buttons
struct ButtonSpec {
    // One row of the button table. Rows outside the panel are the upgrade shortcuts, which
    // initMenu builds only after a stage that was not passed.
    int tag;
    const char* frame;
    Vec2 pos;
    bool inPanel;  // else in the menu layer
    const char* caption;  // caption frame for languages other than 0, or null
};
const ButtonSpec kButtonSpecs[5] = {
    {ClosingLayer::kNextTag, "closing_next_btn.png", {525, 403}, true, nullptr},
    {ClosingLayer::kReplayTag, "closing_replay_btn.png", {427, 403}, true, nullptr},
    {ClosingLayer::kMapTag, "closing_level_btn.png", {328, 403}, true, nullptr},
    {ClosingLayer::kKitchenUpgradeTag, "level_cfsj.png", {400, 266}, false, "level_cfsj_img_%d.png"},
    {ClosingLayer::kIngredientUpgradeTag, "level_scsj.png", {240, 266}, false, "level_scsj_img_%d.png"},
};

Vec2 pos(const Vec2& design) { return Utils::getInstance()->setAbsolutePos(design); }
GameData* gd() { return GameData::getInstance(); }
// A missing key gives an empty text, because a std::string must not be built from a null pointer.
std::string text(const std::string& key) {
    const char* s = ReadJson::getInstance()->getStringByKey(key.c_str());
    return s ? s : "";
}
// Title font for language 0, the system font otherwise.
std::string textFont() { return gd()->language == 0 ? kTitleFont : ""; }

// Makes sure the per-level, per-stage record lists reach (level, stage).
int& stageRecord(std::vector<std::vector<int>>& list, int level, int stage) {
    // Level and stage count from 1, the lists from 0: level 4, stage 2 is list[3][1]. New entries
    // start at 0. The returned reference dies when the same list grows again, so use it before
    // asking for another level.
    if (int(list.size()) < level) list.resize(level);
    auto& row = list[level - 1];
    if (int(row.size()) < 3) row.resize(3, 0);
    return row[stage - 1];
}

}  // namespace

ClosingLayer::ClosingLayer() : PopupLayer(PopupStyle().atlas({kImageSet}).skinLater()) {}

RefPtr<ClosingLayer> ClosingLayer::create() {
    return make<ClosingLayer>();
}

// Gives null for a button that was not built, such as an upgrade shortcut after a passed stage.
engine::Menu* ClosingLayer::getButton(int tag) const {
    for (auto& m : buttons)
        if (m->getTag() == tag) return m.get();
    return nullptr;
}

// Judges the shift and builds the whole screen from it. The order matters: level and stage are
// needed by recordProgress, the targets and starCount by the skin methods, and every node must
// exist before the entry begins.
void ClosingLayer::initSkin(int stars, int hearts, int served, int lost) {
    GameData* g = gd();
    level = std::clamp(g->currentLevel, 1, kLastLevel);
    stage = std::clamp(g->levelStage, 1, 3);
    stars = std::clamp(stars, 0, 3);
    // An unrecorded shift is shown like any other but leaves achievements, progress, coins and
    // awards untouched.
    recorded = !g->unrecordedShift;
    if (recorded) {
        AchievementData::getInstance()->countPeopleServe(served);
        AchievementData::getInstance()->countPeopleLose(lost);
    }

    // All three goals must be met: two stars with 9 hearts against a goal of 10 is still a loss.
    passed = stars >= 1 && hearts >= g->heartGoal && served >= g->guestGoal;
    // A level below the highest one reached stays open even after a loss: on level 4 with maxLevel
    // 6 a lost shift may still move on, on level 6 it may not.
    mayAdvance = recorded && (g->currentLevel < g->maxLevel || passed);
    // Splits the coins into roughly 40 steps: 1000 coins give steps of 25. Amounts between -40 and
    // 40 would divide to 0 and the counter would stand still, so they use 1.
    coinStep = (g->shiftCoins > -40 && g->shiftCoins < 40) ? 1 : g->shiftCoins / 40;
    // Rounded up, so the hearts take at most 40 steps: 41 hearts give a step of 2 and arrive after
    // 21.
    heartStep = hearts > 0 ? (hearts + 39) / 40 : 0;

    if (mayAdvance) recordProgress(stars);

    earnedTarget = g->shiftCoins;
    // The sum is made in 64 bits so that it cannot overflow before it is clamped to the permitted
    // balance.
    const int64_t balance = int64_t(g->money) + (recorded ? g->shiftCoins : 0);
    balanceTarget = int(std::clamp<int64_t>(balance, 0, GameData::kMaxBalance));
    heartTarget = std::max(hearts, 0);
    starCount = stars;
    shownEarned = 0;
    // The balance starts at the old amount; the new coins are not in g->money until the counter
    // arrives.
    shownBalance = g->money;
    shownHearts = 0;

    panelLayer = getTopLayer();
    menuLayer = getBottomLayer();
    initBackground(hearts, served, lost);
    labelSkin();
    initMenu();
    if (!passed) {
        panelLayer->setPositionY(kPanelRaiseWhenLost);
        // The random fraction stays below 1, so n never passes 5; a fraction of 0.5 gives 1 + 2 =
        // 3.
        int n = 1 + int(double(std::rand()) / 2147483648.0 * kTipCount);
        auto tip = LabelTool::mLabel(text(formatText("qtfy_lost_%d", n)), textFont(), 20, pos(kTipPos), Color3B::WHITE);
        tip->setDimensions(kTipWidth, 0);
        tip->setAlignment(TextHAlignment::CENTER);
        menuLayer->addChild(tip, 1, kTipTag);
    }
    beginEntry();

    // The shift's coins can be cleared now because earnedTarget and balanceTarget hold what the
    // count-up needs. Clearing them earlier would show and pay nothing.
    g->shiftCoins = 0;
    g->fullHeartActive = false;
    g->heartMeterLocked = false;
    // Opens updateLabel, which does nothing until the labels and targets are there.
    skinned = true;
}

// Best stars, stage index and highest level; only while progress may be
// recorded. Nothing here ever lowers a stored value.
void ClosingLayer::recordProgress(int stars) {
    ConfigXml::Batch batch;  // one write for the stage's progress
    GameData* g = gd();
    int& best = stageRecord(g->levelStars, level, stage);
    if (best < stars) {
        // Only the improvement is added: going from 1 star to 3 raises the total by 2, and
        // repeating 3 stars adds nothing.
        g->totalStars += stars - best;
        best = stars;
        storeSavedAt(save_keys::kLevelStar, stars, level, stage);
    }
    // The running stage number from 1: level 1, stage 1 gives 1, and level 4, stage 2 gives 12 + 2
    // - 3 = 11.
    int t = 3 * level + stage - 3;
    if (g->smallLevel < t && g->smallLevel <= kLastStageIndex) {
        g->smallLevel = t;
        storeSaved(save_keys::kSmallLevel, t);
    }
    // The third stage opens the next level. After level 630 this stores 631, which is how the next
    // button knows that nothing follows.
    if (stage == 3) {
        int v = level + 1;
        if (g->maxLevel <= v) {
            g->maxLevel = v;
            storeSaved(save_keys::kLevel, v);
        }
    }
}

void ClosingLayer::initBackground(int hearts, int served, int lost) {
    GameData* g = gd();
    Utils* u = Utils::getInstance();
    const int lang = g->language;

    u->addSpriteFrame("closing_bg.png", pos(kBgPos), panelLayer, 0);
    u->addSpriteFrame("closing_banner.png", pos(kBannerPos), panelLayer, 1);
    for (int i = 0; i < 3; ++i) {
        u->addSpriteFrame("checkedStarB.png", pos(kStarPos[i]), panelLayer, 1);
        // An earned star lies over its empty one and starts invisible; revealStar brings it in.
        // starIcons and starShown grow together, since the same index is used for both.
        if (i < starCount) {
            auto star = u->addSpriteFrame("checkedStarT.png", pos(kStarPos[i]), panelLayer, 2);
            star->setOpacity(0);
            starIcons.push_back(star);
            starShown.push_back(false);
        }
    }
    title = u->addSpriteFrame(formatText(passed ? "complete_%d.png" : "you_lost_%d.png", lang), pos(kTitlePos),
                              panelLayer, 2);

    levelCaption = u->addSpriteFrame(formatText("closing_level_%d.png", lang), pos(kLevelImagePos), panelLayer, 2);
    levelNumber = Label::createWithBMFont("numFont/closingNum.fnt", formatText("%d-%d", level, stage));
    levelNumber->setPosition(pos(kLevelImagePos));
    panelLayer->addChild(levelNumber, 2);
    // Taken from the scaled width, as the caption is centred on its position.
    float rightEdge =
        levelCaption->getPositionX() + levelCaption->getContentSize().width * levelCaption->getScaleX() / 2;
    u->twoCenter(levelCaption, levelNumber, rightEdge, lang == 0 || lang == 22 ? kWordSpace : kNumberGap);
    // A long title is drawn smaller rather than run into the level number.
    const float room = 2 * (title->getPositionX() - levelNumber->getBoundingBox().getMaxX() - kTitleGap);
    // The title is centred, so its room is twice the distance from its centre to the number, less
    // the gap. With the centre at 425, the number ending at 300 and a gap of 20, the room is 210
    // and a title 300 wide is scaled to 0.7.
    const float titleWidth = title->getContentSize().width;
    if (titleWidth > room && titleWidth > 0) title->setScale(std::max(room, 0.0f) / titleWidth);

    for (int i = 0; i < 4; ++i) {
        u->addSpriteFrame("closing_small_box.png", pos(kBoxPos[i]), panelLayer, 1);
        auto caption = u->addSpriteFrame(formatText(kBoxCaptions[i], lang), pos(kBoxPos[i] + kBoxCaptionOffset),
                                         panelLayer, 2);
        // Moving the anchor to the left keeps the captions aligned however wide each language's
        // picture is.
        caption->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    }
    auto balanceCaption = u->addSpriteFrame(formatText("current_balance_%d.png", lang), pos(kBalanceCaptionPos),
                                            panelLayer, 1);
    balanceCaption->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    u->addSpriteFrame("closing_coin.png", pos(kCoinIconPos), panelLayer, 2);
    u->addSpriteFrame("closing_heart.png", pos(kHeartIconPos), panelLayer, 2);

    panelLayer->addChild(LabelTool::mLabel(text("qtfy_served"), textFont(), 20, pos(kServedTextPos), kLightBrown), 2);
    panelLayer->addChild(LabelTool::mLabel(text("qtfy_lost"), textFont(), 20, pos(kLostTextPos), kLightBrown), 2);
    panelLayer->addChild(LabelTool::mLabel(formatText("%d", served), textFont(), 30, pos(kServedNumberPos), kBrown), 2);
    panelLayer->addChild(LabelTool::mLabel(formatText("%d", lost), textFont(), 30, pos(kLostNumberPos), kBrown), 2);

    auto mark = [&](bool ok, const Vec2& at) {
        u->addSpriteFrame(ok ? "closing_tick.png" : "closing_cross.png", pos(at), panelLayer, 2);
    };
    mark(starCount >= 1, kCoinMarkPos);
    // A goal of 0 means that the stage does not ask for it, so that box gets neither tick nor
    // cross.
    if (g->heartGoal != 0) mark(hearts >= g->heartGoal, kHeartMarkPos);
    if (g->guestGoal != 0) mark(served >= g->guestGoal, kGuestMarkPos);
}

void ClosingLayer::labelSkin() {
    Utils* u = Utils::getInstance();
    earnedLabel = LabelTool::mLabel("0", kTitleFont, 30, pos(kEarnedPos), kBrown);
    earnedLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    panelLayer->addChild(earnedLabel, 2);

    auto coin = u->addSpriteFrame("closing_coin.png", pos(kBalanceCoinPos), panelLayer, 1, 0.85f);
    coin->setAnchorPoint(Vec2::ANCHOR_MIDDLE_RIGHT);
    // The coin is anchored at its right edge, so subtracting its scaled width gives the point
    // where the balance ends; longer numbers grow to the left, away from the coin.
    float coinWidth = coin->getContentSize().width * coin->getScaleX();
    balanceLabel = LabelTool::mLabel(formatText("%d", shownBalance), kTitleFont, 30,
                                     Vec2(coin->getPositionX() - coinWidth, coin->getPositionY()), Color3B::WHITE);
    balanceLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE_RIGHT);
    balanceLabel->setAlignment(TextHAlignment::LEFT);
    // White on the light panel needs an edge to be readable.
    balanceLabel->enableOutline(Color4B(154, 62, 1, 255), 2);
    panelLayer->addChild(balanceLabel, 1);

    heartsLabel = LabelTool::mLabel("x0", kTitleFont, 30, pos(kHeartsPos), kBrown);
    heartsLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    panelLayer->addChild(heartsLabel, 2);
}

engine::Menu* ClosingLayer::addButton(const char* frame, int tag, const Vec2& designPos, Node* parent) {
    auto menu = Utils::getInstance()->addMenuFrame(frame, "", "", [this](Ref* s) { menuCallback(s); }, tag,
                                                   pos(designPos), parent, 1);
    // The menu carries the tag as well, because getButton searches the menus and not their items.
    // It stays disabled until the count-up has finished, so nobody can leave by a button before
    // the coins are credited.
    menu->setTag(tag);
    menu->setEnabled(false);
    buttons.push_back(menu);
    return menu.get();
}

void ClosingLayer::initMenu() {
    GameData* g = gd();
    Utils* u = Utils::getInstance();
    for (const auto& spec : kButtonSpecs) {
        bool shortcut = !spec.inPanel;
        // The upgrade shortcuts are offered only when the stage was not passed.
        if (shortcut && passed) continue;
        Node* parent = spec.inPanel ? panelLayer : menuLayer;
        Menu* menu = addButton(spec.frame, spec.tag, spec.pos, parent);
        if (spec.caption && g->language != 0) u->addSpriteFrame(formatText(spec.caption, g->language), pos(spec.pos), parent, 2);
        if (!shortcut) continue;
        // The ingredient shortcut is marked when at least 3 stars are unspent, for example 10
        // earned and 7 used; the kitchen shortcut asks the state record.
        bool red = spec.tag == kIngredientUpgradeTag ? g->totalStars - g->usedStars >= 3 : g->upgradeRedPoint();
        if (!red) continue;
        Size s;
        if (!menu->getChildren().empty()) {
            Node* item = menu->getChildren().front().get();
            s = Size(item->getContentSize().width * item->getScaleX(), item->getContentSize().height * item->getScaleY());
        }
        // Puts the dot near the upper right corner of the button: an item of 100 by 88 gives an
        // offset of 40 by 40. Without an item the size is zero and the dot sits on the menu's
        // position.
        Vec2 at = menu->getPosition() + Vec2(s.width / 2.5f, s.height / 2.2f);
        auto dot = u->addSpriteFrame("red_point.png", at, menuLayer, 2);
        dot->setName(spec.tag == kIngredientUpgradeTag ? "redIngredient" : "redKitchen");
    }
}

void ClosingLayer::inAction() {
    // The currencies reach the save file here, before the new coins are
    // credited by the count-up.
    gd()->saveData(GAME_DATA_ALL);
    PopupLayer::inAction();
}

void ClosingLayer::onEnterTransitionDidFinish() {
    PopupLayer::onEnterTransitionDidFinish();
    // The check by name keeps a repeated call from starting a second timer.
    if (!isScheduled("delayUpdate")) scheduleOnce([this](float dt) { delayUpdate(dt); }, kCountDelay, "delayUpdate");
    GameData* g = gd();
    // The very first stage does not wait for a video.
    if (!(g->currentLevel == 1 && g->levelStage == 1) && !isScheduled("pollVideo"))
        schedule([this](float dt) { pollVideo(dt); }, kVideoPollInterval, "pollVideo");
}

void ClosingLayer::delayUpdate(float) {
    if (!isScheduled("updateLabel"))
        schedule([this](float dt) { updateLabel(dt); }, kCountInterval, "updateLabel");
}

// Marks the star as shown before its animation starts, so the next tick does not reveal it again.
void ClosingLayer::revealStar(size_t i) {
    starShown[i] = true;
    // If the last pop is set for 1.00 and the clock reads 1.05, this star waits 0.11. Stars
    // revealed in the same tick queue up behind each other at 0, 0.16 and 0.32, because the
    // planned time is stored and not the current one.
    const float delay = lastStarPop < 0 ? 0 : std::max(0.0f, lastStarPop + kStarStagger - countClock);
    lastStarPop = countClock + delay;
    Sprite* star = starIcons[i].get();
    const Vec2 at = star->getPosition();
    star->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this, at, star] {
                                         // It lands from above its size, like a stamp.
                                         star->setScale(kStarLandScale);
                                         gd()->playMyEffect(kStarSound, false);
                                         EffectUtil::flash(panelLayer, at, kStarEffectZ, kStarFlashSize, kStarGlow);
                                         EffectUtil::ring(panelLayer, at, kStarEffectZ, kStarRingSize, kStarGlow, 0.1f);
                                         EffectUtil::sparkles(panelLayer, at, kStarEffectZ, kStarSparkles,
                                                              kStarSparkleRadius, 0.1f);
                                     }),
                                     FadeIn::create(0.05f), ScaleTo::create(0.1f, 0.6f), ScaleTo::create(0.1f, 1.1f),
                                     ScaleTo::create(0.1f, 1.0f), nullptr));
}

// One step of the count-up. The end is tested before stepping, so the last values stay visible for
// one interval before the awards appear. With no coins and no hearts the first step already ends
// it.
void ClosingLayer::updateLabel(float dt) {
    if (!skinned || countFinished) return;
    countClock += dt;
    GameData* g = gd();
    if (shownEarned == earnedTarget && shownBalance == balanceTarget && shownHearts == heartTarget) {
        unschedule("updateLabel");
        countFinished = true;
        // A star earned by coins just at a threshold is not passed by the
        // counter; it still belongs on the screen.
        for (size_t i = 0; i < starIcons.size(); ++i)
            if (!starShown[i]) revealStar(i);
        awardSkin();
        setButtonsEnabled(true);
        return;
    }

    // Stops exactly at the target. Negative earnings jump there at once, since the first step is
    // not below them.
    shownEarned += coinStep;
    if (shownEarned < earnedTarget)
        g->playMyEffect(kCoinRollSound, false);
    else
        shownEarned = earnedTarget;
    earnedLabel->setString(formatText("%d", shownEarned));

    // With a coin goal of 1000 the first star needs more than 357.1 + 1, so it pops once the
    // counter shows 359 or more.
    for (size_t i = 0; i < starIcons.size(); ++i)
        if (!starShown[i] && shownEarned > kStarThresholds[i] * g->coinGoal + 1) revealStar(i);

    shownBalance += coinStep;
    // A loss of coins counts downwards, so the test follows the sign of the step. Later steps
    // overshoot and are set back here; balanceArrived makes sure that the coins are credited a
    // single time.
    if (coinStep > 0 ? shownBalance >= balanceTarget : shownBalance <= balanceTarget) {
        shownBalance = balanceTarget;
        if (!balanceArrived && recorded) {
            // The coins are credited here, and saved at once: the count-up is
            // only a display, and a game killed after it keeps the coins.
            g->money = balanceTarget;
            g->saveData(GAME_DATA_MONEY);
            AchievementData::getInstance()->countCoinAdd(earnedTarget);
        }
        balanceArrived = true;
    }
    balanceLabel->setString(formatText("%d", shownBalance));

    // Hearts stop at their own target and may arrive before or after the coins.
    shownHearts = std::min(shownHearts + heartStep, heartTarget);
    heartsLabel->setString(formatText("x%d", shownHearts));
}

// Pays only what this stage has not paid before, and runs once, at the end of the count-up. The
// amounts start at 0 so that a result without awards shows "x0".
void ClosingLayer::awardSkin() {
    ConfigXml::Batch batch;  // the awards and their currencies in one write
    GameData* g = gd();
    cashGiven = 0;
    powerGiven = 0;
    if (mayAdvance && starCount >= 2) {
        int& cashTaken = stageRecord(g->awardCashTaken, level, stage);
        int& powerTaken = stageRecord(g->awardPowerTaken, level, stage);
        // The single cash of a stage needs all three stars.
        if (starCount == 3 && cashTaken < 1) {
            cashGiven = 1 - cashTaken;
            cashTaken = 1;
            g->addCash(cashGiven);
            // The currency first, then the record that it was given: a kill
            // between the two writes never loses an award.
            storeSavedAt(save_keys::kAwardCash, 1, level, stage);
        }
        // Two stars are worth 1 energy in all and three stars 2. A stage that already paid 1 for
        // two stars therefore pays just 1 more when it reaches three.
        int powerTarget = starCount == 3 ? 2 : 1;
        if (powerTaken < powerTarget) {
            powerGiven = powerTarget - powerTaken;
            powerTaken = powerTarget;
            g->addPower(powerGiven);
            storeSavedAt(save_keys::kAwardPower, powerTarget, level, stage);
        }
    }
    showAwards();
}

void ClosingLayer::showAwards() {
    Utils* u = Utils::getInstance();
    u->addSpriteFrame("closing_cash.png", pos(kCashIconPos), panelLayer, 2);
    auto cashLabel = LabelTool::mLabel(formatText("x%d", cashGiven), kTitleFont, 25, pos(kCashLabelPos), kBrown);
    cashLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    cashLabel->setName("cashAward");
    panelLayer->addChild(cashLabel, 2);
    u->addSpriteFrame("closing_power.png", pos(kPowerIconPos), panelLayer, 2);
    auto powerLabel = LabelTool::mLabel(formatText("x%d", powerGiven), kTitleFont, 25, pos(kPowerLabelPos), kBrown);
    powerLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    powerLabel->setName("powerAward");
    panelLayer->addChild(powerLabel, 2);
}

void ClosingLayer::setButtonsEnabled(bool enabled) {
    for (auto& m : buttons) m->setEnabled(enabled);
}

void ClosingLayer::pollVideo(float) {
    GameData* g = gd();
    // Runs ten times a second and does nothing until a video has finished.
    if (!g->videoFinished) return;
    // While another reward pop-up is open the video stays pending.
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running || running->getChildByTag(kRewardPopupTag)) return;
    // The video is taken only now that its reward can be shown; the timer then stops, so this
    // screen hands out one such reward.
    g->takeFinishedVideo();
    unschedule("pollVideo");
    auto reward = FreeLayer::create();
    reward->initSkin(FreeLayer::KIND_NO_ENERGY);
    // The pop-up hangs on the scene under the tag tested above, which is how a second one is held
    // back.
    running->addChild(reward, kRewardPopupZ, kRewardPopupTag);
}

void ClosingLayer::goToMap() {
    routes::toMap();
}

void ClosingLayer::menuCallback(Ref* sender) {
    GameData* g = gd();
    playButtonSound();
    // Set by a paid replay; from then on taps only make the sound.
    if (leaving) return;
    auto* node = dynamic_cast<Node*>(sender);
    int tag = node ? node->getTag() : -1;
    switch (tag) {
        case kNextTag:
            // A second tap must not move the stage forward again; it merely asks for the map once
            // more.
            if (!nextPressed) {
                nextPressed = true;
                // Energy is only checked here, not spent. If a condition fails, the player returns
                // to the map with the stage unchanged.
                if (g->maxLevel <= kLastLevel && mayAdvance && g->power >= GameData::kPlayCost) {
                    g->levelStage += 1;
                    // After stage 3 of level 4 comes stage 1 of level 5.
                    if (g->levelStage > 3) {
                        g->levelStage = 1;
                        g->currentLevel += 1;
                    }
                    if (g->currentLevel < g->lockLevel) g->mapReturnAction = 1;
                }
            }
            goToMap();
            break;
        case kReplayTag:
            // Without enough energy for a replay the button leads to the map instead.
            if (g->spendPowerForPlay()) {
                // One replay per result: a second tap before the scene changes
                // must not spend the energy again.
                leaving = true;
                setButtonsEnabled(false);
                routes::replayStage();
            } else {
                goToMap();
            }
            break;
        case kMapTag:
            goToMap();
            break;
        case kKitchenUpgradeTag:
            // The map is told through mapReturnAction what to do on return: 2 for this shortcut, 3
            // for the ingredient one. It must be set before the scene changes.
            g->mapReturnAction = 2;
            goToMap();
            break;
        case kIngredientUpgradeTag:
            g->mapReturnAction = 3;
            goToMap();
            break;
        default:
            break;
    }
}
