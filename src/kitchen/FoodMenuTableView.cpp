/*
 * Keeps the recipe menu's three dish lists in the game state and shows one of them as a scrolling
 * table. initAoFoodMenu fills the lists from the dish table, the player's level and the saved
 * study states; it has to run before initSkin, which counts the rows from them. The table then
 * asks for its rows, and tableCellAtIndex builds each from countCell. A tap comes back through
 * menu1Callback, which finds the entry by the dish id in the sender's tag and opens a card. The
 * view reads the shared lists directly, so after a change updataTableView only has to redraw.
 */
#include "kitchen/FoodMenuTableView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/ConfigXml.h"
#include "core/ContentTables.h"
#include "core/GameData.h"
#include "core/ReadJson.h"
#include "core/SaveKeys.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "kitchen/FoodMenuLayer.h"
#include "kitchen/StudyChecked.h"
#include "kitchen/Studyed.h"
#include "ui/ActionUtil.h"
#include "ui/LabelTool.h"
#include "ui/ListUtil.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

constexpr int kTabCount = 3;
// Dish-table columns.
constexpr int kDishIdColumn = 0, kKindColumn = 1, kUnlockColumn = 2, kTabColumn = 3;

const char* const kGiftBoxFiles[3] = {"gl/hezidonghua_1015.png", "gl/hezidonghua_1015.plist",
                                      "gl/hezidonghua_1015.xml"};
const char* const kGiftBoxArmature = "hezidonghua_1015";
const char* const kTitleFont = "fonts/BRLNSDB.TTF";
const char* const kButtonSound = "sound/buttondown.mp3";
constexpr float kFocusDelay = 0.5f;

const Vec2 kTableCentre(320, 608);
const Color3B kNameColour(172, 45, 6);
const Color3B kKindColour(179, 86, 37);

// Cell contents, as fractions of the cell background's size.
const Vec2 kFinishTextAt(0.4f, 0.15f);
const Vec2 kFinishTickAt(0.8f, 0.15f);
const Vec2 kGiftBoxAt(0.5f, 0.55f);
constexpr float kDishBottom = 0.2f;
const Vec2 kKindPlateAt(0.5f, 0.22f);
constexpr float kStarsY = 0.1f;
constexpr float kStarScale = 0.5f, kStarSpacing = 0.6f;
const Vec2 kNameAt(0.5f, 0.9f);
constexpr float kNameWidth = 0.85f;
constexpr float kDishScale = 0.75f, kButtonScale = 0.5f;
constexpr float kGiftTapHeight = 0.6f;  // share of the cell a new dish's tap area covers

std::string text(const std::string& key) {
    const char* s = ReadJson::getInstance()->getStringByKey(key.c_str());
    return s ? s : "";
}
std::string textFont() {
    return GameData::getInstance()->language == 0 ? kTitleFont : "";
}

Size frameSize(const char* name) {
    // Gives 0 by 0 when the frame is not loaded.
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return f ? f->getOriginalSize() : Size(0, 0);
}

const int* dishRow(int dishId) {
    // Dish ids run on from kFirstDish, so the id gives the row by subtraction; the 0 of a locked
    // entry falls below the range and yields null.
    int row = dishId - ContentTables::kFirstDish;
    if (row < 0 || row >= ContentTables::kDishCount) return nullptr;
    return ContentTables::kDishTable[row];
}

}  // namespace

// ---------------------------------------------------------------- the lists

int FoodMenuTableView::readStudyState(int dishId) {
    // Any stored value below STATE_LEARNED, such as 0, counts as a new dish; the higher ones are
    // returned as they are.
    int v = loadSaved(save_keys::kStudyState, dishId);
    return v >= STATE_LEARNED ? v : STATE_NEW;
}

int FoodMenuTableView::dishStars(int dishId) {
    int row = dishId - ContentTables::kFirstDish;
    if (row < 0 || row >= ContentTables::kDishCount) return 1;
    // Two less than the first recipe column, but at least one star: 5 gives 3, while 2 gives 1. An
    // unknown dish also gets 1.
    return std::max(ContentTables::kRecipeTable[row][0] - 2, 1);
}

int FoodMenuTableView::dishTab(int dishId) {
    const int* row = dishRow(dishId);
    // An unknown dish falls back to the first tab.
    return row ? row[kTabColumn] : 0;
}

