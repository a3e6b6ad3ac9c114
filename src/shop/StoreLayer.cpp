/*
 * Assembles the shop from a header, a box with a close button, a multiplexer of pages and a row of
 * tabs. The constructor settles the first page in shown_, bottomSkin() passes it to
 * initMulitplex(), and from then on toggleCallback() keeps shown_, the tabs and the multiplexer in
 * step. Page kinds start at kFirstPage while the multiplexer counts from 0, so each switch
 * subtracts kFirstPage. Closing goes through close(), and closed() then reopens the pop-up noted
 * in GameData.
 */
#include "shop/StoreLayer.h"

#include "core/GameData.h"
#include "core/ReadJson.h"
#include "shop/CoinLayr.h"
#include "shop/EnergyLayer.h"
#include "ui/LabelTool.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
constexpr int kStoreSet = 27;
const char* const kTitleFont = "fonts/BRLNSDB.TTF";

// Top part.
const Vec2 kHeaderPos(309, 1082);
const Vec2 kTitlePos(320, 1087);
// Bottom part.
const Vec2 kBoxPos(320, 626);
const Vec2 kWhiteBgPos(320, 630);
const Vec2 kClosePos(602, 956);
const Vec2 kTabRowCentre(314, 962);
constexpr int kBoxZ = 0, kTabZ = 4, kWhiteBgZ = 5, kPagesZ = 6, kCloseZ = 10;

constexpr float kTabTextSize = 30;
constexpr float kTabTextRoom = 0.9f;  // of the tab's width
const Color3B kTabColour(97, 67, 38);
const Color3B kTabSelectedColour(142, 77, 15);

PopupStyle storeStyle() {
    PopupStyle style;
    style.atlasSets = {kStoreSet};
    return style;
}

// Maps any number to a page that exists: 1 and 2 stay as they are, while 0 or 3 become 1. Later
// code can therefore use the result as an index without checking it.
int pageOrCoins(int kind) {
    return kind >= StoreLayer::kFirstPage && kind < StoreLayer::kFirstPage + StoreLayer::kPageCount
               ? kind
               : StoreLayer::kFirstPage;
}

Vec2 pos(const Vec2& design) {
    return Utils::getInstance()->setAbsolutePos(design);
}
}  // namespace

StoreLayer::StoreLayer(int kind) : PopupLayer(storeStyle()), shown_(pageOrCoins(kind)) {}

RefPtr<StoreLayer> StoreLayer::create(int kind) {
    RefPtr<StoreLayer> store(new StoreLayer(kind));
    // When init() fails, the only reference is dropped here and the half-built shop is freed.
    if (!store->init()) return nullptr;
    return store;
}

StoreLayer* StoreLayer::openOn(Node* parent, int kind) {
    // The tag lookup prevents a second shop on the same parent. Callers must expect null for this
    // case as well as for a missing parent or a failed create().
    if (!parent || parent->getChildByTag(kTag)) return nullptr;
    auto store = create(kind);
    if (!store) return nullptr;
    parent->addChild(store, kZOrder, kTag);
    return store.get();
}

void StoreLayer::topSkin() {
    Utils* u = Utils::getInstance();
    u->addSpriteFrame("baike_taitou.png", pos(kHeaderPos), getTopLayer(), 0);
    u->addSpriteFrame(formatText("recharge_%d.png", GameData::getInstance()->language), pos(kTitlePos), getTopLayer(),
                      1);
}

void StoreLayer::bottomSkin() {
    Utils* u = Utils::getInstance();
    u->addSpriteFrame("store_box.png", pos(kBoxPos), getBottomLayer(), kBoxZ);
    u->addSpriteFrame("store_white_bg.png", pos(kWhiteBgPos), getBottomLayer(), kWhiteBgZ);
    closeMenu_ = u->addMenuFrame(
        "close_btn.png", "", "", [this](Ref* s) { closeCallback(s); }, kCloseTag, PopupLayer::closeButtonPos(kClosePos),
        getBottomLayer(), kCloseZ);
    initMulitplex(shown_);
}

