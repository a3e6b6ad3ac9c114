/*
 * Lets the player tick food cards, up to the number of phone lines, and pay shift coins to have
 * them delivered. A touch listener moves cards in and out of picked and keeps picksLeft and
 * pickCount in step with it; the charges shown are worked out from that list. menuCallback then
 * closes the screen or starts a normal or express dispatch, and deliveryMode tells it whether
 * anything was sent. Once finished is set, ticks and buttons are ignored. The listener is
 * registered by hand and has to be removed by hand on each way out.
 */
#include "shift/PhoneLayer.h"

#include <algorithm>
#include <string>

#include "core/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "shift/FoodButton.h"
#include "shift/InGameScene.h"
#include "ui/ActionUtil.h"
#include "ui/ImageControl.h"
#include "ui/LabelTool.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

constexpr int kPhoneAtlasSet = 63;
// Listeners with a lower number run earlier, and those below zero run before listeners tied to
// nodes.
constexpr int kTickListenerPriority = -2;
constexpr float kCountRefresh = 0.2f;
const Color3B kCountColor(157, 89, 12);
const Color3B kShortColor(217, 50, 31);  // a charge the shift's coins do not cover
const char* const kFont = "fonts/BRLNSDB.TTF";

constexpr int kBaseItem = 100;
// Drink ids start here and go up in tens by station, so 2010 to 2019 all belong to station 1.
constexpr int kFirstDrink = 2000;
constexpr int kFirstDrinkSlot = 6;  // station k sits in slot 6 + k
constexpr int kSlotCount = 16;

// Card centres by slot, in fractions of the phone box.
const Vec2 kSlotPlaces[kSlotCount] = {
    {0.17f, 0.73f}, {0.17f, 0.58f}, {0.39f, 0.58f}, {0.17f, 0.43f}, {0.39f, 0.43f}, {0.17f, 0.28f},
    {0.39f, 0.28f}, {0.39f, 0.73f}, {0.61f, 0.73f}, {0.83f, 0.73f}, {0.61f, 0.58f}, {0.83f, 0.58f},
    {0.61f, 0.43f}, {0.83f, 0.43f}, {0.61f, 0.28f}, {0.83f, 0.28f},
};
// Ingredients fill slots 1..6 and then 10, 11, ...
const int kIngredientSlots[] = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15};

// A frame name without %d is the same picture in every language.
struct Picture {
    const char* frame;  // may take the language index
    Vec2 pos;
};
// The charges, centred above the delivery buttons (design points).
constexpr float kChargeY = 456;
constexpr float kNormalChargeX = 185, kExpressChargeX = 455;
constexpr float kChargeGap = 6;  // between the coin and the amount
constexpr int kChargeSize = 30;

const Picture kCaptions[] = {
    {"normal_%d.png", {186, 406}},
    {"free_%d.png", {186, 369}},
    {"express_%d.png", {454, 406}},
    {"upgrade_coin.png", {415, 367}},
};

// Turns fractions of a size into a point: (0.5, 0.5) of 400 x 600 is (200, 300).
Vec2 ofSize(const Size& s, float fx, float fy) {
    return Vec2(fx * s.width, fy * s.height);
}
}  // namespace

PhoneLayer::PhoneLayer() : PopupLayer(PopupStyle().atlas({kPhoneAtlasSet})) {}

RefPtr<PhoneLayer> PhoneLayer::create() {
    return make<PhoneLayer>();
}

// Covers a layer destroyed without leaving a scene: the listener's callback holds a bare this and
// must not outlive it.
PhoneLayer::~PhoneLayer() {
    removeTickListener();
}

// Both pick counters start at the number of phone lines. If the base class fails to start, the
// method returns before any listener is registered.
bool PhoneLayer::init() {
    auto* game = GameData::getInstance();
    picksMax = picksLeft = game->phoneLines;
    if (!PopupLayer::init()) return false;
    addEvents();
    return true;
}

