/*
 * Shows the kitchenware records as table rows and carries out their purchases. GameData's
 * upgradeList is the shared state: the table takes its row count from it, cellBox draws a row from
 * one record, and upgrade checks the same record before charging. A button press runs from
 * menuCallback through upgrade to the save, then refreshes the records and finally the rows, in
 * that order, because rows show only what the records hold. rowNodes_ keeps the built rows so that
 * they can be faded with the pop-up.
 */
#include "kitchen/UpgradeKitchenTableView.h"

#include "core/ConfigXml.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "collections/AchievementData.h"
#include "core/GameData.h"
#include "core/SaveKeys.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "kitchen/UpgradeKitchenLayer.h"
#include "map/TopInformation.h"
#include "shop/TopUpHintsLayer.h"
#include "ui/ActionUtil.h"
#include "ui/LabelTool.h"
#include "ui/ListUtil.h"
#include "ui/PopupLayer.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

// ---- the list on the panel
const Vec2 kListCentre(320, 630);
constexpr float kListHeightShare = 0.98f;  // of the frame overlay's height
constexpr float kRowHeightGrowth = 1.01f;  // rows are this much taller than their background

// ---- a row, as shares of its width and height
const Vec2 kPictureAt(0.1406f, 0.6f);
constexpr float kSmallDrinkScale = 1.1f;  // drink stations up to level 3 are drawn larger
constexpr int kSmallDrinkTopLevel = 3;
constexpr uint8_t kNotOwnedOpacity = 153;
const Vec2 kNameAt(0.28f, 0.81f);
const Vec2 kIntroAt(0.28f, 0.65f);
constexpr float kTextRight = 0.97f;  // texts are shrunk to end before this share of the width
const Vec2 kEffectBoxAt(0.48f, 0.48f);
const Vec2 kCashIconAt(0.3f, 0.2f);
const Vec2 kCoinIconAt(0.47f, 0.2f);
constexpr float kPriceIconScale = 0.8f;
constexpr float kPriceGapDivisor = 1.7f;  // label starts this fraction of the icon's width to its right
const Vec2 kActionAt(0.81f, 0.28f);
const Vec2 kUnlockNumberAt(0.87f, 0.35f);
constexpr float kStarsY = 0.16f;
constexpr float kStarsSpan = 0.18f;
constexpr float kStarScale = 0.5f;

// ---- type
const char* const kNumberFont = "fonts/BRLNSDB.TTF";
const char* const kIntroFont = "fonts/corbelb.ttf";
const Color3B kNameColour(113, 52, 0);
const Color3B kIntroColour(159, 81, 14);
const Color3B kEffectColour(254, 248, 194);
const Color3B kPriceColour(174, 101, 39);
constexpr float kNameSize = 25, kIntroSize = 20, kEffectSize = 25, kPriceSize = 23, kUnlockSize = 30;

// Kitchenware 7..13 show their effect as seconds.
constexpr int kFirstTimedWare = 7;
// Effect icons by kitchenware number (index number - 1).
const char* const kEffectIcons[] = {"upgrade_coin.png",  "upgrade_coin.png",  "upgrade_coin.png", "upgrade_coin.png",
                                    "upgrade_heart.png", "upgrade_phone.png", "upgrade_time.png", "upgrade_time.png",
                                    "upgrade_time.png",  "upgrade_time.png",  "upgrade_time.png", "upgrade_time.png",
                                    "upgrade_time.png"};

// The achievement counted when a kitchenware reaches a level.
struct LevelAchievement {
    int ware, level, achievement;
};
// Pairs are matched exactly and a pair not listed counts nothing. Ware 4 reaching level 2 counts
// achievement 78, while ware 6 reaching level 1 counts none.
constexpr LevelAchievement kLevelAchievements[] = {
    {4, 1, 77},  {5, 1, 84}, {4, 2, 78}, {5, 2, 85}, {6, 2, 90}, {7, 2, 92}, {8, 2, 94},
    {12, 2, 96}, {4, 3, 79}, {5, 3, 86}, {6, 3, 91}, {7, 3, 93}, {8, 3, 95}, {12, 3, 97},
};