void StoreLayer::initMulitplex(int kind) {
    // A repeated call returns before kind is looked at, so it does not change the page; that is
    // the job of toggleCallback().
    if (multiplex_) return;  // built once
    shown_ = pageOrCoins(kind);
    // The order must follow the kinds, because getPage() and switchTo() index by kind -
    // kFirstPage: coins (1) at 0, energy (2) at 1.
    pages_ = {CoinLayr::create(), EnergyLayer::create()};
    std::vector<Layer*> layers;
    for (auto& page : pages_) {
        // Opacity passes down only through nodes that have cascading on, so it is set at each
        // level from the pages and tabs to their faces; one gap would leave the parts below it
        // opaque during a fade.
        page->setCascadeOpacityEnabled(true);
        layers.push_back(page.get());
    }
    multiplex_ = LayerMultiplex::create(layers);
    multiplex_->setCascadeOpacityEnabled(true);
    multiplex_->switchTo(shown_ - kFirstPage);
    getBottomLayer()->addChild(multiplex_, kPagesZ);

    // The tabs stand in a row without gaps, centred on the row's centre.
    auto menu = Menu::create();
    menu->setCascadeOpacityEnabled(true);
    float width = 0;
    for (int k = kFirstPage; k < kFirstPage + kPageCount; ++k) {
        auto tab = makeTab(k);
        // Index 1 is the selected face and 0 the normal one, in the order makeTab() hands them
        // over.
        tab->setSelectedIndex(k == shown_ ? 1 : 0);
        tabs_.push_back(tab);
        menu->addChild(tab);
        width += tab->getContentSize().width;
    }
    // Positions are relative to the menu, whose origin is the row's centre. Two tabs 200 wide give
    // a width of 400, a start at -200 and centres at -100 and 100.
    float x = -width / 2;
    for (auto& tab : tabs_) {
        const float w = tab->getContentSize().width;
        tab->setPosition(x + w / 2, 0);
        x += w;
    }
    menu->setPosition(pos(kTabRowCentre));
    getBottomLayer()->addChild(menu, kTabZ);
}

RefPtr<MenuItemToggle> StoreLayer::makeTab(int kind) {
    // The caption can be null, for which the label below gets an empty text.
    const char* caption = ReadJson::getInstance()->getStringByKey(formatText("czfy_item_%d", kind).c_str());
    const std::string font = GameData::getInstance()->language == 0 ? kTitleFont : "";
    auto makeState = [&](const char* frame, const Color3B& colour) {
        // Builds a new sprite on each call, since a node can have only one parent and each menu
        // item needs separate normal and pressed images.
        auto face = [&] {
            auto s = Sprite::createWithSpriteFrameName(frame);
            s->setCascadeOpacityEnabled(true);
            const Size sz = s->getContentSize();
            auto label = LabelTool::mLabel(caption ? caption : "", font, kTabTextSize,
                                           Vec2(sz.width / 2, sz.height / 2), colour);
            const float room = sz.width * kTabTextRoom, w = label->getContentSize().width;
            // Shrinks a caption that is too wide and leaves the others alone. A tab 200 wide has
            // room for 180, so a caption of 240 is scaled to 0.75.
            if (w > room && w > 0) label->setScale(room / w);
            s->addChild(label, 1);
            return s;
        };
        auto item = MenuItemSprite::create(face(), face(), nullptr);
        item->setCascadeOpacityEnabled(true);
        return item;
    };
    auto off = makeState("store_item_normal.png", kTabColour);
    auto on = makeState("store_item_select.png", kTabSelectedColour);
    auto tab = MenuItemToggle::createWithCallback([this](Ref* s) { toggleCallback(s); }, {off.get(), on.get()});
    // The tag carries the page kind; toggleCallback() and getTab() depend on it.
    tab->setTag(kind);
    tab->setCascadeOpacityEnabled(true);
    return tab;
}

void StoreLayer::toggleCallback(Ref* sender) {
    playButtonSound();
    auto* tapped = dynamic_cast<Node*>(sender);
    const int kind = tapped ? pageOrCoins(tapped->getTag()) : shown_;
    // A toggle flips itself when tapped, so tapping the tab already shown would deselect it.
    // Setting every tab before the early return below puts that right.
    for (auto& tab : tabs_) tab->setSelectedIndex(tab->getTag() == kind ? 1 : 0);
    if (kind == shown_) return;
    shown_ = kind;
    multiplex_->switchTo(kind - kFirstPage);
}

void StoreLayer::closeCallback(Ref*) {
    // Further taps while the shop is already leaving must not start the closing again.
    if (isLeaving()) return;
    playButtonSound();
    close();
}

void StoreLayer::closed() {
    // The parent is needed both to look for the pop-up and to reopen it, so nothing happens once
    // the shop is detached.
    Node* parent = getParent();
    const int id = GameData::getInstance()->topLayerId;
    // A pop-up that is still there (or was brought back already) is not doubled.
    if (parent && !parent->getChildByTag(id)) reopen(id, parent);
}

StorePage* StoreLayer::getPage(int kind) const {
    const int i = kind - kFirstPage;
    // Gives null for an unknown kind and also before initMulitplex() has filled the pages.
    return i >= 0 && i < int(pages_.size()) ? pages_[size_t(i)].get() : nullptr;
}

MenuItemToggle* StoreLayer::getTab(int kind) const {
    for (const auto& tab : tabs_)
        if (tab->getTag() == kind) return tab.get();
    return nullptr;
}