void PhoneLayer::addEvents() {
    // Ticking runs ahead of everything; it lets the touch through so that
    // the screen's own buttons still receive it.
    touchListener = EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touchListener,
                                                                                     kTickListenerPriority);
}

// The order matters: phoneBox comes first because the coin label, close button and cards are
// placed by fractions of its size, and chargeSkin comes before the first updataTickNumCount, which
// fills in the charge labels.
void PhoneLayer::initSkin() {
    panelLayer = getTopLayer();
    auto* utils = Utils::getInstance();
    auto* game = GameData::getInstance();
    const int language = game->language;

    phoneBox = utils->addSpriteFrame("phoneBox.png", utils->setAbsolutePos(320, 698), panelLayer, 1);
    phoneBox->setCascadeOpacityEnabled(true);
    const Size box = phoneBox->getContentSize();
    utils->addSpriteFrame(formatText("supplies_%d.png", language), utils->setAbsolutePos(146, 1050), panelLayer, 3);

    coinLabel = Label::createWithBMFont("numFont/level_num.fnt", formatText("%d", game->shiftCoins));
    coinLabel->setAnchorPoint(Vec2(0, 0.5f));
    coinLabel->setPosition(ofSize(box, 0.7f, 0.925f));
    phoneBox->addChild(coinLabel, 2);

    closeMenu = utils->addMenuFrame(
        "close_btn.png", "", "", [this](Ref* s) { menuCallback(s); }, kCloseTag, ofSize(box, 0.95f, 0.94f), phoneBox,
        0);
    keepCloseOnScreen(box);
    utils->addMenuFrame("phoneLayerBtn.png", "", "", [this](Ref* s) { menuCallback(s); }, kNormalTag,
                        utils->setAbsolutePos(185, 377), panelLayer, 2);
    utils->addMenuFrame("phoneLayerBtn.png", "", "", [this](Ref* s) { menuCallback(s); }, kExpressTag,
                        utils->setAbsolutePos(455, 377), panelLayer, 2);
    for (const auto& c : kCaptions)
        utils->addSpriteFrame(formatText(c.frame, language), utils->setAbsolutePos(c.pos.x, c.pos.y), panelLayer, 3);
    LabelTool::Label3D(formatText("%d", expressFee), kFont, 40, utils->setAbsolutePos(470, 369), panelLayer, 3,
                       Vec2::ANCHOR_MIDDLE, Color3B(127, 127, 127), Color3B::WHITE);

    countLabel = utils->addLabel("", kFont, 40, panelLayer, utils->setAbsolutePos(320, 971), 2, kCountColor);
    chargeSkin();
    // Called once by hand so that the count and charges are right from the start and not after the
    // first 0.2 s.
    updataTickNumCount(0);
    schedule([this](float dt) { updataTickNumCount(dt); }, kCountRefresh, "tickCount");
    awayFoodSkin();
}

// Coin and amount are created on the same point with no text; refreshCharges sets the text and
// moves them side by side.
void PhoneLayer::chargeSkin() {
    auto* utils = Utils::getInstance();
    normalChargeIcon =
        utils->addSpriteFrame("phone_coin.png", utils->setAbsolutePos(kNormalChargeX, kChargeY), panelLayer, 3);
    expressChargeIcon =
        utils->addSpriteFrame("phone_coin.png", utils->setAbsolutePos(kExpressChargeX, kChargeY), panelLayer, 3);
    normalChargeLabel = utils->addLabel("", kFont, kChargeSize, panelLayer,
                                        utils->setAbsolutePos(kNormalChargeX, kChargeY), 3, kCountColor);
    expressChargeLabel = utils->addLabel("", kFont, kChargeSize, panelLayer,
                                         utils->setAbsolutePos(kExpressChargeX, kChargeY), 3, kCountColor);
}

