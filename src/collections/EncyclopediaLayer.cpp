/*
 * Builds a pop-up with a header, a close button and a row of tabs over a stack of card grids, of
 * which one is shown at a time. mulitplexSkin creates the grids and tabs in the same order, so one
 * index picks a tab, its grid and its layer in the multiplex. toggleCallback keeps currentTab, the
 * tab pictures and the visible grid in step. The grids and tabs must exist before inAction runs,
 * as it fades in the cards of the first grid.
 */
#include "collections/EncyclopediaLayer.h"

#include <algorithm>
#include <string>

#include "core/GameData.h"
#include "core/ReadJson.h"
#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "ui/LabelTool.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
// "baike" and the entry pictures of "baike_img_public".
constexpr int kAtlasSets[] = {41, 42};
const char* const kTitleFont = "fonts/BRLNSDB.TTF";

const Vec2 kHeaderPos(309, 1092);
const Vec2 kTitlePos(320, 1096);
const Vec2 kBgPos(320, 606);
const Vec2 kWhiteBgPos(320, 608);
const Vec2 kFramePos(320, 608);
const Vec2 kClosePos(604, 990);
const Vec2 kTabRowCentre(320, 1008);
const Color3B kTabColour(97, 67, 38);
const Color3B kTabSelectedColour(142, 77, 15);
constexpr float kTabTextSize = 30;
constexpr float kCaptionRoom = 0.9f;  // of the tab's width

// The style goes to the base constructor and names the pop-up's id and the atlas sets its pictures
// come from.
PopupStyle encyclopediaStyle() {
    PopupStyle s;
    s.popupId = EncyclopediaLayer::kPopupId;
    s.atlasSets.assign(std::begin(kAtlasSets), std::end(kAtlasSets));
    return s;
}

Vec2 at(const Vec2& design) {
    return Utils::getInstance()->setAbsolutePos(design);
}

std::string text(const std::string& key) {
    const char* s = ReadJson::getInstance()->getStringByKey(key.c_str());
    return s ? s : "";
}
}  // namespace

EncyclopediaLayer::EncyclopediaLayer() : PopupLayer(encyclopediaStyle()) {}

RefPtr<EncyclopediaLayer> EncyclopediaLayer::create() {
    RefPtr<EncyclopediaLayer> l(new EncyclopediaLayer());
    if (!l->init()) return nullptr;
    return l;
}

void EncyclopediaLayer::topSkin() {
    Utils* u = Utils::getInstance();
    u->addSpriteFrame("baike_taitou.png", at(kHeaderPos), getTopLayer(), 0);
    u->addSpriteFrame(formatText("encyclopedia_%d.png", GameData::getInstance()->language), at(kTitlePos),
                      getTopLayer(), 1);
}

// The z-orders sandwich the grids: the backgrounds are at 0 and 5, the multiplex at 9, and the
// frame at 10 lies over the cards. The tabs share 10 but are added later, so they draw above the
// frame, and the close button is on top at 11.
void EncyclopediaLayer::bottomSkin() {
    Utils* u = Utils::getInstance();
    Layer* bottom = getBottomLayer();
    u->addSpriteFrame("baike_bg.png", at(kBgPos), bottom, 0);
    u->addSpriteFrame("baike_white_bg.png", at(kWhiteBgPos), bottom, 5);
    u->addSpriteFrame("baike_touming.png", at(kFramePos), bottom, 10);
    closeMenu = u->addMenuFrame(
        "close_btn.png", "", "", [this](Ref* s) { menuCallback(s); }, kCloseTag, PopupLayer::closeButtonPos(kClosePos), bottom, 11);
    mulitplexSkin();
}

