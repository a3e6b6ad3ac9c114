/*
 * Lists the ingredients unlocked so far and sells their upgrade levels for stars. initList builds
 * one model per row from the content table, the texts and the save; the table view then asks for
 * cells, which cellBox draws from those models. A press on a price button goes through
 * menuCallback to spendStars, which updates the game state and the save, after which the model is
 * raised and the rows are redrawn. Available stars are never stored but worked out from the total
 * and the spent count.
 */
#include "kitchen/UpgradeFoodTableView.h"

#include "core/ConfigXml.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "collections/AchievementData.h"
#include "core/ContentTables.h"
#include "core/GameData.h"
#include "core/ReadJson.h"
#include "core/SaveKeys.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "ui/ActionUtil.h"
#include "ui/LabelTool.h"
#include "ui/ListUtil.h"
#include "ui/PopupLayer.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

// ---- the list on the panel
const Vec2 kListCentre(320, 638);
constexpr float kListWidthTrim = 21.016f;  // the list is this much narrower than the frame overlay
constexpr float kListHeightShare = 0.98f;  // of the frame overlay's height
constexpr float kRowTrim = 4;              // rows are the background less this, ...
constexpr float kRowHeightGrowth = 1.05f;  // ... their height then grown by this

// ---- a row, as shares of its width and height
const Vec2 kPictureAt(0.13f, 0.58f);
constexpr float kPictureScale = 1.2f;
const Vec2 kFirstStarAt(0.055f, 0.2f);
// Spacing between neighbours as a share of the row's width: the third star stands at 0.055 + 2 x
// 0.05 = 0.155.
constexpr float kStarStep = 0.05f;
const Vec2 kFirstBoxAt(0.33f, 0.3f);
constexpr float kBoxStep = 0.08f;
constexpr float kBonusLabelRoom = 0.9f;  // share of its box the bonus label may fill
constexpr float kStepScale = 0.8f;
// The boxes read +5%, +10%, +15% and so on. This is only the label; changing it here does not
// change what an upgrade does.
constexpr int kBonusPerLevel = 5;  // percent
const Vec2 kActionAt(0.8436f, 0.3053f);
const Vec2 kButtonStarAt(0.82f, 0.306f);
constexpr float kPriceOnButton = 0.65f;  // share of the button's width
const Vec2 kIntroAt(0.3f, 0.78f);
const Vec2 kExplanationAt(0.3f, 0.6f);
constexpr float kTextRight = 0.97f;  // texts are shrunk to end before this share of the width

// ---- type
const char* const kTitleFont = "fonts/BRLNSDB.TTF";
const Color3B kBonusColour(151, 139, 114);
const Color3B kBonusReachedColour(252, 94, 0);
const Color3B kIntroColour(154, 62, 1);
const Color3B kExplanationColour(142, 77, 15);
const Color4B kPriceColour(28, 107, 2, 255);
const Color4B kPriceOutline(255, 255, 255, 255);
const Color4B kPressedPriceColour(100, 100, 100, 255);
const Color4B kPressedPriceOutline(200, 200, 200, 255);
constexpr float kBonusSize = 18, kIntroSize = 21, kExplanationSize = 19, kPriceSize = 30;
constexpr int kPriceOutlineWidth = 2;

// Stars per level step: 3 x L + 3 from level L.
constexpr int kPriceStep = 3;

std::string titleFont() {
    return GameData::getInstance()->language == 0 ? kTitleFont : "";
}

std::string text(const std::string& key) {
    // A missing key may give a null pointer, which must not reach the std::string constructor, so
    // it becomes an empty text.
    const char* s = ReadJson::getInstance()->getStringByKey(key.c_str());
    return s ? s : "";
}

// A localised pattern with one text in it ("... of %s"). The pattern comes
// from a data file, so it is never used as a printf format: the first "%s"
// takes the text, "%%" is a percent sign, everything else stays as it is.
std::string fillText(const std::string& pattern, const std::string& value) {
    std::string out;
    bool filled = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Checks that a next character exists before looking at it, so a lone percent sign at the
        // end is copied as it is. With the value "rice", "5%% more %s, %s" becomes "5% more rice,
        // %s": only the first "%s" is filled.
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == '%' || (pattern[i + 1] == 's' && !filled))) {
            out += pattern[i + 1] == '%' ? std::string("%") : value;
            filled = filled || pattern[i + 1] == 's';
            // Skips the second character of the pair, which would otherwise be copied as well.
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

Size frameSize(const char* name) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // An unknown frame gives a zero size instead of a null access.
    return f ? f->getOriginalSize() : Size(0, 0);
}