// A frame that is not in the cache gives a zero size instead of a null access.
Size frameSize(const char* name) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return f ? f->getOriginalSize() : Size(0, 0);
}

std::string titleFont() {
    return GameData::getInstance()->language == 0 ? kNumberFont : "";
}
std::string introFont() {
    return GameData::getInstance()->language == 0 ? kIntroFont : "";
}

// A price as the whole number it is; never negative.
int wholePrice(float price) {
    // Written as a negated comparison so that NaN also ends up as 0. The upper bound is tested
    // before rounding because a float beyond int's range cannot be converted; in between, 99.6
    // becomes 100.
    if (!(price > 0)) return 0;
    return price >= float(INT_MAX) ? INT_MAX : int(std::lround(price));
}

std::string effectText(int ware, float effect) {
    // An effect of 2.5 reads "2.5 s" for ware 7, while 12 reads just "12" for ware 4.
    return ware >= kFirstTimedWare ? formatText("%0.1f s", double(effect)) : formatText("%0.f", double(effect));
}

// The result points into GameData's list, so use it only until that list is next refreshed; null
// means that no record has this number.
UpgradeMarket* findRecord(int wareIndex) {
    for (UpgradeMarket& m : GameData::getInstance()->upgradeList)
        if (m.wareIndex == wareIndex) return &m;
    return nullptr;
}

// The map level the next step of `m` needs; 0 when there is no next step.
int nextUnlockLevel(const UpgradeMarket& m) {
    // The list is indexed by the current level: at level 2, unlockLevels[2] is what the step to
    // level 3 needs. Levels outside the list give 0.
    if (m.level < 0 || size_t(m.level) >= m.unlockLevels.size()) return 0;
    return m.unlockLevels[size_t(m.level)];
}

bool isAtTop(const UpgradeMarket& m) {
    // A level beyond topLevel counts as the top too, so it gets neither a price nor a button.
    return m.level >= m.topLevel;
}

void countLevelAchievement(int ware, int level) {
    for (const LevelAchievement& a : kLevelAchievements)
        if (a.ware == ware && a.level == level)
            AchievementData::getInstance()->achievementCount(a.achievement, 1, false);
}

// Shrinks a left-anchored label so that it ends before `right`.
void fitToRight(Label* label, float right) {
    // The label's x is its left edge only with the left-middle anchor, so callers set that first.
    // In a row 500 wide a name starts at 140 and must end by 485, leaving room for 345; a label
    // 460 wide is scaled to 0.75. Labels that fit are never enlarged.
    const float width = label->getContentSize().width;
    const float room = right - label->getPositionX();
    if (width > room && room > 0) label->setScale(room / width);
}

}  // namespace

// ---------------------------------------------------------------- the rule

int UpgradeKitchenTableView::shortfallHint(const UpgradeMarket& item, int cash, int money) {
    // Compares the same rounded prices that upgrade charges, so the check and the charge cannot
    // disagree. A price of 99.6 counts as 100: a balance of 99 is short, one of exactly 100 is
    // enough.
    if (wholePrice(item.cashPrice) > cash) return kHintCash;
    if (wholePrice(item.coinPrice) > money) return kHintCoins;
    return kNoHint;
}

UpgradeKitchenTableView::Outcome UpgradeKitchenTableView::upgrade(int wareIndex) {
    GameData* g = GameData::getInstance();
    const UpgradeMarket* m = findRecord(wareIndex);
    // Every refusal comes before the first charge, so a refused press leaves balances and save
    // untouched. These are the conditions under which rowAction shows no button.
    if (!m || isAtTop(*m) || g->maxLevel < nextUnlockLevel(*m)) return Outcome::kUnavailable;
    switch (shortfallHint(*m, g->cash, g->money)) {
        case kHintCash:
            return Outcome::kCashShort;
        case kHintCoins:
            return Outcome::kCoinsShort;
        default:
            break;
    }
    // Everything needed later is copied out of the record first, because initUpgradeList below
    // refreshes the list that m points into.
    const bool purchase = m->level == 0;
    const int level = m->level + 1;
    const int cashPrice = wholePrice(m->cashPrice), coinPrice = wholePrice(m->coinPrice);
    g->playMyEffect(purchase ? kPurchaseSound : PopupLayer::kButtonSound);
    g->spendCash(cashPrice);
    g->spendMoney(coinPrice);
    storeSavedAt(save_keys::kUpgradeKitchen, level, wareIndex);
    countLevelAchievement(wareIndex, level);
    // Must follow the store: the record itself is not changed here, so the new level reaches the
    // rows only through this refresh.
    g->initUpgradeList();
    return purchase ? Outcome::kBought : Outcome::kUpgraded;
}