// Writes both charges, colours them and centres each coin with its amount again, since the width
// changes with the digits. Does nothing until chargeSkin has made the labels.
void PhoneLayer::refreshCharges() {
    if (!normalChargeLabel || !expressChargeLabel) return;
    const int coins = GameData::getInstance()->shiftCoins;
    const float centreX[2] = {Utils::getInstance()->setAbsolutePos(kNormalChargeX, 0).x,
                              Utils::getInstance()->setAbsolutePos(kExpressChargeX, 0).x};
    const int charges[2] = {normalCharge(), expressCharge()};
    Label* labels[2] = {normalChargeLabel.get(), expressChargeLabel.get()};
    Sprite* icons[2] = {normalChargeIcon.get(), expressChargeIcon.get()};
    for (int i = 0; i < 2; ++i) {
        labels[i]->setString(formatText("%d", charges[i]));
        // A charge equal to the coins counts as covered, matching the dispatch methods: 45 coins
        // pay a charge of 45, while 46 is shown in the short colour.
        labels[i]->setColor(charges[i] > coins ? kShortColor : kCountColor);
        Utils::getInstance()->twoCenter(icons[i], labels[i], centreX[i], kChargeGap);
    }
}

// Draws the 4 x 4 grid of empty panes, then puts cards on the slots in use. The grid steps must
// match kSlotPlaces: i = 1, j = 2 gives (0.39, 0.58), the place of slot 2.
void PhoneLayer::awayFoodSkin() {
    const Size box = phoneBox->getContentSize();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            auto pane = Sprite::createWithSpriteFrameName("pane.png");
            pane->setAnchorPoint(Vec2(0, 0));
            const Size ps = pane->getContentSize();
            // The pane is anchored at its lower left corner, so half its size is taken off to
            // centre it.
            pane->setPosition((0.17f + 0.22f * i) * box.width - ps.width / 2,
                              (0.28f + 0.15f * j) * box.height - ps.height / 2);
            phoneBox->addChild(pane, 1);
        }

    auto* game = GameData::getInstance();
    createAwayFood(kBaseItem, 0);
    const size_t slots = sizeof kIngredientSlots / sizeof kIngredientSlots[0];
    // The seventh ingredient goes to slot 10, because slots 7 to 9 are left to drink stations 1 to
    // 3. Ingredients beyond the slot table get no card.
    for (size_t i = 0; i < game->levelIngredients.size() && i < slots; ++i)
        createAwayFood(game->levelIngredients[i], kIngredientSlots[i]);
    // Entries of 0 or less are skipped. The division drops the last digit, so drink 2012 gives 6 +
    // 1 = slot 7.
    for (int drink : game->levelDrinks)
        if (drink > 0) createAwayFood(drink, kFirstDrinkSlot + (drink - kFirstDrink) / 10);
}

void PhoneLayer::keepCloseOnScreen(const Size& box) {
    // On a screen hardly wider than the box the button at the box's corner
    // would touch the screen's edge: it moves in to keep a margin.
    constexpr float kEdgeMargin = 12;
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName("close_btn.png");
    if (!f || !closeMenu) return;
    Director* d = Director::getInstance();
    const float screenRight = d->getVisibleOrigin().x + d->getVisibleSize().width - kEdgeMargin;
    // The fractions repeat the button's place in initSkin, and both must change together.
    const float right = phoneBox->convertToWorldSpace(ofSize(box, 0.95f, 0.94f)).x + f->getOriginalSize().width / 2;
    // With a visible area from 0 to 640 the limit is 628, so a button whose right edge is at 636
    // moves 8 to the left.
    if (right > screenRight) closeMenu->setPositionX(closeMenu->getPositionX() - (right - screenRight));
}

// Drinks get dearer by slot: 7 costs 30, 8 costs 45 and 9 costs 60. Slot 6 and all ingredients
// cost kIngredientPrice.
int PhoneLayer::priceForSlot(int slot, int foodId) {
    if (foodId >= kFirstDrink && slot > kFirstDrinkSlot) return 15 * slot - 75;
    return kIngredientPrice;
}

