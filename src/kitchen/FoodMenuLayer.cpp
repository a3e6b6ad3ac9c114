/*
 * Builds the recipe menu pop-up: its frame, a row of three tab buttons and one table view per tab,
 * of which a multiplex layer shows one at a time. After create, the caller must call
 * mulitplexSkin, which builds the tabs and only then starts the entry. Button i, view i and
 * multiplex page i all stand for the same tab, and currentTab says which is open. Taps on a tab go
 * through toggleCallback to changerMulitp, the close button through menuCallback to close.
 */
#include "kitchen/FoodMenuLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/GameData.h"
#include "core/ReadJson.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "kitchen/FoodMenuTableView.h"
#include "ui/ActionUtil.h"
#include "ui/ImageControl.h"
#include "ui/LabelTool.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {

constexpr int kImageSet = 34;  // "food_menu"
const char* const kTitleFont = "fonts/BRLNSDB.TTF";

const Vec2 kHeaderPos(309, 1092);
const Vec2 kTitlePos(320, 1096);
const Vec2 kBgPos(320, 606);
const Vec2 kWhiteBgPos(320, 608);
const Vec2 kFramePos(320, 608);
const Vec2 kClosePos(604, 990);
const Vec2 kTabRowCentre(320, 1008);
const Color3B kTabColour(97, 67, 38);
constexpr float kCaptionRoom = 0.9f;  // of the tab's width
const Color3B kTabSelectedColour(142, 77, 15);

Vec2 pos(const Vec2& design) { return Utils::getInstance()->setAbsolutePos(design); }
std::string text(const std::string& key) {
    // A missing key becomes an empty string, since std::string cannot be built from null.
    const char* s = ReadJson::getInstance()->getStringByKey(key.c_str());
    return s ? s : "";
}
}  // namespace

// the entry starts once the tabs are built
FoodMenuLayer::FoodMenuLayer() : PopupLayer(PopupStyle().id(FoodMenuLayer::kTag).atlas({kImageSet}).skinLater()) {}

RefPtr<FoodMenuLayer> FoodMenuLayer::create() {
    return make<FoodMenuLayer>();
}

bool FoodMenuLayer::init() {
    // A failed base init is passed on before any skin is built.
    if (!PopupLayer::init()) return false;
    initSkin();
    return true;
}

void FoodMenuLayer::topSkin() {
    Utils* u = Utils::getInstance();
    Layer* topLayer = getTopLayer();
    u->addSpriteFrame("caidan_taitou.png", pos(kHeaderPos), topLayer, 0);
    u->addSpriteFrame(formatText("sushi_menu_%d.png", GameData::getInstance()->language), pos(kTitlePos), topLayer, 1);
}

void FoodMenuLayer::bottomSkin() {
    Utils* u = Utils::getInstance();
    Layer* bottomLayer = getBottomLayer();
    u->addSpriteFrame("baike_bg.png", pos(kBgPos), bottomLayer, 0);
    u->addSpriteFrame("baike_white_bg.png", pos(kWhiteBgPos), bottomLayer, 5);
    u->addSpriteFrame("baike_touming.png", pos(kFramePos), bottomLayer, 10);
    closeMenu = u->addMenuFrame(
        "close_btn.png", "", "", [this](Ref* s) { menuCallback(s); }, kCloseTag, PopupLayer::closeButtonPos(kClosePos),
        bottomLayer, 11);
}

RefPtr<MenuItemToggle> FoodMenuLayer::makeToggle(int tab) {
    const std::string caption = text(formatText("cdfy_item_%d", tab));
    // Language 0 uses the title font; the others pass an empty font name to the label helper.
    const std::string font = GameData::getInstance()->language == 0 ? kTitleFont : "";
    auto makeItem = [&](const char* frame, const Color3B& colour) {
        auto normal = Sprite::createWithSpriteFrameName(frame);
        // Two separate sprites, because each is a node with one parent and carries its own caption
        // label.
        auto pressed = Sprite::createWithSpriteFrameName(frame);
        for (Sprite* s : {normal.get(), pressed.get()}) {
            Size sz = s->getContentSize();
            auto label = LabelTool::mLabel(caption, font, 30, Vec2(sz.width / 2, sz.height / 2), colour);
            // A long caption shrinks to fit its tab.
            float room = sz.width * kCaptionRoom, w = label->getContentSize().width;
            // Captions are only ever shrunk: on a tab 200 wide the room is 180, so a caption 240
            // wide is scaled to 0.75, and one 150 wide keeps its size.
            if (w > room) label->setScale(room / w);
            s->addChild(label, 1);
        }
        return MenuItemSprite::create(normal, pressed, nullptr);
    };
    auto off = makeItem("baike_normal.png", kTabColour);
    auto on = makeItem("baike_select.png", kTabSelectedColour);
    // The order matters: index 0 is the plain look and index 1 the selected one, as changerMulitp
    // sets them.
    auto toggle = MenuItemToggle::createWithCallback([this](Ref* s) { toggleCallback(s); }, {off.get(), on.get()});
    // toggleCallback reads the tab number back from this tag.
    toggle->setTag(tab);
    return toggle;
}