// Shrinks a left-anchored label so that it ends before `right`.
void fitToRight(Label* label, float right) {
    // The position counts as the label's left edge, so the anchor must already be at the left. A
    // 500-wide label at x 180 with a limit of 580 has room for 400 and is scaled to 0.8; one that
    // fits keeps its size.
    const float width = label->getContentSize().width;
    const float room = right - label->getPositionX();
    if (width > room && room > 0) label->setScale(room / width);
}

}  // namespace

// ---------------------------------------------------------------- the rules

int UpgradeFoodTableView::upgradePrice(int level) {
    // Level 0 costs 3 stars, level 1 costs 6 and level 4 costs 15. spendStars turns the price back
    // into a level, so the two must change together.
    return kPriceStep * level + kPriceStep;
}

int UpgradeFoodTableView::storedLevel(int ingredientId) {
    // Limits whatever the save holds: a negative level reads as 0 and one above the top as
    // kTopLevel, so prices and star rows stay in range.
    return std::clamp(loadSaved(save_keys::kIngredient, ingredientId), 0, kTopLevel);
}

int UpgradeFoodTableView::spentStars() {
    const GameData* g = GameData::getInstance();
    // The total is raised to at least 0 first because std::clamp needs its upper bound not to be
    // below the lower one. With 50 spent out of 30 in total, the result is 30.
    return std::clamp(g->usedStars, 0, std::max(g->totalStars, 0));
}

int UpgradeFoodTableView::availableStars() {
    // Can't go negative, since spentStars never exceeds the same non-negative total: 30 in total
    // and 50 recorded as spent leaves 0.
    return std::max(GameData::getInstance()->totalStars, 0) - spentStars();
}

// Buys one level, or plays the warning sound and returns false with nothing changed. A price of 0
// or less is refused as well, which covers a price text that could not be read.
bool UpgradeFoodTableView::spendStars(int ingredientId, int price) {
    GameData* g = GameData::getInstance();
    if (price <= 0 || availableStars() < price) {
        PopupLayer::playWarningSound();
        return false;
    }
    g->playMyEffect(kUpgradeSound);
    ConfigXml::Batch batch;  // the stars, their count and the level in one write
    // Adds to the limited count, not the raw field, so an out-of-range value is corrected by the
    // next purchase: -4 recorded and a price of 3 gives 3.
    g->usedStars = spentStars() + price;
    storeSaved(save_keys::kUseStar, g->usedStars);
    AchievementData::getInstance()->countStarUse(price);
    // The new level comes from the price: going from level 2 costs 9, and 9 / 3 = 3 is stored.
    // This holds only for prices made by upgradePrice.
    storeSavedAt(save_keys::kIngredient, price / kPriceStep, ingredientId);
    return true;
}

// ---------------------------------------------------------------- the view

RefPtr<UpgradeFoodTableView> UpgradeFoodTableView::create() {
    RefPtr<UpgradeFoodTableView> v(new UpgradeFoodTableView());
    if (!v->init()) return nullptr;
    return v;
}

bool UpgradeFoodTableView::init() {
    if (!Layer::init()) return false;
    // The models must exist before the table view is created, as the table takes its row count
    // from them.
    initList();
    createTableView();
    return true;
}

UpgradeFoodTableView::~UpgradeFoodTableView() {
    // The table view may outlive this layer if something else holds it, so its pointer back to
    // this object is cleared.
    if (tableView_) tableView_->setDataSource(nullptr);
}

// Rebuilds the models from scratch, so pointers returned earlier by findModel are no longer valid.
// It does not redraw; updataCell has to follow once the table exists.
void UpgradeFoodTableView::initList() {
    const int reached = GameData::getInstance()->smallLevel;
    const std::string explain = text("scfy_explain");
    models_.clear();
    for (int id = ContentTables::kFirstIngredient; id <= ContentTables::kLastIngredient; ++id) {
        // The table's first row belongs to the base item, so the id is shifted by kBaseItem,
        // although the list starts at kFirstIngredient.
        const int* row = ContentTables::kIngredientNoveltyTable[id - ContentTables::kBaseItem];
        // An ingredient appears once smallLevel has reached the value in its second column; with a
        // value of 12, level 11 leaves it out and level 12 shows it.
        if (reached < row[1]) continue;
        UpgradeFoodModel m;
        m.ingredientId = id;
        m.image = formatText("btn_food_%d.png", id);
        m.intro = text(formatText("scfy_intro%d", id));
        m.explanation = fillText(explain, m.intro);
        m.level = storedLevel(id);
        models_.push_back(std::move(m));
    }
}

