/*
 * Builds the upgrade pop-up around an UpgradeFoodTableView, which sells the upgrades itself; this
 * layer shows the stars left and handles reset and closing. The star label is not told of
 * purchases: a timer reads the count again from the shared game state. A reset writes the save and
 * that state first, then makes the list read them again. bottomSkin must run before the animations
 * and the timer, which use the list and label it creates.
 */
#include "kitchen/UpgradeFoodLayer.h"

#include "core/ConfigXml.h"
#include "core/ContentTables.h"
#include "core/GameData.h"
#include "core/ReadJson.h"
#include "core/SaveKeys.h"
#include "kitchen/UpgradeFoodTableView.h"
#include "map/LevelAddButton.h"
#include "ui/LabelTool.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
// ---- top part
const Vec2 kHeaderAt(309, 1091);
const Vec2 kTitleAt(320, 1099);
// ---- bottom part
const Vec2 kPanelAt(320, 659);
const Vec2 kCloseAt(604, 1011);
const Vec2 kOverlayAt(320, 637);
const Vec2 kStarBoxAt(101, 1002);
const Vec2 kStarNumberAt(96, 999);
const Vec2 kTitleTextAt(172, 999);
constexpr float kTitleTextWidth = 0.65f;  // of the panel's width
const Vec2 kResetAt(166, 238);
const Vec2 kResetCaptionAt(176, 260);
const Vec2 kResetCashAt(112, 224);
const Vec2 kResetPriceAt(197, 224);
const Vec2 kOkAt(468, 238);
const Vec2 kOkCaptionAt(468, 239);
// The overlay is drawn over the list, and the buttons and their captions over both.
constexpr int kListZ = 1, kOverlayZ = 2, kCloseZ = 3, kButtonZ = 10, kButtonCaptionZ = 11;

const char* const kNumberFont = "fonts/BRLNSDB.TTF";
const char* const kTextFont = "fonts/corbelb.ttf";
const Color3B kStarNumberColour(157, 89, 12);
const Color3B kTitleTextColour(154, 62, 1);
constexpr float kStarNumberSize = 28, kTitleTextSize = 18, kResetPriceSize = 35;
const char* const kCountKey = "updataCount";

// Builds the style in a function because the base constructor needs it complete, before this
// class's own constructor body runs.
PopupStyle foodStyle() {
    PopupStyle style;
    style.popupId = UpgradeFoodLayer::kPopupId;
    style.atlasSets = {UpgradeFoodLayer::kAtlasSet, UpgradeFoodLayer::kFoodPictureSet};
    return style;
}
}  // namespace

UpgradeFoodLayer::UpgradeFoodLayer() : PopupLayer(foodStyle()) {}

RefPtr<UpgradeFoodLayer> UpgradeFoodLayer::create() {
    RefPtr<UpgradeFoodLayer> l(new UpgradeFoodLayer());
    if (!l->init()) return nullptr;
    return l;
}

// updataCount uses starLabel_ without a null check, so bottomSkin must have made the label before
// the first tick.
bool UpgradeFoodLayer::init() {
    if (!PopupLayer::init()) return false;
    schedule([this](float dt) { updataCount(dt); }, kCountInterval, kCountKey);
    return true;
}

void UpgradeFoodLayer::topSkin() {
    Utils* u = Utils::getInstance();
    u->addSpriteFrame("scsj_taitou.png", u->setAbsolutePos(kHeaderAt), getTopLayer(), 0);
    u->addSpriteFrame(formatText("material_upgrade_%d.png", GameData::getInstance()->language),
                      u->setAbsolutePos(kTitleAt), getTopLayer(), 1);
}

void UpgradeFoodLayer::bottomSkin() {
    Utils* u = Utils::getInstance();
    Layer* bottom = getBottomLayer();
    auto panel = u->addSpriteFrame("scsj_bg.png", u->setAbsolutePos(kPanelAt), bottom, 0);
    u->addMenuFrame(
        "close_btn.png", "", "", [this](Ref* s) { menuCallback(s); }, kCloseTag, PopupLayer::closeButtonPos(kCloseAt),
        bottom, kCloseZ);
    // Created before the opening animation, since inAction and outAction call the list directly.
    list_ = UpgradeFoodTableView::create();
    bottom->addChild(list_, kListZ, kListTag);
    u->addSpriteFrame("scsj_touming.png", u->setAbsolutePos(kOverlayAt), bottom, kOverlayZ);
    starCounter(bottom, panel->getContentSize().width);
    resetButton(bottom);
    okButton(bottom);
}