// ---------------------------------------------------------------- the view

RefPtr<UpgradeKitchenTableView> UpgradeKitchenTableView::create() {
    RefPtr<UpgradeKitchenTableView> v(new UpgradeKitchenTableView());
    if (!v->init()) return nullptr;
    return v;
}

bool UpgradeKitchenTableView::init() {
    if (!Layer::init()) return false;
    // The records have to be loaded before the table exists, since its row count comes from them.
    GameData::getInstance()->initUpgradeList();
    createTableView();
    return true;
}

UpgradeKitchenTableView::~UpgradeKitchenTableView() {
    // The table has this view as its data source and may outlive it if something else still holds
    // a reference, so the link is cut here.
    if (tableView_) tableView_->setDataSource(nullptr);
}

void UpgradeKitchenTableView::createTableView() {
    const Size box = frameSize("cfsj_cell_box.png");
    // Set before the table is created, which asks cellSizeForTable for it. The extra one percent
    // leaves a narrow gap between rows: a background 200 high gives a row of 202.
    rowSize_ = Size(box.width, box.height * kRowHeightGrowth);
    const Size size(rowSize_.width, kListHeightShare * frameSize("cfsj_touming.png").height);
    tableView_ = ListUtil::addVerticalList(this, this, nullptr, size, kListCentre, 1);
}

Size UpgradeKitchenTableView::cellSizeForTable(TableView*) {
    return rowSize_;
}

ssize_t UpgradeKitchenTableView::numberOfCellsInTableView(TableView*) {
    return ssize_t(GameData::getInstance()->upgradeList.size());
}

RefPtr<TableViewCell> UpgradeKitchenTableView::tableCellAtIndex(TableView* table, ssize_t idx) {
    RefPtr<TableViewCell> cell = table->dequeueCell();
    if (!cell) cell = TableViewCell::create();
    // A reused cell still carries the row it showed before, which would otherwise lie under the
    // new one.
    cell->removeAllChildren();
    cell->addChild(cellBox(idx), 0);
    return cell;
}

RefPtr<Node> UpgradeKitchenTableView::cellBox(ssize_t idx) {
    // Works on a copy of the record, so the row is drawn from one consistent state; at() throws
    // for an index outside the list.
    const UpgradeMarket m = GameData::getInstance()->upgradeList.at(size_t(idx));
    auto row = Node::create();
    row->setContentSize(rowSize_);
    // Lets a fade of the row node reach all its parts, which cellBoxAction relies on.
    row->setCascadeOpacityEnabled(true);
    Utils::getInstance()->addSpriteFrame("cfsj_cell_box.png", Vec2(rowSize_.width / 2, rowSize_.height / 2), row, 0);
    rowPicture(row, m);
    rowTexts(row, m);
    rowEffect(row, m);
    rowPrices(row, m);
    rowAction(row, m);
    rowStars(row, m);
    // Rows scrolled out of view drop their nodes; keep only the live ones.
    rowNodes_.erase(
        std::remove_if(rowNodes_.begin(), rowNodes_.end(), [](const RefPtr<Node>& n) { return !n->getParent(); }),
        rowNodes_.end());
    // Added only after the clean-up above: the new row has no parent until tableCellAtIndex puts
    // it into a cell, so the clean-up would drop it.
    rowNodes_.push_back(row);
    return row;
}

