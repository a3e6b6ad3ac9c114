/*
 * Builds the balance bar above the screen, drops it into place and sends taps on two of its boxes
 * to the shop. init only starts a short timer; delayInit then builds the boxes, fills the labels
 * and runs the drop, so no label exists before that. addBox leaves each label in a static weak
 * reference, through which updataData writes the balances without needing the bar object.
 */
#include "map/TopInformation.h"

#include "core/GameData.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/ui/Menu.h"
#include "shop/StoreLayer.h"
#include "ui/LabelTool.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

WeakRef<Label> TopInformation::cash;
WeakRef<Label> TopInformation::money;
WeakRef<Label> TopInformation::power;

namespace {
constexpr float kDropDelay = 0.1f;
constexpr float kStartAbove = 0.1354f;  // of the visible top
// The bar falls a little too far and springs back: 0.1354 - 0.1563 + 0.0208 is about 0, so it
// comes to rest at its normal position. Change one of these fractions and the others must follow.
constexpr float kDrop = 0.1563f, kDropTime = 0.2f;
constexpr float kSettle = 0.0208f, kSettleTime = 0.07f;
constexpr float kBoxY = 1340;
constexpr float kCashX = 105, kMoneyX = 328, kPowerX = 542;
constexpr float kLabelDx = 10, kLabelDy = 3;
constexpr const Color3B kLabelColour{157, 89, 12};
constexpr int kCoinBoxTag = 2, kEnergyBoxTag = 3;
// The pop-ups over the map that a box tap takes away (70000: the shop itself).
constexpr int kPopupIds[] = {70000, 70001, 70002, 70004, 70005, 70006, 70007, 70008};

std::string unsignedText(int v) {
    return formatText("%u", unsigned(v));
}

std::string powerText() {
    GameData* g = GameData::getInstance();
    return formatText("%d/%d", g->power, g->powerMax);
}
}  // namespace

RefPtr<TopInformation> TopInformation::create() {
    RefPtr<TopInformation> t(new TopInformation());
    t->init();
    return t;
}

bool TopInformation::init() {
    Layer::init();
    scheduleOnce([this](float dt) { delayInit(dt); }, kDropDelay, "delayInit");
    return true;
}

void TopInformation::delayInit(float) {
    // The skin comes first because it also sets the raised start position; both moves are relative
    // to it.
    topSkin();
    const float top = visibleTop();
    runAction(Sequence::create(MoveBy::create(kDropTime, Vec2(0, -kDrop * top)),
                               MoveBy::create(kSettleTime, Vec2(0, kSettle * top))));
}

void TopInformation::topSkin() {
    GameData* g = GameData::getInstance();
    Utils* u = Utils::getInstance();
    setPosition(0, kStartAbove * visibleTop());
    const float y = kBoxY - g->aspectFactor;
    addBox(0, u->setAbsoluteLeftPos(kCashX, y), kCashTag, cash);
    addBox(1, u->setAbsolutePos(kMoneyX, y), kMoneyTag, money);
    addBox(2, u->setAbsoluteRightPos(kPowerX, y), kPowerTag, power);
    updataData();
}

// Makes one box as a menu with a label over it. The child list keeps the label alive, while the
// slot only watches it and reads null after the bar is destroyed.
void TopInformation::addBox(int index, const Vec2& pos, int labelTag, WeakRef<Label>& slot) {
    GameData* g = GameData::getInstance();
    const std::string frame = formatText("top_box_%d.png", index);
    auto normal = Sprite::createWithSpriteFrameName(frame);
    auto pressed = Sprite::createWithSpriteFrameName(frame);
    pressed->setColor(Utils::kPressedTint);
    auto item = MenuItemSprite::create(normal, pressed, [this](Ref* sender) { uiCallback(sender); });
    item->setTag(index + 1);
    auto menu = Menu::createWithItem(item);
    menu->setPosition(pos);
    // Read once while building: without a star the boxes stay deaf until a new bar is made.
    menu->setEnabled(g->totalStars >= 1);
    addChild(menu, 5);
    auto label = LabelTool::mLabel("", "fonts/BRLNSDB.TTF", 25, Vec2(pos.x + kLabelDx, pos.y + kLabelDy),
                                   kLabelColour);
    addChild(label, 7, labelTag);
    slot = label.get();
}

void TopInformation::updataData() {
    GameData* g = GameData::getInstance();
    // Each reference is tested because this may run before the bar is built or after it is gone.
    if (cash) cash->setString(unsignedText(g->cash));
    if (money) money->setString(unsignedText(g->money));
    if (power) power->setString(powerText());
}

// The coin box (tag 2) and the energy box (tag 3) open the shop on their page
// (1 coins, 2 energy) in place of the pop-up showing over the map, which the
// shop brings back when it closes; a shop already open is replaced. The cash
// box (tag 1) shows the balance only.
void TopInformation::uiCallback(Ref* sender) {
    GameData* g = GameData::getInstance();
    g->playMyEffect("sound/buttondown.mp3", false);
    auto* box = dynamic_cast<Node*>(sender);
    // A sender that is no node gets tag 0, which matches neither shop box.
    const int tag = box ? box->getTag() : 0;
    Node* parent = getParent();
    if ((tag != kCoinBoxTag && tag != kEnergyBoxTag) || !parent) return;
    for (int id : kPopupIds)
        if (g->topLayerId == id) {
            if (Node* showing = parent->getChildByTag(id)) showing->removeFromParent();
            break;
        }
    // Tag 2 becomes page 1 and tag 3 page 2.
    StoreLayer::openOn(parent, tag - 1);
}