void UpgradeFoodTableView::createTableView() {
    const Size box = frameSize("scsj_cellBox.png");
    // Set before the list is made, because cellSizeForTable returns it. A background 104 high
    // gives (104 - 4) x 1.05 = 105.
    rowSize_ = Size(box.width - kRowTrim, (box.height - kRowTrim) * kRowHeightGrowth);
    const Size overlay = frameSize("scsj_touming.png");
    const Size size(overlay.width - kListWidthTrim, kListHeightShare * overlay.height);
    tableView_ = ListUtil::addVerticalList(this, this, nullptr, size, kListCentre, 1);
}

Size UpgradeFoodTableView::cellSizeForTable(TableView*) {
    return rowSize_;
}

ssize_t UpgradeFoodTableView::numberOfCellsInTableView(TableView*) {
    return ssize_t(models_.size());
}

RefPtr<TableViewCell> UpgradeFoodTableView::tableCellAtIndex(TableView* table, ssize_t idx) {
    RefPtr<TableViewCell> cell = table->dequeueCell();
    if (!cell) cell = TableViewCell::create();
    // A reused cell still carries the row it showed before, which would otherwise lie under the
    // new one.
    cell->removeAllChildren();
    cell->addChild(cellBox(idx), 0);
    return cell;
}

RefPtr<Node> UpgradeFoodTableView::cellBox(ssize_t idx) {
    const UpgradeFoodModel& m = models_.at(size_t(idx));
    auto row = Node::create();
    row->setContentSize(rowSize_);
    // Lets a fade of the row reach its pictures and labels, as cellBoxAction needs.
    row->setCascadeOpacityEnabled(true);
    Utils::getInstance()->addSpriteFrame("scsj_cellBox.png", Vec2(rowSize_.width / 2, rowSize_.height / 2), row, 0);
    rowPicture(row, m);
    rowSteps(row, m);
    rowAction(row, m);
    rowTexts(row, m);
    // Rows scrolled out of view drop their nodes; keep only the live ones.
    rowNodes_.erase(
        std::remove_if(rowNodes_.begin(), rowNodes_.end(), [](const RefPtr<Node>& n) { return !n->getParent(); }),
        rowNodes_.end());
    // Added after the clean-up, not before: the new row has no parent until tableCellAtIndex
    // attaches it, so it would be removed as a dead one.
    rowNodes_.push_back(row);
    return row;
}

void UpgradeFoodTableView::rowPicture(Node* row, const UpgradeFoodModel& m) {
    Utils::getInstance()->addSpriteFrame(m.image, Vec2(kPictureAt.x * rowSize_.width, kPictureAt.y * rowSize_.height),
                                         row, 1, kPictureScale);
}

void UpgradeFoodTableView::rowSteps(Node* row, const UpgradeFoodModel& m) {
    Utils* u = Utils::getInstance();
    const float w = rowSize_.width, h = rowSize_.height;
    // Counts from 1 so that i is the level a step stands for: at level 3, steps 1 to 3 are lit and
    // step 4 is not.
    for (int i = 1; i <= kTopLevel; ++i) {
        const bool reached = m.level >= i;
        const Vec2 star((kFirstStarAt.x + kStarStep * float(i - 1)) * w, kFirstStarAt.y * h);
        auto empty = u->addSpriteFrame("shicai_star_b.png", star, row, 1, kStepScale);
        const Vec2 box((kFirstBoxAt.x + kBoxStep * float(i - 1)) * w, kFirstBoxAt.y * h);
        u->addSpriteFrame("scsj_item_b.png", box, row, 1, kStepScale);
        if (reached) {
            // The empty star is hidden under its lit picture, while the plain box stays in place
            // beneath the lit one.
            empty->setVisible(false);
            u->addSpriteFrame("shicai_star_t.png", star, row, 2, kStepScale);
            u->addSpriteFrame("scsj_item_t.png", box, row, 2, kStepScale);
        }
        // The bonus reads on its box, shrunk to fit it.
        auto bonus = u->addLabel(formatText("+%d%%", kBonusPerLevel * i), titleFont(), kBonusSize, row, box, 3,
                                 reached ? kBonusReachedColour : kBonusColour);
        // The box is drawn at 0.8 of its size, so the room is scaled too: a 50-wide box leaves 0.9
        // x 0.8 x 50 = 36 for the label.
        const float room = kBonusLabelRoom * kStepScale * frameSize("scsj_item_b.png").width;
        if (bonus->getContentSize().width > room) bonus->setScale(room / bonus->getContentSize().width);
    }
}

