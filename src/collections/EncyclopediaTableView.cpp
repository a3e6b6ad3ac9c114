/*
 * Keeps the encyclopedia's three static lists, draws a weighted random entry from such a list, and
 * shows one list as a scrolling table of cards. The lists have to be built before a grid is,
 * because initSkin copies the chosen list and a later rebuild does not reach that copy. The table
 * asks for rows through tableCellAtIndex, which has countCell build each card and, for a
 * discovered entry, foundCard and bonusRow fill it. The built cards are also kept in `cards`,
 * where fadeCards finds them.
 */
#include "collections/EncyclopediaTableView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "collections/CheckedEncyclopedia.h"
#include "core/ConfigXml.h"
#include "core/ContentTables.h"
#include "core/GameData.h"
#include "core/ReadJson.h"
#include "core/SaveKeys.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "ui/ActionUtil.h"
#include "ui/LabelTool.h"
#include "ui/ListUtil.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

std::vector<Encyclopedia> EncyclopediaTableView::aoCuisine;
std::vector<Encyclopedia> EncyclopediaTableView::aoMaterial;
std::vector<Encyclopedia> EncyclopediaTableView::aoTool;

namespace {

// Catalogue columns.
enum { kId, kAvailable, kStars, kCoinBonus, kHeartBonus, kFirstStage, kLastStage, kWeight };

// The kind of an entry from its id: 101.. dishes, 201.. ingredients, 301.. tools.
int kindOfId(int id) {
    // Integer division drops the last two digits: 309 / 100 - 1 = 2. An id outside 100..399
    // matches no kind in initAoEncyclopedia and lands in no list.
    return id / 100 - 1;
}

// A uniform index below n from rand().
size_t randomBelow(size_t n) {
    // The divisor is 2^31, so with a rand() of at most 2^31 - 1 the result stays below n. A rand()
    // of 1073741824 with n = 101 gives 50.5, cut to 50.
    return size_t(double(std::rand()) / 2147483648.0 * double(n));
}

// ---- the grid
const char* const kCardFrame = "baike_cell.png";
const char* const kViewMask = "baike_view_mask.png";
const char* const kTitleFont = "fonts/BRLNSDB.TTF";
const char* const kButtonSound = "sound/buttondown.mp3";
const Vec2 kTableCentre(320, 608);
constexpr float kViewInset = 4;
constexpr int kRowsInView = 3;

// Card contents, as shares of the card's width w and height h.
const Vec2 kPictureAt(0.5f, 0.55f);
const Vec2 kNameAt(0.5f, 0.8f);
constexpr float kNameWidth = 0.85f;
constexpr float kStarsY = 0.1f, kStarScale = 0.5f, kStarSpacing = 0.6f;
constexpr float kBonusY = 0.22f;
constexpr float kHeartX = 0.62f, kCoinX = 0.18f, kCoinAloneX = 0.4f;
const Color3B kNameColour(172, 45, 6);
const Color3B kBonusColour(154, 78, 11);
constexpr float kNameSize = 20, kBonusSize = 18;

std::string textFont() {
    return GameData::getInstance()->language == 0 ? kTitleFont : "";
}

Size frameSize(const char* name) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return f ? f->getOriginalSize() : Size(0, 0);
}

}  // namespace

std::vector<Encyclopedia>& EncyclopediaTableView::listOfKind(int kind) {
    if (kind == 1) return aoMaterial;
    if (kind == 2) return aoTool;
    return aoCuisine;
}

void EncyclopediaTableView::resetLists() {
    aoCuisine.clear();
    aoMaterial.clear();
    aoTool.clear();
}

void EncyclopediaTableView::initAoEncyclopedia() {
    for (int kind = 0; kind < 3; ++kind) {
        auto& list = listOfKind(kind);
        list.clear();
        for (const auto& row : ContentTables::kEncyclopediaCatalogue) {
            if (kindOfId(row[kId]) != kind) continue;
            Encyclopedia e;
            e.id = row[kId];
            e.stars = row[kStars];
            e.coinBonus = row[kCoinBonus];
            e.heartBonus = row[kHeartBonus];
            e.firstStage = row[kFirstStage];
            e.lastStage = row[kLastStage];
            e.weight = row[kWeight];
            e.available = row[kAvailable] != 0;
            // An entry that is not available skips the save and text lookups but is still appended
            // below, so the list keeps every catalogue row of its kind.
            if (e.available) {
                e.found = loadSaved(save_keys::kEncyclopedia, e.id) != 0;
                e.name = ReadJson::getInstance()->getStringByKey(formatText("bkfy_name_%d", e.id).c_str());
            }
            list.push_back(e);
        }
    }
}