void FoodMenuTableView::initAoFoodMenu() {
    GameData* g = GameData::getInstance();
    int locked[kTabCount] = {0, 0, 0};
    // The lists are rebuilt from nothing, so pointers to earlier entries, such as those from
    // findEntry, are no longer valid afterwards.
    for (auto& list : g->menuLists) list.clear();
    for (int r = 0; r < ContentTables::kDishCount; ++r) {
        const int* row = ContentTables::kDishTable[r];
        FoodMenu entry;
        entry.dishId = row[kDishIdColumn];
        entry.name = text(formatText("cdfy_ss_%d", entry.dishId));
        entry.stars = dishStars(entry.dishId);
        entry.kind = row[kKindColumn];
        // Keeps a table value outside the tabs from indexing past the lists.
        int tab = std::clamp(row[kTabColumn], 0, kTabCount - 1);
        // A dish opens when the level reaches its unlock value: with 20 in the column it is locked
        // at 19 and open at 20. Compared as unsigned, a negative unlock value becomes huge, so the
        // dish stays locked at ordinary levels.
        if (unsigned(g->smallLevel) < unsigned(row[kUnlockColumn])) {
            // With the id gone the entry can't be found by a tap or promoted as cooked.
            entry.dishId = 0;
            entry.state = STATE_LOCKED;
            // Each tab shows only the next few dishes still to unlock.
            if (++locked[tab] > kMaxLockedPerTab) continue;
        } else {
            entry.state = readStudyState(entry.dishId);
        }
        g->menuLists[tab].push_back(entry);
    }
    // Starts at 1, so the first tab is not padded. A filler is a default FoodMenu, locked and with
    // id 0, and is drawn as a lock.
    for (int tab = 1; tab < kTabCount; ++tab)
        while (int(g->menuLists[tab].size()) < kMinFilledEntries) g->menuLists[tab].push_back(FoodMenu());
}

bool FoodMenuTableView::foodMenuRedPoint() {
    for (const auto& list : GameData::getInstance()->menuLists)
        for (const auto& e : list)
            if (e.state == STATE_NEW) return true;
    return false;
}

void FoodMenuTableView::promoteCookedDishes() {
    GameData* g = GameData::getInstance();
    for (auto& list : g->menuLists)
        for (auto& e : list) {
            // Only a learned dish moves on; new ones must be learned first, and cooked ones need
            // no second write.
            if (e.state != STATE_LEARNED || e.dishId == 0) continue;
            if (std::find(g->levelDishes.begin(), g->levelDishes.end(), e.dishId) == g->levelDishes.end()) continue;
            e.state = STATE_COOKED;
            // 5 is the cooked state. Storing it beside the list entry makes the next
            // initAoFoodMenu read the same state back.
            storeSavedAt(save_keys::kStudyState, 5, e.dishId);
        }
}

// ---------------------------------------------------------------- the view

RefPtr<FoodMenuTableView> FoodMenuTableView::create() {
    RefPtr<FoodMenuTableView> v(new FoodMenuTableView());
    if (!v->init()) return nullptr;
    return v;
}

bool FoodMenuTableView::init() {
    if (!Layer::init()) return false;
    // Loads the gift box's data ahead of the cells, since countCell creates the armature by name.
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kGiftBoxFiles[0], kGiftBoxFiles[1], kGiftBoxFiles[2]);
    return true;
}

FoodMenuTableView::~FoodMenuTableView() {
    // Something else may still hold the table after this view is gone, so its pointers back to the
    // view are cut here.
    if (tableView) {
        tableView->setDataSource(nullptr);
        tableView->setDelegate(nullptr);
    }
}

const std::vector<FoodMenu>& FoodMenuTableView::entries() const {
    return GameData::getInstance()->menuLists[std::clamp(tab, 0, kTabCount - 1)];
}

const FoodMenu* FoodMenuTableView::findEntry(int dishId) const {
    // Locked entries and fillers share the id 0, so it identifies no dish.
    if (dishId == 0) return nullptr;
    for (const auto& e : entries())
        if (e.dishId == dishId) return &e;
    return nullptr;
}

void FoodMenuTableView::initSkin(int tabIndex, int focus) {
    tab = std::clamp(tabIndex, 0, kTabCount - 1);
    focusDishId = focus;
    // Rounds up so that a part-filled last row counts: at three to a row, 7 entries make 3 rows.
    // This is not counted again by updataTableView, so the list should keep its length while the
    // view is shown.
    rowCount = int((entries().size() + kCellsPerRow - 1) / kCellsPerRow);
    createTableView();
    // The focus dish waits half a second before its celebration opens, instead of appearing in the
    // middle of building the menu.
    scheduleOnce([this](float dt) { openChickedCell(dt); }, kFocusDelay, "openChickedCell");
}