// Called once for each state of the button, because a node can have only one parent and the two
// faces can't share a label. Only the number's colours differ.
RefPtr<Node> UpgradeFoodTableView::priceButtonFace(int price, bool pressed) {
    auto face = Sprite::createWithSpriteFrameName("scsj_upgradeBtn.png");
    face->setCascadeOpacityEnabled(true);
    const Size s = face->getContentSize();
    auto number = Label::createWithTTF(formatText("%d", price), kTitleFont, kPriceSize);
    number->setTextColor(pressed ? kPressedPriceColour : kPriceColour);
    number->enableOutline(pressed ? kPressedPriceOutline : kPriceOutline, kPriceOutlineWidth);
    number->setPosition(kPriceOnButton * s.width, s.height / 2);
    face->addChild(number, 1);
    return face;
}

void UpgradeFoodTableView::rowAction(Node* row, const UpgradeFoodModel& m) {
    Utils* u = Utils::getInstance();
    const Vec2 at(kActionAt.x * rowSize_.width, kActionAt.y * rowSize_.height);
    // At the top level the row gets a picture instead of a button and no hidden price label, so
    // there is nothing to press and no price to charge.
    if (m.level >= kTopLevel) {
        u->addSpriteFrame(formatText("max_%d.png", GameData::getInstance()->language), at, row, 5);
        return;
    }
    const int price = upgradePrice(m.level);
    auto normal = priceButtonFace(price, false);
    auto pressed = priceButtonFace(price, true);
    // The ingredient id is the button's tag; menuCallback reads it back to find both the model and
    // the price label.
    u->addSpriteMenu(
        normal.get(), pressed.get(), [this](Ref* s) { menuCallback(s); }, m.ingredientId, at, row, 2);
    auto hidden = Label::createWithSystemFont(formatText("%d", price), "", kPriceSize);
    hidden->setVisible(false);
    // Hangs on the row itself, where menuCallback looks for it, with an offset added to the id to
    // set its tag apart from the button's.
    row->addChild(hidden, 0, m.ingredientId + kPriceLabelTagOffset);
    u->addSpriteFrame("scsj_upgradeStar.png", Vec2(kButtonStarAt.x * rowSize_.width, kButtonStarAt.y * rowSize_.height),
                      row, 3);
}

void UpgradeFoodTableView::rowTexts(Node* row, const UpgradeFoodModel& m) {
    const float right = kTextRight * rowSize_.width;
    auto add = [&](const std::string& s, float size, const Vec2& share, const Color3B& colour) {
        auto label =
            LabelTool::mLabel(s, titleFont(), size, Vec2(share.x * rowSize_.width, share.y * rowSize_.height), colour);
        // Set before fitToRight, which measures the free room from the label's left edge.
        label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        fitToRight(label, right);
        row->addChild(label, 1);
    };
    add(m.intro, kIntroSize, kIntroAt, kIntroColour);
    add(m.explanation, kExplanationSize, kExplanationAt, kExplanationColour);
}

// ---------------------------------------------------------------- buttons

UpgradeFoodModel* UpgradeFoodTableView::findModel(int ingredientId) {
    // Returns a pointer into models_, good only until initList runs again, or null when the
    // ingredient is not listed.
    for (UpgradeFoodModel& m : models_)
        if (m.ingredientId == ingredientId) return &m;
    return nullptr;
}

// Climbs from the button to its menu and on to the row, then buys at the price shown there. If the
// label or the model is missing, it returns before any stars are spent.
void UpgradeFoodTableView::menuCallback(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    const int id = button->getTag();
    // The price is the one the row shows: its hidden label beside the button.
    Node* row = button->getParent() ? button->getParent()->getParent() : nullptr;
    auto* priceLabel = row ? dynamic_cast<Label*>(row->getChildByTag(id + kPriceLabelTagOffset)) : nullptr;
    UpgradeFoodModel* model = findModel(id);
    if (!priceLabel || !model) return;
    // atoi gives 0 for a text that doesn't start with a number, and spendStars refuses 0.
    if (!spendStars(id, std::atoi(priceLabel->getString().c_str()))) return;
    // Follows the level just saved without loading it again: a price of 3 x L + 3 stored L + 1,
    // and the model moves from L to L + 1.
    model->level = std::min(model->level + 1, kTopLevel);
    // Comes last because the redraw replaces the row that holds the pressed button; neither the
    // button nor the label should be used after it.
    updataCell();
}

void UpgradeFoodTableView::cellBoxAction(bool in) {
    // Reaches only the rows built so far; a row created by later scrolling does not take part in
    // this fade.
    ActionUtil::fadeAll(rowNodes_, in);
}

void UpgradeFoodTableView::updataCell() {
    if (!tableView_) return;
    // The reload builds rows again through cellBox, which refills this list, so the old nodes are
    // let go first. The scroll offset is kept so the list doesn't jump after a purchase.
    rowNodes_.clear();
    ListUtil::reloadKeepingOffset(tableView_.get());
}