// The order of the two items matters: index 0 is the normal look and index 1 the selected one,
// which is what setSelectedIndex relies on elsewhere. The tag carries the tab's index to
// toggleCallback.
RefPtr<MenuItemToggle> EncyclopediaLayer::makeTab(int tab) {
    const std::string caption = text(formatText("bkfy_tag_%d", tab));
    const std::string font = GameData::getInstance()->language == 0 ? kTitleFont : "";
    auto makeItem = [&](const char* frame, const Color3B& colour) {
        auto normal = Sprite::createWithSpriteFrameName(frame);
        auto pressed = Sprite::createWithSpriteFrameName(frame);
        // The normal and the pressed picture each need their own label, because a node can have
        // only one parent.
        for (Sprite* s : {normal.get(), pressed.get()}) {
            const Size sz = s->getContentSize();
            auto label = LabelTool::mLabel(caption, font, kTabTextSize, Vec2(sz.width / 2, sz.height / 2), colour);
            // A long caption shrinks to fit its tab.
            const float room = sz.width * kCaptionRoom, w = label->getContentSize().width;
            // A tab 200 wide leaves 180 for text, so a caption 240 wide is scaled to 0.75. A
            // shorter one keeps its size.
            if (w > room) label->setScale(room / w);
            s->addChild(label, 1);
        }
        return MenuItemSprite::create(normal, pressed, nullptr);
    };
    auto off = makeItem("baike_normal.png", kTabColour);
    auto on = makeItem("baike_select.png", kTabSelectedColour);
    auto toggle = MenuItemToggle::createWithCallback([this](Ref* s) { toggleCallback(s); }, {off.get(), on.get()});
    toggle->setTag(tab);
    return toggle;
}

void EncyclopediaLayer::mulitplexSkin() {
    std::vector<Layer*> layers;
    for (int t = 0; t < kTabCount; ++t) {
        // Each grid is built up front, so switching tabs only changes which one is shown. The
        // grids vector holds the references, while the list for the multiplex has plain pointers.
        auto grid = EncyclopediaTableView::create();
        grid->initSkin(t);
        grids.push_back(grid);
        layers.push_back(grid.get());
    }
    multiplex = LayerMultiplex::create(layers);
    getBottomLayer()->addChild(multiplex, 9);
    multiplex->switchTo(0);

    // The tabs stand in a row without gaps, centred on the row's centre.
    auto menu = Menu::create();
    float width = 0;
    for (int t = 0; t < kTabCount; ++t) {
        auto tab = makeTab(t);
        tabs.push_back(tab);
        menu->addChild(tab);
        width += tab->getContentSize().width;
    }
    // Needs the total width, hence the second loop. Three tabs of 180 make 540, so x starts at
    // -270 and the centres fall at -180, 0 and 180 around the menu's own position.
    float x = -width / 2;
    for (auto& tab : tabs) {
        const float w = tab->getContentSize().width;
        tab->setPosition(x + w / 2, 0);
        x += w;
    }
    menu->setPosition(at(kTabRowCentre));
    PopupLayer::fitTabsLeftOfClose(menu.get(), width, PopupLayer::closeButtonPos(kClosePos));
    getBottomLayer()->addChild(menu, 10);
    // Marks the first tab by hand, to match the switch to layer 0 above and the initial
    // currentTab.
    tabs[0]->setSelectedIndex(1);
    currentTab = 0;
}

void EncyclopediaLayer::toggleCallback(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    if (!node || isLeaving()) return;
    // Keeps the index inside the tab and layer ranges whatever tag the sender carries.
    const int tab = std::clamp(node->getTag(), 0, kTabCount - 1);
    // The tapped tab stays selected, the others not (a toggle flips itself).
    for (int t = 0; t < kTabCount; ++t) tabs[t]->setSelectedIndex(t == tab ? 1 : 0);
    // A tap on the current tab only needed its picture set back, so there is no switch and no
    // sound.
    if (tab == currentTab) return;
    currentTab = tab;
    multiplex->switchTo(tab);
    playButtonSound();
}

// Null for an index out of range, and also before mulitplexSkin has filled the vector.
EncyclopediaTableView* EncyclopediaLayer::getGrid(int tab) const {
    return tab >= 0 && tab < int(grids.size()) ? grids[tab].get() : nullptr;
}

MenuItemToggle* EncyclopediaLayer::getTab(int tab) const {
    return tab >= 0 && tab < int(tabs.size()) ? tabs[tab].get() : nullptr;
}

void EncyclopediaLayer::inAction() {
    PopupLayer::inAction();
    // Grid 0 is the one on show when the pop-up opens. It is used without a check, so bottomSkin
    // must have run.
    grids[0]->fadeCards(true);
}

void EncyclopediaLayer::outAction() {
    PopupLayer::outAction();
    // Only the grid in view is faded, which may be a different one from the grid faded in at the
    // start.
    if (EncyclopediaTableView* grid = getGrid(currentTab)) grid->fadeCards(false);
}

void EncyclopediaLayer::menuCallback(Ref*) {
    if (isLeaving()) return;
    playButtonSound();
    // Disabled along with the isLeaving check above, so the button takes no more taps while the
    // pop-up moves out.
    closeMenu->setEnabled(false);
    close();
}