// Finds the shift's button for a food by its menu item's tag. The result is null when the shift
// has no such button, and the list keeps ownership.
FoodButton* PhoneLayer::foodButton(int foodId) {
    for (const auto& b : InGameScene::mFoodBtnList)
        if (b && b->getMenuItem() && b->getMenuItem()->getTag() == foodId) return b.get();
    return nullptr;
}

// Makes a card only for a food that has a button in the shift; otherwise, or for a slot outside
// the table, it returns null and the place stays an empty pane.
AwayFood* PhoneLayer::createAwayFood(int foodId, int slot) {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    FoodButton* button = foodButton(foodId);
    if (!button) return nullptr;
    auto card = AwayFood::create(foodId, priceForSlot(slot, foodId), button->getFontNum());
    const Size box = phoneBox->getContentSize();
    card->setPosition(ofSize(box, kSlotPlaces[slot].x, kSlotPlaces[slot].y));
    // The food id becomes the card's tag, which getCard and the dispatch methods use to get from
    // card to food.
    phoneBox->addChild(card, 2, foodId);
    cards.push_back(card);
    return card;
}

AwayFood* PhoneLayer::getCard(int foodId) const {
    for (const auto& c : cards)
        if (c->getTag() == foodId) return c.get();
    return nullptr;
}

// Toggles a card when the touch falls inside a circle around its centre. A ticked card is always
// in picked, and each tick moves one unit from picksLeft to pickCount.
bool PhoneLayer::onTouchBegan(Touch* touch, Event*) {
    if (finished || !isRunning()) return true;
    const Vec2 p = touch->getLocation();
    for (const auto& card : cards) {
        const Vec2 centre = card->convertToWorldSpaceAR(Vec2::ZERO);
        const float reach = card->getWorldBoundingBox().size.width / 2;
        const float dx = centre.x - p.x, dy = centre.y - p.y;
        // Compares squares, so no root is needed. For a card 80 wide the reach is 40: a touch 30
        // across and 20 up gives 1300, under 1600, and hits.
        if (dx * dx + dy * dy >= reach * reach) continue;
        if (card->isTicked()) {
            playButtonSound();
            card->setTicked(false);
            // Erasing keeps the order of the other picks, which decides who gets the free lines in
            // a normal delivery.
            picked.erase(std::find(picked.begin(), picked.end(), card));
            picksLeft += 1;
            pickCount -= 1;
        } else if (picksLeft > 0) {
            playButtonSound();
            card->setTicked(true);
            picked.push_back(card);
            picksLeft -= 1;
            pickCount += 1;
        } else {
            playWarningSound();
        }
    }
    refreshCharges();
    return true;
}

void PhoneLayer::updataTickNumCount(float) {
    if (countLabel) countLabel->setString(formatText("%d/%d", pickCount, GameData::getInstance()->phoneLines));
    // Deliveries under way may arrive, and coins come in, while it is open.
    refreshCharges();
}

void PhoneLayer::refreshCoinLabel() {
    if (coinLabel) coinLabel->setString(formatText("%d", GameData::getInstance()->shiftCoins));
}

// The label is refreshed second because it reads shiftCoins again.
void PhoneLayer::charge(int coins) {
    // The shift keeps the ledger of what its coins went to.
    if (InGameScene* shift = InGameScene::running()) shift->chargeCoins(coins);
    refreshCoinLabel();
}

// A dispatch reports success through deliveryMode. If that is still kNothingSent, for want of
// coins, lines or idle items, the warning sounds and the screen stays open with the picks kept.
void PhoneLayer::menuCallback(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item || finished) return;
    const int tag = item->getTag();
    if (tag == kCloseTag) {
        finished = true;
        playButtonSound();
        removeTickListener();
        removeFromParent();
        return;
    }
    if (picked.empty()) {
        playWarningSound();
        return;
    }
    if (tag == kNormalTag)
        dispatchNormal();
    else if (tag == kExpressTag)
        dispatchExpress();
    if (deliveryMode == kNothingSent) {
        playWarningSound();
        return;
    }
    leaveAfterDispatch();
}