Encyclopedia EncyclopediaTableView::drawLuckyFind(const std::vector<Encyclopedia>& entries, int stageIndex) {
    // Pointers into `entries`, used only during this call; null is a blank ticket. Two qualifying
    // entries with weights 3 and 2 take 5 places and 96 blanks fill the rest, so the chance of a
    // find is 5 in 101.
    std::vector<const Encyclopedia*> lottery;
    for (const auto& e : entries)
        if (e.weight > 0 && e.available && e.firstStage <= stageIndex && stageIndex <= e.lastStage)
            for (int i = 0; i < e.weight; ++i) lottery.push_back(&e);
    while (lottery.size() < size_t(kLotterySize)) lottery.push_back(nullptr);
    // A Fisher-Yates shuffle from the back. The padding above guarantees at least 101 places, so
    // size() - 1 cannot wrap around.
    for (size_t i = lottery.size() - 1; i > 0; --i) std::swap(lottery[i], lottery[randomBelow(i + 1)]);
    // Reads one of places 0 to 99. Weights adding up to more than 101 make the list longer, and
    // the shuffle still gives each ticket the same chance of lying in that range.
    const Encyclopedia* drawn = lottery[randomBelow(kLotterySize - 1)];
    return drawn ? *drawn : Encyclopedia();
}

// ---------------------------------------------------------------- one grid

RefPtr<EncyclopediaTableView> EncyclopediaTableView::create() {
    RefPtr<EncyclopediaTableView> v(new EncyclopediaTableView());
    if (!v->init()) return nullptr;
    return v;
}

bool EncyclopediaTableView::init() {
    return Layer::init();
}

EncyclopediaTableView::~EncyclopediaTableView() {
    if (tableView) {
        // The table is reference counted and can outlive this view; with the pointers left set it
        // could call into a destroyed object.
        tableView->setDataSource(nullptr);
        tableView->setDelegate(nullptr);
    }
}

void EncyclopediaTableView::initSkin(int k) {
    kind = std::clamp(k, 0, 2);
    // The entries and the row count have to be set before the table is made, since the table asks
    // this object for them.
    entries = listOfKind(kind);
    // Rounds up so that a partly filled last row counts: 23 entries give (23 + 2) / 3 = 8 rows,
    // none give 0.
    rowCount = (int(entries.size()) + kCardsPerRow - 1) / kCardsPerRow;
    cards.clear();
    createTableView();
}

void EncyclopediaTableView::createTableView() {
    if (tableView) tableView->removeFromParent();
    Size mask = frameSize(kViewMask);
    Size view(mask.width - kViewInset, mask.height - kViewInset);
    cellSize = Size(view.width, view.height / kRowsInView);
    tableView = ListUtil::addVerticalList(this, this, this, view, kTableCentre, 1);
}

Size EncyclopediaTableView::cellSizeForTable(TableView*) {
    return cellSize;
}

ssize_t EncyclopediaTableView::numberOfCellsInTableView(TableView*) {
    return rowCount;
}

RefPtr<TableViewCell> EncyclopediaTableView::tableCellAtIndex(TableView* table, ssize_t row) {
    // A row that already has a cell keeps it; building it again would enter its cards twice in
    // `cards`.
    if (TableViewCell* current = table->cellAtIndex(row)) return RefPtr<TableViewCell>(current);
    RefPtr<TableViewCell> cell = table->dequeueCell();
    if (cell) {
        // The cards it held give way to the new row's.
        for (const auto& child : cell->getChildren()) {
            Node* old = child.get();
            // `cards` holds references, so without this the replaced cards would stay alive and be
            // faded too. It has to run before removeAllChildren, while the cell still lists them.
            cards.erase(
                std::remove_if(cards.begin(), cards.end(), [old](const RefPtr<Sprite>& c) { return c.get() == old; }),
                cards.end());
        }
        cell->removeAllChildren();
    } else {
        cell = TableViewCell::create();
    }
    for (int place = 0; place < kCardsPerRow; ++place) {
        const int index = int(row) * kCardsPerRow + place;
        if (index >= int(entries.size())) break;
        cell->addChild(countCell(index), place + 1, place + 1);
    }
    return cell;
}