void UpgradeFoodLayer::starCounter(Layer* bottom, float panelWidth) {
    Utils* u = Utils::getInstance();
    u->addSpriteFrame("scsj_star_box.png", u->setAbsolutePos(kStarBoxAt), bottom, 1);
    starLabel_ = LabelTool::mLabel(formatText("%d", UpgradeFoodTableView::availableStars()), kNumberFont,
                                   kStarNumberSize, u->setAbsolutePos(kStarNumberAt), kStarNumberColour);
    // Anchored at the left, so the number grows to the right when it gains a digit.
    starLabel_->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    bottom->addChild(starLabel_, 2);
    const bool english = GameData::getInstance()->language == 0;
    auto title = LabelTool::mLabel(ReadJson::getInstance()->getStringByKey("scfy_title"), english ? kTextFont : "",
                                   kTitleTextSize, u->setAbsolutePos(kTitleTextAt), kTitleTextColour);
    title->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    // Longer titles wrap at 0.65 of the panel's width: a 600-point panel gives lines of up to 390.
    title->setMaxLineWidth(kTitleTextWidth * panelWidth);
    bottom->addChild(title, 2);
}

void UpgradeFoodLayer::resetButton(Layer* bottom) {
    Utils* u = Utils::getInstance();
    u->addMenuFrame(
        "resetBtn.png", "", "", [this](Ref* s) { resetCallback(s); }, kResetTag, u->setAbsolutePos(kResetAt), bottom,
        kButtonZ);
    u->addSpriteFrame(formatText("reset_%d.png", GameData::getInstance()->language), u->setAbsolutePos(kResetCaptionAt),
                      bottom, kButtonCaptionZ);
    u->addSpriteFrame("scsj_cash.png", u->setAbsolutePos(kResetCashAt), bottom, kButtonCaptionZ);
    // Shows the same constant that resetCallback checks and charges, so the displayed price can't
    // drift from the real one.
    u->addLabel(formatText("%d", kResetPrice), kNumberFont, kResetPriceSize, bottom, u->setAbsolutePos(kResetPriceAt),
                kButtonCaptionZ);
}

// OK shares its callback with the close button: each upgrade is saved when bought, so there is
// nothing left to confirm or cancel.
void UpgradeFoodLayer::okButton(Layer* bottom) {
    Utils* u = Utils::getInstance();
    u->addMenuFrame(
        "okBtn.png", "", "", [this](Ref* s) { menuCallback(s); }, kOkTag, u->setAbsolutePos(kOkAt), bottom, kButtonZ);
    u->addSpriteFrame(formatText("ok_%d.png", GameData::getInstance()->language), u->setAbsolutePos(kOkCaptionAt),
                      bottom, kButtonCaptionZ);
}

// The list's rows are faded by their own call, in step with the base animation; outAction does the
// same on the way out.
void UpgradeFoodLayer::inAction() {
    PopupLayer::inAction();
    list_->cellBoxAction(true);
}

void UpgradeFoodLayer::outAction() {
    PopupLayer::outAction();
    list_->cellBoxAction(false);
}

// Reads the count afresh on each tick, so purchases and resets both show up, at most about half a
// second late.
void UpgradeFoodLayer::updataCount(float) {
    starLabel_->setString(formatText("%d", UpgradeFoodTableView::availableStars()));
}

void UpgradeFoodLayer::menuCallback(Ref* sender) {
    playButtonSound();
    // Disables the menu that holds the pressed item, so it can't be pressed again while the pop-up
    // closes. A sender that is null or not a node skips this and still closes.
    if (auto* item = dynamic_cast<Node*>(sender))
        if (auto* menu = dynamic_cast<Menu*>(item->getParent())) menu->setEnabled(false);
    close();
}

void UpgradeFoodLayer::resetIngredientLevels() {
    ConfigXml::Batch batch;  // every level and the spent stars in one write
    // Starts at the base item, not at the first listed ingredient, so ids hidden from the list are
    // cleared too: 100 to 237 makes 138 levels, and the spent stars are the 139th key.
    for (int id = ContentTables::kBaseItem; id <= ContentTables::kLastIngredient; ++id)
        storeSavedAt(save_keys::kIngredient, 0, id);
    storeSaved(save_keys::kUseStar, 0);
    // The available stars are worked out from this field in memory, so clearing only the save
    // would leave them looking spent.
    GameData::getInstance()->usedStars = 0;
}

void UpgradeFoodLayer::resetCallback(Ref*) {
    GameData* g = GameData::getInstance();
    // A negative count from a damaged save counts as nothing spent.
    if (g->cash < kResetPrice || g->usedStars <= 0) {
        playWarningSound();
        return;
    }
    playButtonSound();
    {
        // 139 keys and the cash: one write, all or nothing.
        ConfigXml::Batch batch;
        resetIngredientLevels();
        g->spendCash(kResetPrice);
    }
    // Must follow the reset, because initList reads the levels back from the save; updataCell then
    // redraws the rows from the rebuilt models.
    list_->initList();
    list_->updataCell();
}

void UpgradeFoodLayer::closed() {
    GameData* g = GameData::getInstance();
    // The comparison is strict: 3 available stars light the dot, while 2 clear the flag even if it
    // was set before.
    g->redIngredientUpgrade = UpgradeFoodTableView::availableStars() > kRedPointStars;
    LevelAddButton::showRedPoint(getParent(), LevelAddButton::kIngredientUpgrade, g->redIngredientUpgrade);
}