// Walks the picks in the order they were ticked and gives each idle item a line while any are
// free. With 3 lines and 1 delivery open, 2 are free: of A, a busy B, C and D, A and C leave, B
// uses no line and D is left out.
std::vector<AwayFood*> PhoneLayer::cardsLeavingNormally() const {
    auto* game = GameData::getInstance();
    int freeLines = game->phoneLines - game->deliveriesOpen;
    std::vector<AwayFood*> leaving;
    for (const auto& card : picked) {
        FoodButton* button = foodButton(card->getTag());
        if (!button || !button->isIdle() || freeLines <= 0) continue;
        leaving.push_back(card.get());
        freeLines -= 1;
    }
    return leaving;
}

int PhoneLayer::normalCharge() const {
    int total = 0;
    for (const AwayFood* card : cardsLeavingNormally()) total += card->getPrice();
    return total;
}

// Counts the fee plus every pick, whatever the free lines: drinks at 30 and 45 cost expressFee +
// 75.
int PhoneLayer::expressCharge() const {
    int total = expressFee;
    for (const auto& card : picked) total += card->getPrice();
    return total;
}

// All or nothing: if the coins do not cover every leaving item, none is sent.
void PhoneLayer::dispatchNormal() {
    auto* game = GameData::getInstance();
    // Only the items that actually leave are paid for: an item already on
    // its way, or one beyond the free lines, costs nothing.
    const std::vector<AwayFood*> leaving = cardsLeavingNormally();
    // Must be read before the loop, which raises deliveriesOpen; computed afterwards, the charge
    // would be based on fewer free lines.
    const int cost = normalCharge();
    if (leaving.empty() || game->shiftCoins < cost) return;
    for (AwayFood* card : leaving) {
        // The button cannot be null here, as cardsLeavingNormally drops cards without one.
        foodButton(card->getTag())->createClip();
        game->deliveriesOpen += 1;
    }
    deliveryMode = kNormalSent;
    charge(cost);
}

// Adds the units to the food's stock at once, so it neither waits for idle items nor touches
// deliveriesOpen.
void PhoneLayer::dispatchExpress() {
    auto* game = GameData::getInstance();
    const int cost = expressCharge();
    if (game->shiftCoins < cost) return;
    for (const auto& card : picked) {
        FoodButton* button = foodButton(card->getTag());
        if (!button) continue;
        button->setFontNum(button->getFontNum() + kUnitsPerDelivery);
        button->updateFontNum();
        if (button->getMenuItem()) ActionUtil::foodAction(button->getMenuItem());
        deliveryMode = kExpressSent;
    }
    // Coins are taken only after at least one button was restocked.
    if (deliveryMode == kExpressSent) charge(cost);
}

void PhoneLayer::leaveAfterDispatch() {
    finished = true;
    // Reaches just the menus directly on the panel. The close button sits in phoneBox and is held
    // off by finished in menuCallback.
    for (const auto& child : panelLayer->getChildren())
        if (auto* menu = dynamic_cast<Menu*>(child.get())) menu->setEnabled(false);
    outAction();
    // The zero delay leaves destory to the scheduler, so the rest of this method still runs on a
    // layer in the scene.
    scheduleOnce([this](float) { destory(); }, 0, "destory");
    GameData::getInstance()->playMyEffect("sound/phone_end.mp3");
}

// May be called repeatedly: closing, destory, onExit and the destructor all come through here, and
// the flag lets the first call do the work. getInstanceIfExists avoids creating a Director during
// shutdown.
void PhoneLayer::removeTickListener() {
    if (listenerRemoved || !touchListener) return;
    listenerRemoved = true;
    if (auto* d = Director::getInstanceIfExists()) d->getEventDispatcher()->removeEventListener(touchListener);
}

void PhoneLayer::destory() {
    removeTickListener();
    picked.clear();
    removeFromParent();
}

void PhoneLayer::onExit() {
    // The ticking listener is not tied to this node: drop it whenever the
    // screen leaves the scene, also when the whole shift is replaced.
    removeTickListener();
    PopupLayer::onExit();
}