void UpgradeKitchenTableView::rowPicture(Node* row, const UpgradeMarket& m) {
    const Vec2 at(kPictureAt.x * rowSize_.width, kPictureAt.y * rowSize_.height);
    // Level 0 is included, so a drink station not yet bought is enlarged as well.
    const bool smallDrink = m.wareIndex <= 3 && m.level <= kSmallDrinkTopLevel;
    auto picture = Utils::getInstance()->addSpriteFrame(m.image, at, row, 1, smallDrink ? kSmallDrinkScale : 1.0f);
    // Level 0 means not owned: the picture is dimmed to 153 of 255, or 60 percent, and the lock is
    // drawn over it.
    if (m.level != 0) return;
    picture->setOpacity(kNotOwnedOpacity);
    Utils::getInstance()->addSpriteFrame("upgradeLock.png", at, row, 2);
}

void UpgradeKitchenTableView::rowTexts(Node* row, const UpgradeMarket& m) {
    const float right = kTextRight * rowSize_.width;
    auto name = LabelTool::mLabel(m.name, titleFont(), kNameSize,
                                  Vec2(kNameAt.x * rowSize_.width, kNameAt.y * rowSize_.height), kNameColour);
    name->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    fitToRight(name, right);
    row->addChild(name, 1);
    auto intro = LabelTool::mLabel(m.intro, introFont(), kIntroSize,
                                   Vec2(kIntroAt.x * rowSize_.width, kIntroAt.y * rowSize_.height), kIntroColour);
    intro->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    fitToRight(intro, right);
    row->addChild(intro, 1);
}

void UpgradeKitchenTableView::rowEffect(Node* row, const UpgradeMarket& m) {
    Utils* u = Utils::getInstance();
    const Vec2 at(kEffectBoxAt.x * rowSize_.width, kEffectBoxAt.y * rowSize_.height);
    auto box = u->addSpriteFrame("cfsj_szc.png", at, row, 1);
    const float w = box->getContentSize().width;
    // Ware 1 takes icon 0 and ware 13 takes icon 12. Numbers outside that range fall back to the
    // first or last icon rather than reading past the table.
    const int icon = std::clamp(m.wareIndex, 1, int(std::size(kEffectIcons))) - 1;
    u->addSpriteFrame(kEffectIcons[icon], Vec2(at.x - w / 2, at.y), row, 2);
    u->addLabel(effectText(m.wareIndex, m.effectNow), kNumberFont, kEffectSize, row, Vec2(at.x - w / 4, at.y), 2,
                kEffectColour);
    // The current effect sits a quarter of the box left of its centre. At the top level there is
    // no next effect, so the arrow and the right-hand value are left out.
    if (isAtTop(m)) return;
    u->addSpriteFrame("upgrade_up.png", at, row, 2);
    u->addLabel(effectText(m.wareIndex, m.effectNext), kNumberFont, kEffectSize, row, Vec2(at.x + w / 4, at.y), 2,
                kEffectColour);
}

void UpgradeKitchenTableView::rowPrices(Node* row, const UpgradeMarket& m) {
    if (isAtTop(m)) return;
    auto price = [&](const char* icon, const Vec2& share, float value) {
        // A price of zero shows neither icon nor number. The other currency keeps its fixed place
        // and does not move up.
        if (value == 0) return;
        const Vec2 at(share.x * rowSize_.width, share.y * rowSize_.height);
        auto sprite = Utils::getInstance()->addSpriteFrame(icon, at, row, 1, kPriceIconScale);
        auto label =
            LabelTool::mLabel(formatText("%d", wholePrice(value)), kNumberFont, kPriceSize,
                              Vec2(at.x + sprite->getContentSize().width / kPriceGapDivisor, at.y), kPriceColour);
        // Anchored on the left so that longer numbers grow away from the icon.
        label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        row->addChild(label, 1);
    };
    price("upgrade_cash.png", kCashIconAt, m.cashPrice);
    price("upgrade_coin.png", kCoinIconAt, m.coinPrice);
}

