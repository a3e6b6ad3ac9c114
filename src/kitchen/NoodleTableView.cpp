/*
 * Shows a level's dishes as a horizontal table and decides what a tap on one does. updateViewList
 * fills two parallel lists, dish ids and recipe states, which the table reads through the data
 * source methods. Each cell also carries its id and state in hidden labels, and tableCellTouched
 * works from those labels rather than from the lists. From there a new dish leads to
 * openRecipeMenu, and a dish already learned toggles the one recipe bubble held by this layer.
 */
#include "kitchen/NoodleTableView.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/GameData.h"
#include "engine/core/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "kitchen/FoodMenuLayer.h"
#include "kitchen/FoodMenuTableView.h"
#include "kitchen/NoodleIntroduceLayer.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

const char* const kArmatureFiles[3] = {"gl/Shoushihezixiao_1109.png", "gl/Shoushihezixiao_1109.plist",
                                       "gl/Shoushihezixiao_1109.xml"};
const char* const kGiftBox = "hezidonghua5x_1015_xiao";
const char* const kButtonSound = "sound/buttondown.mp3";
const char* const kRecipeSound = "sound/cai_pu.mp3";
const Vec2 kTablePos(102, 318);
constexpr int kCellsInView = 4;
constexpr float kDishScale = 0.7f;
constexpr float kDishBottom = 0.1f;
constexpr float kBadgeAt = 0.7f;
constexpr float kMenuZ = 10;
constexpr float kPanelRemoveDelay = 0.1f;
constexpr int kTutorialStrip = 3;

Size frameSize(const char* name) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return f ? f->getOriginalSize() : Size(0, 0);
}

// The label's text is the stored value: tableCellTouched finds it by tag and turns it back into a
// number.
RefPtr<Label> hiddenNumber(int value, int tag) {
    auto l = Label::createWithSystemFont(std::to_string(value), "", 10);
    l->setVisible(false);
    l->setTag(tag);
    return l;
}

}  // namespace

RefPtr<NoodleTableView> NoodleTableView::create() {
    RefPtr<NoodleTableView> v(new NoodleTableView());
    if (!v->init()) return nullptr;
    return v;
}

bool NoodleTableView::init() {
    if (!Layer::init()) return false;
    // Registers the gift box animation before a cell asks for it by name.
    ArmatureDataManager::getInstance()->addArmatureFileInfo(kArmatureFiles[0], kArmatureFiles[1], kArmatureFiles[2]);
    return true;
}

NoodleTableView::~NoodleTableView() {
    // The table may be held elsewhere after this layer is gone, so its links back to this object
    // are cleared first.
    if (tableView) {
        tableView->setDataSource(nullptr);
        tableView->setDelegate(nullptr);
    }
}

void NoodleTableView::updateViewList(int level, int goalMode) {
    GameData* g = GameData::getInstance();
    g->initNeedFood(level, goalMode);
    dishes = g->levelDishes;
    states.clear();
    for (int d : dishes) {
        // A dish with no stored state counts as new. With dishes 1001 and 1005 and a single record
        // giving 1005 state 4, states becomes 3, 4. If a dish has several records, the last one
        // wins.
        int s = FoodMenuTableView::STATE_NEW;
        for (const auto& n : g->dishStudyStates)
            if (n.dishId == d) s = n.state;
        states.push_back(s);
    }
    // The table may not exist yet; createTableView loads the lists itself, so the two methods can
    // be called in either order.
    if (tableView) tableView->reloadData();
}

void NoodleTableView::createTableView() {
    if (tableView) return;
    cellSize = frameSize("kuang_big.png");
    // Each of the four cells counts 4 units less than its real width: cells 150 wide give a view
    // of 584, not 600.
    Size view((cellSize.width - 4) * kCellsInView, cellSize.height - 4);
    tableView = TableView::create(this, view);
    tableView->setDirection(ScrollView::Direction::HORIZONTAL);
    tableView->setDelegate(this);
    tableView->setPosition(Utils::getInstance()->setAbsolutePos(kTablePos));
    addChild(tableView, 1);
    tableView->reloadData();
}

Size NoodleTableView::cellSizeForTable(TableView*) { return cellSize; }

ssize_t NoodleTableView::numberOfCellsInTableView(TableView*) { return ssize_t(dishes.size()); }