void FoodMenuLayer::mulitplexSkin(int tab, int focusDishId) {
    // An out-of-range tab opens the nearest one: -1 gives 0 and 7 gives 2.
    tab = std::clamp(tab, 0, kTabCount - 1);
    std::vector<Layer*> layers;
    for (int t = 0; t < kTabCount; ++t) {
        auto view = FoodMenuTableView::create();
        // Only the view being opened gets the focus dish; 0 tells the others to open nothing by
        // themselves.
        view->initSkin(t, t == tab ? focusDishId : 0);
        tabViews.push_back(view);
        layers.push_back(view.get());
    }
    multiplex = LayerMultiplex::create(layers);
    getBottomLayer()->addChild(multiplex, 9);

    // The tab buttons stand in a row without gaps, centred on the row's centre.
    auto menu = Menu::create();
    float width = 0;
    for (int t = 0; t < kTabCount; ++t) {
        auto toggle = makeToggle(t);
        toggles.push_back(toggle);
        menu->addChild(toggle);
        width += toggle->getContentSize().width;
    }
    // Starts at the left end, half the total width from the centre. With three tabs 150 wide, x
    // runs from -225 and the buttons are centred at -150, 0 and 150.
    float x = -width / 2;
    for (auto& t : toggles) {
        float w = t->getContentSize().width;
        t->setPosition(x + w / 2, 0);
        x += w;
    }
    menu->setPosition(pos(kTabRowCentre));
    PopupLayer::fitTabsLeftOfClose(menu.get(), width, PopupLayer::closeButtonPos(kClosePos));
    getBottomLayer()->addChild(menu, 10);

    toggles[tab]->setSelectedIndex(1);
    // Set before changerMulitp so that it sees no change of tab and plays no click on opening. For
    // the same reason the page has to be switched here explicitly.
    currentTab = tab;
    multiplex->switchTo(tab);
    changerMulitp(tab);
    beginEntry();
}

void FoodMenuLayer::changerMulitp(int tab) {
    // Sets every button, not just the two that change, so tapping the tab already open leaves it
    // selected whatever the tap did to its toggle.
    for (int t = 0; t < int(toggles.size()); ++t) toggles[t]->setSelectedIndex(t == tab ? 1 : 0);
    // Page switch and sound belong to a real change of tab; a repeated tap does neither.
    if (tab != currentTab) {
        currentTab = tab;
        multiplex->switchTo(tab);
        playButtonSound();
    }
}

void FoodMenuLayer::toggleCallback(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    // Once the pop-up is leaving, taps no longer change the tab that outAction fades.
    if (!node || isLeaving()) return;
    changerMulitp(std::clamp(node->getTag(), 0, kTabCount - 1));
}

FoodMenuTableView* FoodMenuLayer::getTabView(int tab) const {
    // Gives null for a bad index and also before mulitplexSkin has built the views.
    return tab >= 0 && tab < int(tabViews.size()) ? tabViews[tab].get() : nullptr;
}

MenuItemToggle* FoodMenuLayer::getToggle(int tab) const {
    return tab >= 0 && tab < int(toggles.size()) ? toggles[tab].get() : nullptr;
}

void FoodMenuLayer::inAction() {
    PopupLayer::inAction();
    if (!tabViews.empty()) tabViews[0]->fadeCells(true);
}

void FoodMenuLayer::outAction() {
    PopupLayer::outAction();
    // Only the open tab needs fading; currentTab is -1 until the tabs exist, and then there is no
    // view to fade.
    if (FoodMenuTableView* v = getTabView(currentTab)) v->fadeCells(false);
}

void FoodMenuLayer::menuCallback(Ref*) {
    if (isLeaving()) return;
    playButtonSound();
    // Together with the isLeaving test this keeps a second tap from closing the menu twice.
    closeMenu->setEnabled(false);
    close();
}

void FoodMenuLayer::closed() {
    // Dishes may have been learned while the menu was open, so the flag is worked out again from
    // the lists' present states.
    GameData::getInstance()->redRecipeMenu = FoodMenuTableView::foodMenuRedPoint();
}