void FoodMenuTableView::createTableView() {
    Size mask = frameSize("baike_view_mask.png");
    // Two units smaller than the mask on each side; a third of the height per row then shows three
    // rows at once.
    tableSize = Size(mask.width - 4, mask.height - 4);
    rowSize = Size(tableSize.width, tableSize.height / 3);
    tableView = ListUtil::addVerticalList(this, this, this, tableSize, kTableCentre, 1);
}

Size FoodMenuTableView::tableCellSizeForIndex(TableView*, ssize_t) {
    return rowSize;
}

ssize_t FoodMenuTableView::numberOfCellsInTableView(TableView*) {
    return rowCount;
}

RefPtr<TableViewCell> FoodMenuTableView::tableCellAtIndex(TableView* table, ssize_t idx) {
    RefPtr<TableViewCell> cell = table->dequeueCell();
    if (!cell) cell = TableViewCell::create();
    // A reused cell still holds the pictures of the row it showed before.
    cell->removeAllChildren();
    int count = int(entries().size());
    // At three to a row, row 2 starts at entry 6; with 7 entries it draws one cell and stops.
    // Slots count from 1 and serve as both z-order and tag.
    for (int k = int(idx) * kCellsPerRow, slot = 1; k < count && slot <= kCellsPerRow; ++k, ++slot) {
        RefPtr<Node> node = countCell(k);
        cell->addChild(node, slot, slot);
    }
    return cell;
}

RefPtr<Node> FoodMenuTableView::countCell(int index) {
    const FoodMenu entry = entries()[index];
    Utils* u = Utils::getInstance();
    GameData* g = GameData::getInstance();
    auto bg = Sprite::createWithSpriteFrameName("baike_cell.png");
    // Lets a fade of the background carry the whole cell with it, which fadeCells relies on.
    bg->setCascadeOpacityEnabled(true);
    Size c = bg->getContentSize();
    // The outer columns touch the table's edges and the middle one is centred: for a table 600
    // wide and cells 180 wide, the centres are 90, 300 and 510.
    float x = index % kCellsPerRow == 0   ? c.width / 2
              : index % kCellsPerRow == 1 ? tableSize.width / 2
                                          : tableSize.width - c.width / 2;
    bg->setPosition(x, rowSize.height / 2);
    auto at = [&](const Vec2& f) { return Vec2(f.x * c.width, f.y * c.height); };
    auto tapArea = [&](float bottom) {
        std::string image = formatText("ss_%d.png", entry.dishId);
        auto normal = Sprite::createWithSpriteFrameName(image);
        auto pressed = Sprite::createWithSpriteFrameName(image);
        // Half the scaled height, added to the bottom line so that the area's lower edge, not its
        // centre, sits there.
        float half = normal->getContentSize().height * kButtonScale / 2;
        u->addSpriteMenu(
            normal, pressed, [this](Ref* s) { menu1Callback(s); }, entry.dishId,
            Vec2(0.5f * c.width, bottom * c.height + half), bg, 2, kButtonScale, 0);
    };

    // Both tests lead to the same lock picture, so no later branch builds a frame name from id 0.
    if (entry.state == STATE_LOCKED || entry.dishId == 0) {
        u->addSpriteFrame("baike_lock.png", at(Vec2(0.5f, 0.5f)), bg, 1);
    } else if (entry.state == STATE_NEW) {
        u->addSpriteFrame(formatText("cd_finish_%d.png", g->language), at(kFinishTextAt), bg, 1);
        u->addSpriteFrame("cd_finish_tick.png", at(kFinishTickAt), bg, 1);
        auto box = Armature::create(kGiftBoxArmature);
        // Without the armature the cell simply lacks its box; the tap area below is still added.
        if (box) {
            box->setPosition(at(kGiftBoxAt));
            box->getAnimation()->playWithIndex(0, -1, 1);
            bg->addChild(box, 3);
        }
        // The gift box is what a player taps: the tap area covers the cell
        // from the bottom row up past the box.
        std::string image = formatText("ss_%d.png", entry.dishId);
        auto normal = Sprite::createWithSpriteFrameName(image);
        auto pressed = Sprite::createWithSpriteFrameName(image);
        const float h = normal->getContentSize().height;
        // Scales the picture to cover 0.6 of the cell's height: for a cell 200 high and a picture
        // 150 high that is 120 / 150 = 0.8. Centred at half height, it then reaches from 40 to
        // 160. The test for h avoids a division by zero.
        const float scale = h > 0 ? kGiftTapHeight * c.height / h : kButtonScale;
        u->addSpriteMenu(
            normal, pressed, [this](Ref* s) { menu1Callback(s); }, entry.dishId,
            Vec2(0.5f * c.width, (kDishBottom + kGiftTapHeight / 2) * c.height), bg, 2, scale, 0);
    } else {
        auto dish = u->addSpriteFrame(formatText("ss_%d.png", entry.dishId), Vec2(), bg, 1, kDishScale);
        // The content size ignores the scale, so it is applied here to rest the dish's lower edge
        // on kDishBottom.
        dish->setPosition(0.5f * c.width, kDishBottom * c.height + dish->getContentSize().height * kDishScale / 2);
        tapArea(kDishBottom);
        u->addSpriteFrame("type_cell_box.png", at(kKindPlateAt), bg, 1);
        bg->addChild(LabelTool::mLabel(text(formatText("cdfy_type_%d", entry.kind)), textFont(), 20, at(kKindPlateAt),
                                       kKindColour),
                     2);
        // Used only to measure a star and never added to the cell.
        auto probe = Sprite::createWithSpriteFrameName("baike_star.png");
        float step = probe->getContentSize().width * kStarSpacing;
        // Centres the row of stars: with a step of 20 in a cell 180 wide, three stars stand at 70,
        // 90 and 110.
        float first = 0.5f * c.width - step * (entry.stars - 1) / 2;
        for (int i = 0; i < entry.stars; ++i)
            u->addSpriteFrame("baike_star.png", Vec2(first + step * i, kStarsY * c.height), bg, 2, kStarScale);
    }
    if (entry.state != STATE_LOCKED && entry.dishId != 0) {
        auto name = LabelTool::mLabel(entry.name, textFont(), 18, at(kNameAt), kNameColour);
        // A fixed width with height 0 lets a long name wrap; anchored at its top, it grows
        // downwards from kNameAt.
        name->setDimensions(kNameWidth * c.width, 0);
        name->setAlignment(TextHAlignment::CENTER);
        name->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
        // Above the gift box, which reaches up to the name; the light edge
        // keeps the red text readable over the red lid.
        name->enableOutline(Color4B(255, 250, 235, 255), 2);
        bg->addChild(name, 4);
    }
    // Rows scrolled out of view drop their nodes; keep only the live ones.
    cells.erase(std::remove_if(cells.begin(), cells.end(), [](const RefPtr<Node>& n) { return !n->getParent(); }),
                cells.end());
    // Remembered so that fadeCells can reach the cells now on show.
    cells.push_back(bg);
    return bg;
}

