/*
 * Lays out one page of shop packs and handles buying them. initSkin() loads the packs for kind_
 * and makes a button for each from two faces, with a corner label where a percentage is set.
 * Button tags link everything: a tap in menuCallback() leads by tag to the pack and to its price
 * label, and the price is read back from that label and handed to buy(). The armed_ flag limits
 * how fast taps are accepted, and a timer sets it again.
 */
#include "shop/StorePage.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "core/GameData.h"
#include "core/ReadJson.h"
#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "map/TextFormat.h"
#include "map/TopInformation.h"
#include "ui/LabelTool.h"
#include "ui/PopupLayer.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
const char* const kTitleFont = "fonts/BRLNSDB.TTF";
constexpr int kPackZ = 1, kCornerZ = 2;

// Inside a pack face, as shares of its width and height.
constexpr float kImageX = 0.5f, kImageY = 0.44f;
// A long title shrinks to this share of the face, clear of the corner label
// that leans over this face's top left and the top right of the face beside it.
constexpr float kTitleX = 0.5f, kTitleY = 0.9f, kTitleSize = 20, kTitleRoom = 0.72f;
const Color3B kTitleColour(172, 45, 6);
constexpr float kBuyX = 0.5f, kBuyY = 0.12f;
constexpr float kIconX = 0.25f, kIconY = 0.125f;
constexpr int kIconZ = 2, kPriceZ = 2;
constexpr float kPriceSize = 30;

// The corner label sits this far left of and above the pack's centre (design
// units); its contents as shares of its own size.
constexpr float kCornerDx = -87, kCornerDy = 70;
constexpr float kDiscountX = 0.45f, kDiscountY = 0.38f;
constexpr float kPercentX = 0.45f, kPercentY = 0.52f, kPercentSize = 24, kPercentTurn = -30;

std::string titleFont() {
    return GameData::getInstance()->language == 0 ? kTitleFont : "";
}

std::string localText(const char* key) {
    // A missing key gives null, which must not reach the std::string constructor.
    const char* s = ReadJson::getInstance()->getStringByKey(key);
    return s ? s : "";
}

// Shrinks a label that would overflow `room` points.
void fitWidth(Label* label, float room) {
    const float w = label->getContentSize().width;
    // A label 200 wide with room for 144 is scaled to 0.72; one that fits keeps its size.
    if (w > room && w > 0) label->setScale(room / w);
}
}  // namespace

StorePage::StorePage(int kind, int tagBase, const char* imageFormat, const char* titleKey)
    : kind_(kind), tagBase_(tagBase), imageFormat_(imageFormat), titleKey_(titleKey) {}

void StorePage::initSkin() {
    Utils* u = Utils::getInstance();
    // Must be filled before any face or corner label is built, because boxBtn() and labelBox()
    // look their pack up in it through packAt().
    packs_ = ContentTables::shopPacks(kind_);
    for (const auto& pack : packs_) {
        auto onTap = [this](Ref* s) { menuCallback(s); };
        auto item = MenuItemSprite::create(boxBtn(pack.slot, false), boxBtn(pack.slot, true), onTap);
        // menuCallback() subtracts tagBase_ from this tag to get the slot back, and getPackItem()
        // searches by it.
        item->setTag(buttonTag(pack.slot));
        item->setCascadeOpacityEnabled(true);
        auto menu = Menu::createWithItem(item);
        menu->setPosition(u->setAbsolutePos(pack.x, pack.y));
        menu->setCascadeOpacityEnabled(true);
        addChild(menu, kPackZ, buttonTag(pack.slot));
        items_.push_back(item);
        // A percentage of 0 means the pack has no corner label.
        if (pack.cornerPercent != 0) labelBox(pack.slot);
    }
}

RefPtr<Label> StorePage::priceLabel(const ContentTables::ShopPack& pack) const {
    // The text has to stay bare digits, since priceShown() parses it back into the price to
    // charge. A currency sign or a thousands separator would make it unreadable and block the
    // purchase.
    auto price =
        LabelTool::mLabel(formatText("%.0f", double(pack.price)), kTitleFont, kPriceSize, Vec2(), Color3B::WHITE);
    price->setTag(buttonTag(pack.slot));
    return price;
}