RefPtr<Sprite> EncyclopediaTableView::countCell(int index) {
    const Encyclopedia& e = entries[size_t(std::clamp(index, 0, int(entries.size()) - 1))];
    auto card = Sprite::createWithSpriteFrameName(kCardFrame);
    // Lets the lock, picture and labels fade along when fadeCards changes only the card's opacity.
    card->setCascadeOpacityEnabled(true);
    const float w = card->getContentSize().width, W = cellSize.width;
    // Left column flush with the left edge, middle centred, right flush with the right edge: a
    // card 180 wide in a cell 600 wide gets x = 90, 300 or 510.
    const float xs[kCardsPerRow] = {w / 2, W / 2, W - w / 2};
    card->setPosition(xs[index % kCardsPerRow], cellSize.height / 2);
    cards.push_back(card);
    if (e.found) {
        foundCard(e, card);
    } else {
        const Size c = card->getContentSize();
        Utils::getInstance()->addSpriteFrame("baike_lock.png", Vec2(c.width / 2, c.height / 2), card, 0);
    }
    return card;
}

void EncyclopediaTableView::foundCard(const Encyclopedia& e, Sprite* card) {
    Utils* u = Utils::getInstance();
    const Size c = card->getContentSize();
    const std::string picture = formatText("baike_%d.png", e.id);
    auto normal = Sprite::createWithSpriteFrameName(picture);
    auto pressed = Sprite::createWithSpriteFrameName(picture);
    // The id travels as the button's tag, which menuCallback passes on to the detail card together
    // with the whole list.
    u->addSpriteMenu(
        normal, pressed, [this](Ref* s) { menuCallback(s); }, e.id,
        Vec2(kPictureAt.x * c.width, kPictureAt.y * c.height), card, 1);

    auto name =
        LabelTool::mLabel(e.name, textFont(), kNameSize, Vec2(kNameAt.x * c.width, kNameAt.y * c.height), kNameColour);
    // One line over the picture: a long name shrinks to the name's width.
    const float nameWidth = name->getContentSize().width;
    // On a card 200 wide the limit is 170, so a name 240 wide is scaled by about 0.71; shorter
    // names keep their size.
    if (nameWidth > kNameWidth * c.width) name->setScale(kNameWidth * c.width / nameWidth);
    card->addChild(name, 1);

    // The step is 0.6 of the full star width while stars are drawn at 0.5, which leaves a small
    // gap. With a card 200 and a star 40 wide the step is 24, and three stars sit at 76, 100 and
    // 124.
    const float s = kStarSpacing * frameSize("baike_star.png").width;
    for (int k = 0; k < e.stars; ++k)
        u->addSpriteFrame("baike_star.png", Vec2(s * k + (c.width - s * (e.stars - 1)) / 2, kStarsY * c.height), card,
                          1, kStarScale);
    bonusRow(e, card);
}

// The coin bonus, and the heart bonus beside it when both are non-zero.
void EncyclopediaTableView::bonusRow(const Encyclopedia& e, Sprite* card) {
    const Size c = card->getContentSize();
    const float y = kBonusY * c.height;
    auto add = [&](const char* icon, float x, int amount) {
        auto sprite = Utils::getInstance()->addSpriteFrame(icon, Vec2(x, y), card, 1);
        // Starts at the icon's right edge; the left anchor set below makes longer numbers grow
        // away from the icon.
        auto label = LabelTool::mLabel(formatText("+ %d", amount), kTitleFont, kBonusSize,
                                       Vec2(x + sprite->getContentSize().width / 2, y), kBonusColour);
        label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        card->addChild(label, 1);
    };
    if (e.coinBonus != 0 && e.heartBonus != 0) {
        add("baike_heart.png", kHeartX * c.width, e.heartBonus);
        add("baike_coin.png", kCoinX * c.width, e.coinBonus);
    } else {
        add("baike_coin.png", kCoinAloneX * c.width, e.coinBonus);
    }
}

void EncyclopediaTableView::menuCallback(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    Scene* running = Director::getInstance()->getRunningScene();
    if (!node || !running) return;
    auto detail = CheckedEncyclopedia::create();
    detail->initSkin(entries, node->getTag());
    running->addChild(detail, kDetailZ);
    GameData::getInstance()->playMyEffect(kButtonSound, false);
}

void EncyclopediaTableView::fadeCards(bool in) {
    for (auto& card : cards) {
        if (in) {
            // Without this a card that is already visible would have nothing to fade in from.
            card->setOpacity(0);
            card->runAction(FadeIn::create(ActionUtil::iOutOrInTime));
        } else {
            card->runAction(FadeOut::create(ActionUtil::iOutOrInTime));
        }
    }
}