void UpgradeKitchenTableView::rowAction(Node* row, const UpgradeMarket& m) {
    Utils* u = Utils::getInstance();
    const int language = GameData::getInstance()->language;
    const Vec2 at(kActionAt.x * rowSize_.width, kActionAt.y * rowSize_.height);
    // The top level is tested before the map level, so a finished item shows "max" whatever its
    // unlock list says.
    if (isAtTop(m)) {
        u->addSpriteFrame(formatText("max_%d.png", language), at, row, 1);
        return;
    }
    const int unlock = nextUnlockLevel(m);
    // With a requirement of 30, map level 29 shows the number 30 and no button; map level 30 shows
    // the button.
    if (GameData::getInstance()->maxLevel < unlock) {
        u->addSpriteFrame(formatText("level_to_unlock_%d.png", language), at, row, 1);
        u->addLabel(formatText("%d", unlock), kNumberFont, kUnlockSize, row,
                    Vec2(kUnlockNumberAt.x * rowSize_.width, kUnlockNumberAt.y * rowSize_.height), 2, kPriceColour);
        return;
    }
    const std::string caption = formatText(m.level == 0 ? "buy_%d.png" : "upgrade_%d.png", language);
    // The tag is the wareIndex, not the row number, because upgrade looks the record up by it. The
    // balance is not checked here: the button stays usable when money is short, so that a press
    // can open the top-up hint.
    u->addMenuFrame(
        "scsj_upgradeBtn.png", "", caption, [this](Ref* s) { menuCallback(s); }, m.wareIndex, at, row, 3);
}

void UpgradeKitchenTableView::rowStars(Node* row, const UpgradeMarket& m) {
    Utils* u = Utils::getInstance();
    const float s = frameSize("shicai_star_b.png").width;
    // Keeps the middle of the stars in one place whatever topLevel is. With a row 500 wide and
    // stars 40 wide, the step is 20 and the span 90: five stars start from 5 and stand at 25 to
    // 105, three start from 25 and stand at 45 to 85, both centred on 65.
    const float first = (kStarsSpan * rowSize_.width - kStarScale * s * float(m.topLevel - 1)) / 2;
    for (int i = 1; i <= m.topLevel; ++i) {
        const Vec2 at(first + kStarScale * s * float(i), kStarsY * rowSize_.height);
        u->addSpriteFrame("shicai_star_b.png", at, row, 1, kStarScale);
        auto filled = u->addSpriteFrame("shicai_star_t.png", at, row, 2, kStarScale);
        // Each step has an empty star with a filled one above it, which is hidden while its number
        // exceeds the level. Level 2 of 5 shows stars 1 and 2 filled.
        if (m.level < i) filled->setOpacity(0);
    }
}

// ---------------------------------------------------------------- buttons

void UpgradeKitchenTableView::menuCallback(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    Outcome outcome;
    {
        // The charges, the new level and the counts reach the save as one write.
        ConfigXml::Batch batch;
        outcome = upgrade(node->getTag());
    }
    // The batch has ended by now, so the save is written before a hint opens. At most one of the
    // two hints appears.
    if (outcome == Outcome::kCashShort) openTopUpHint(kHintCash);
    if (outcome == Outcome::kCoinsShort) openTopUpHint(kHintCoins);
    TopInformation::updataData();
    // Has to come before updataCell, which redraws the rows from these records.
    GameData::getInstance()->initUpgradeList();
    updataCell();
}

void UpgradeKitchenTableView::openTopUpHint(int kind) {
    PopupLayer::playButtonSound();
    // On the upgrade pop-up itself, so that "enter shop" takes it away.
    Node* screen = getParent();
    while (screen && !dynamic_cast<UpgradeKitchenLayer*>(screen)) screen = screen->getParent();
    // Outside the upgrade pop-up the hint goes on the direct parent; a list without a parent opens
    // none.
    if (!screen) screen = getParent();
    if (!screen) return;
    auto hint = TopUpHintsLayer::create();
    hint->initSkin(kind);
    screen->addChild(hint, TopUpHintsLayer::kZOrder);
}

void UpgradeKitchenTableView::cellBoxAction(bool in) {
    // Reaches only the rows held in rowNodes_; a row built later is not part of a fade already
    // started.
    ActionUtil::fadeAll(rowNodes_, in);
}

void UpgradeKitchenTableView::updataCell() {
    if (!tableView_) return;
    // Emptied before the reload, which fills it again through cellBox. The clean-up there drops
    // only rows without a parent, so old rows still attached to a cell would otherwise stay listed
    // beside the new ones.
    rowNodes_.clear();
    ListUtil::reloadKeepingOffset(tableView_.get());
}