void FoodMenuTableView::openStudyed(const FoodMenu& entry) {
    Scene* running = Director::getInstance()->getRunningScene();
    // With no running scene there is nothing to attach the card to, and the tap is dropped.
    if (!running) return;
    auto layer = Studyed::create();
    layer->initSkin(entry, this, tab);
    running->addChild(layer, kStudyedZ);
}

void FoodMenuTableView::openChecked(const FoodMenu& entry) {
    // The view sits several levels below the menu layer, so the parents are climbed until it turns
    // up. As its child, the card goes away with the menu; the running scene is the fallback for a
    // view used elsewhere.
    Node* menuLayer = getParent();
    while (menuLayer && !dynamic_cast<FoodMenuLayer*>(menuLayer)) menuLayer = menuLayer->getParent();
    if (!menuLayer) menuLayer = Director::getInstance()->getRunningScene();
    if (!menuLayer) return;
    auto card = StudyChecked::create();
    card->initSkin(entry);
    menuLayer->addChild(card, kCheckedZ);
}

void FoodMenuTableView::menu1Callback(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    // The tag is the dish id given when the tap area was made. Only this tab's list is searched,
    // and an id no longer in it is ignored.
    const FoodMenu* entry = node ? findEntry(node->getTag()) : nullptr;
    if (!entry) return;
    // A new dish goes to the learning celebration, a learned or cooked one to its study card.
    if (entry->state == STATE_NEW) {
        GameData::getInstance()->playMyEffect(kButtonSound, false);
        openStudyed(*entry);
    } else if (entry->state == STATE_LEARNED || entry->state == STATE_COOKED) {
        GameData::getInstance()->playMyEffect(kButtonSound, false);
        openChecked(*entry);
    }
}

void FoodMenuTableView::openChickedCell(float) {
    if (focusDishId == 0) return;
    const FoodMenu* entry = findEntry(focusDishId);
    // Opens by itself only for a dish that is still new and listed in this tab; no button sound is
    // played, as nothing was tapped.
    if (entry && entry->state == STATE_NEW) openStudyed(*entry);
}

void FoodMenuTableView::updataTableView() {
    if (!tableView) return;
    // Dropped before the reload, during which countCell records the newly built cells.
    cells.clear();
    ListUtil::reloadKeepingOffset(tableView.get());
}

void FoodMenuTableView::fadeCells(bool in) {
    ActionUtil::fadeAll(cells, in);
}