RefPtr<Sprite> StorePage::boxBtn(int slot, bool pressed) {
    const ContentTables::ShopPack* pack = packAt(slot);
    auto face = Sprite::createWithSpriteFrameName("store_cell_box.png");
    face->setCascadeOpacityEnabled(true);
    face->setCascadeColorEnabled(true);
    // An unknown slot yields the empty cell instead of failing.
    if (!pack) return face;
    const Size s = face->getContentSize();
    Utils* u = Utils::getInstance();
    u->addSpriteFrame(formatText(imageFormat_, slot), Vec2(kImageX * s.width, kImageY * s.height), face, 0);

    // The pack's amount is put into the localized title here.
    auto title = LabelTool::mLabel(formatIntegers(localText(titleKey_), {pack->amount}), titleFont(), kTitleSize,
                                   Vec2(kTitleX * s.width, kTitleY * s.height), kTitleColour);
    fitWidth(title, kTitleRoom * s.width);
    face->addChild(title, 1);

    u->addSpriteFrame("buy_btn.png", Vec2(kBuyX * s.width, kBuyY * s.height), face, 1);
    auto icon = u->addSpriteFrame("store_cash_icon.png", Vec2(kIconX * s.width, kIconY * s.height), face, kIconZ);
    auto price = priceLabel(*pack);
    price->setPosition(Vec2(0.5f * s.width, kIconY * s.height));
    face->addChild(price, kPriceZ);
    u->twoCenter(icon, price, 0.5f * s.width, 0);
    // Only the normal face registers its label, so priceShown() finds one label per pack and reads
    // the one seen at rest.
    if (!pressed) priceLabels_.push_back(price);
    // The tint reaches the picture, button and texts because colour cascading was switched on for
    // the face above.
    if (pressed) face->setColor(Utils::kPressedTint);
    return face;
}

void StorePage::labelBox(int slot) {
    const ContentTables::ShopPack* pack = packAt(slot);
    if (!pack) return;
    Utils* u = Utils::getInstance();
    // On screens narrower than the design the tag of a pack at the left edge
    // moves in until it is whole, as close buttons do.
    Vec2 at = u->setAbsolutePos(pack->x + kCornerDx, pack->y + kCornerDy);
    // A label 120 wide on a screen whose visible area starts at 0 gets an x of at least 60. If the
    // frame is not in the cache, the position stays unclamped.
    if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName("label_box.png"))
        at.x = std::max(at.x, Director::getInstance()->getVisibleOrigin().x + f->getOriginalSize().width / 2);
    // Added to the page and not to the pack's face, so it lies above all packs and does not take
    // on the pressed tint.
    auto box = u->addSpriteFrame("label_box.png", at, this, kCornerZ);
    box->setCascadeOpacityEnabled(true);
    const Size s = box->getContentSize();
    u->addSpriteFrame(formatText("discount_%d.png", GameData::getInstance()->language),
                      Vec2(kDiscountX * s.width, kDiscountY * s.height), box, 1);
    auto percent = LabelTool::mLabel(formatText("%d%%", pack->cornerPercent), kTitleFont, kPercentSize,
                                     Vec2(kPercentX * s.width, kPercentY * s.height), Color3B::WHITE);
    percent->setRotation(kPercentTurn);
    box->addChild(percent, 1);
}

const ContentTables::ShopPack* StorePage::packAt(int slot) const {
    for (const auto& pack : packs_)
        if (pack.slot == slot) return &pack;
    return nullptr;
}

MenuItem* StorePage::getPackItem(int slot) const {
    for (const auto& item : items_)
        if (item->getTag() == buttonTag(slot)) return item.get();
    return nullptr;
}

// Returns the price printed on the button with this tag, or -1 when there is no such label or its
// text is not a whole number from 0 to INT_MAX: "12" gives 12, while "12a" and an empty text give
// -1.
int StorePage::priceShown(int tag) const {
    for (const auto& label : priceLabels_) {
        if (label->getTag() != tag) continue;
        const std::string& text = label->getString();
        // strtol() sets errno on overflow but never clears it, so an old ERANGE would otherwise
        // reject a good price.
        errno = 0;
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || errno == ERANGE || value < 0 || value > INT_MAX) return -1;
        return int(value);
    }
    return -1;
}

bool StorePage::shopLeaving() const {
    for (const Node* n = getParent(); n; n = n->getParent())
        if (auto* popup = dynamic_cast<const PopupLayer*>(n)) return popup->isLeaving();
    return false;
}

void StorePage::menuCallback(Ref* sender) {
    if (!armed_ || shopLeaving()) return;
    // Disarmed before anything else, so a quick double tap buys once. Refused purchases also wait
    // out kRearmDelay.
    armed_ = false;
    scheduleOnce([this](float dt) { canPayCallback(dt); }, kRearmDelay, "canPayCallback");
    auto* item = dynamic_cast<Node*>(sender);
    const ContentTables::ShopPack* pack = item ? packAt(item->getTag() - tagBase_) : nullptr;
    const int price = item ? priceShown(item->getTag()) : -1;
    // The order matters: buy() runs only with a known pack and a readable price. If it returns
    // false, the warning sounds and the top bar is not refreshed.
    if (!pack || price < 0 || !buy(*pack, price)) {
        PopupLayer::playWarningSound();
        return;
    }
    PopupLayer::playButtonSound();
    TopInformation::updataData();
}

void StorePage::canPayCallback(float) {
    armed_ = true;
}

void StorePage::onEnter() {
    Layer::onEnter();
    // A page taken off the stage can lose its pending timer, for instance when the multiplexer
    // switches pages, and would then stay disarmed for good. The timer is started again here
    // unless it is still pending.
    if (!armed_ && !isScheduled("canPayCallback"))
        scheduleOnce([this](float dt) { canPayCallback(dt); }, kRearmDelay, "canPayCallback");
}