RefPtr<TableViewCell> NoodleTableView::tableCellAtIndex(TableView* table, ssize_t idx) {
    RefPtr<TableViewCell> cell = table->dequeueCell();
    if (!cell) cell = TableViewCell::create();
    // A dequeued cell still holds the pictures and labels of the dish it showed before. Without
    // this they would pile up, and a lookup by tag could find an old label.
    cell->removeAllChildren();
    if (idx < 0 || idx >= ssize_t(dishes.size())) return cell;
    const int dish = dishes[idx], state = states[idx];
    // The contents are laid out on the size of kuang.png, while the table spaces its cells by
    // kuang_big.png.
    Size s = frameSize("kuang.png");
    Vec2 dishAt(0.5f * s.width, kDishBottom * s.height);

    auto image = Sprite::createWithSpriteFrameName("ss_" + std::to_string(dish) + ".png");
    image->setScale(kDishScale);
    image->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    image->setPosition(dishAt);
    cell->addChild(image, 1, kDishTag);
    auto badge = Sprite::createWithSpriteFrameName("new.png");
    badge->setPosition(kBadgeAt * s.width, kBadgeAt * s.height);
    cell->addChild(badge, 2, kBadgeTag);
    cell->addChild(hiddenNumber(dish, kDishIdLabelTag), 0);
    cell->addChild(hiddenNumber(state, kStateLabelTag), 0);

    if (state <= FoodMenuTableView::STATE_NEW) {
        image->setVisible(false);
        badge->setVisible(false);
        if (auto box = Armature::create(kGiftBox)) {
            box->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
            box->setPosition(dishAt);
            box->getAnimation()->playWithIndex(0, -1, 1);
            cell->addChild(box, 3, kGiftBoxTag);
        }
    } else {
        // The badge marks a dish that is learned but not yet cooked: state 4 shows it, state 5
        // hides it.
        badge->setVisible(state == FoodMenuTableView::STATE_LEARNED);
    }
    return cell;
}

void NoodleTableView::closeBubble() {
    // Detaches the bubble while the pointer still holds it. The id returns to 0, which
    // tableCellTouched relies on to tell that no bubble is open.
    if (bubble) bubble->removeFromParent();
    bubble = nullptr;
    bubbleDishId = 0;
}

void NoodleTableView::openRecipeMenu(int dishId) {
    Scene* running = Director::getInstance()->getRunningScene();
    Node* map = running ? running->getChildByTag(kMapTag) : nullptr;
    if (!map) return;
    auto menu = FoodMenuLayer::create();
    menu->mulitplexSkin(FoodMenuTableView::dishTab(dishId), dishId);
    map->addChild(menu, kMenuZ, kMenuTag);
    // The panel that holds this strip goes a moment later; the map runs the
    // removal, since the strip leaves with the panel.
    RefPtr<Node> keep(map);
    // The callback owns a reference to the map, so the map is still valid when it runs. The panel
    // is looked up only then, so one that has already gone does no harm.
    map->scheduleOnce(
        [keep](float) {
            if (Node* panel = keep->getChildByTag(kPanelTag)) panel->removeFromParent();
        },
        kPanelRemoveDelay, "removeLevelPanel");
}

void NoodleTableView::tableCellTouched(TableView*, TableViewCell* cell) {
    auto* idLabel = dynamic_cast<Label*>(cell->getChildByTag(kDishIdLabelTag));
    auto* stateLabel = dynamic_cast<Label*>(cell->getChildByTag(kStateLabelTag));
    // A cell built for an index out of range has no labels, so a tap on it does nothing.
    if (!idLabel || !stateLabel) return;
    const int dish = std::atoi(idLabel->getString().c_str());
    const int state = std::atoi(stateLabel->getString().c_str());
    GameData* g = GameData::getInstance();

    if (state <= FoodMenuTableView::STATE_NEW) {
        if (bubble) {
            g->playMyEffect(kRecipeSound, false);
            closeBubble();
        }
        // Moves the guide on from step 3 to 4 before the recipe menu is created; other steps are
        // left alone.
        if (g->guideStep == kTutorialStrip) g->guideStep = kTutorialStrip + 1;
        g->playMyEffect(kButtonSound, false);
        openRecipeMenu(dish);
        return;
    }
    g->playMyEffect(kRecipeSound, false);
    // Saved first because closeBubble resets the id. With the bubble of 1003 open, a tap on 1003
    // only closes it, while a tap on 1005 closes it and opens another.
    const int open = bubbleDishId;
    closeBubble();
    if (open == dish) return;  // the tap only closed its bubble
    Director* d = Director::getInstance();
    Vec2 origin = d->getVisibleOrigin();
    Size size = d->getVisibleSize();
    bubble = NoodleIntroduceLayer::create();
    // The x of 0 has no effect, since a compact bubble has no pointer. On a visible area 960 high
    // with origin 0 the bubble's centre is at y 96.
    bubble->initSkin(dish, Vec2(origin.x + size.width / 2, 0.1f * (origin.y + size.height)), 0, true);
    addChild(bubble, kBubbleZ);
    bubbleDishId = dish;
}
