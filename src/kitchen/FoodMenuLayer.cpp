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
#include "ui/Utils.h"
#include "ui/TextFormat.h"

using namespace engine;

namespace {

constexpr int kImageSet = 34;  // "food_menu"
constexpr float kTopSlide = 0.0467f;  // of the visible height
constexpr float kBottomSlide = 0.0519f;
const char* const kTitleFont = "fonts/BRLNSDB.TTF";
const char* const kButtonSound = "sound/buttondown.mp3";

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
    const char* s = ReadJson::getInstance()->getStringByKey(key.c_str());
    return s ? s : "";
}

}  // namespace

RefPtr<FoodMenuLayer> FoodMenuLayer::create() {
    RefPtr<FoodMenuLayer> l(new FoodMenuLayer());
    if (!l->init()) return nullptr;
    return l;
}

bool FoodMenuLayer::init() {
    if (!Layer::init()) return false;
    ImageControl::initImageResourse(kImageSet);
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    GameData::getInstance()->topLayerId = kTag;

    shade = LayerColor::create(Color4B(0, 0, 0, 153));
    addChild(shade, 0);
    topSkin();
    bottomSkin();
    return true;
}

void FoodMenuLayer::topSkin() {
    Utils* u = Utils::getInstance();
    topLayer = Layer::create();
    topLayer->setCascadeOpacityEnabled(true);
    addChild(topLayer, 1);
    u->addSpriteFrame("caidan_taitou.png", pos(kHeaderPos), topLayer, 0);
    u->addSpriteFrame(formatText("sushi_menu_%d.png", GameData::getInstance()->language), pos(kTitlePos), topLayer, 1);
}

void FoodMenuLayer::bottomSkin() {
    Utils* u = Utils::getInstance();
    bottomLayer = Layer::create();
    bottomLayer->setCascadeOpacityEnabled(true);
    addChild(bottomLayer, 2);
    u->addSpriteFrame("baike_bg.png", pos(kBgPos), bottomLayer, 0);
    u->addSpriteFrame("baike_white_bg.png", pos(kWhiteBgPos), bottomLayer, 5);
    u->addSpriteFrame("baike_touming.png", pos(kFramePos), bottomLayer, 10);
    closeMenu = u->addMenuFrame("close_btn.png", "", "", [this](Ref* s) { menuCallback(s); }, kCloseTag,
                                pos(kClosePos), bottomLayer, 11);
}

RefPtr<MenuItemToggle> FoodMenuLayer::makeToggle(int tab) {
    const std::string caption = text(formatText("cdfy_item_%d", tab));
    const std::string font = GameData::getInstance()->language == 0 ? kTitleFont : "";
    auto makeItem = [&](const char* frame, const Color3B& colour) {
        auto normal = Sprite::createWithSpriteFrameName(frame);
        auto pressed = Sprite::createWithSpriteFrameName(frame);
        for (Sprite* s : {normal.get(), pressed.get()}) {
            Size sz = s->getContentSize();
            auto label = LabelTool::mLabel(caption, font, 30, Vec2(sz.width / 2, sz.height / 2), colour);
            // A long caption shrinks to fit its tab.
            float room = sz.width * kCaptionRoom, w = label->getContentSize().width;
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

void FoodMenuLayer::mulitplexSkin(int tab, int focusDishId) {
    tab = std::clamp(tab, 0, kTabCount - 1);
    std::vector<Layer*> layers;
    for (int t = 0; t < kTabCount; ++t) {
        auto view = FoodMenuTableView::create();
        view->initSkin(t, t == tab ? focusDishId : 0);
        tabViews.push_back(view);
        layers.push_back(view.get());
    }
    multiplex = LayerMultiplex::create(layers);
    bottomLayer->addChild(multiplex, 9);

    // The tab buttons stand in a row without gaps, centred on the row's centre.
    auto menu = Menu::create();
    float width = 0;
    for (int t = 0; t < kTabCount; ++t) {
        auto toggle = makeToggle(t);
        toggles.push_back(toggle);
        menu->addChild(toggle);
        width += toggle->getContentSize().width;
    }
    float x = -width / 2;
    for (auto& t : toggles) {
        float w = t->getContentSize().width;
        t->setPosition(x + w / 2, 0);
        x += w;
    }
    menu->setPosition(pos(kTabRowCentre));
    bottomLayer->addChild(menu, 10);

    toggles[tab]->setSelectedIndex(1);
    currentTab = tab;
    multiplex->switchTo(tab);
    changerMulitp(tab);
    inAction();
}

void FoodMenuLayer::changerMulitp(int tab) {
    for (int t = 0; t < int(toggles.size()); ++t) toggles[t]->setSelectedIndex(t == tab ? 1 : 0);
    if (tab != currentTab) {
        currentTab = tab;
        multiplex->switchTo(tab);
        GameData::getInstance()->playMyEffect(kButtonSound, false);
    }
}

void FoodMenuLayer::toggleCallback(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    if (!node || closing) return;
    changerMulitp(std::clamp(node->getTag(), 0, kTabCount - 1));
}

FoodMenuTableView* FoodMenuLayer::getTabView(int tab) const {
    return tab >= 0 && tab < int(tabViews.size()) ? tabViews[tab].get() : nullptr;
}

MenuItemToggle* FoodMenuLayer::getToggle(int tab) const {
    return tab >= 0 && tab < int(toggles.size()) ? toggles[tab].get() : nullptr;
}

void FoodMenuLayer::inAction() {
    float h = Director::getInstance()->getVisibleSize().height;
    Vec2 top = topLayer->getPosition();
    topLayer->setPosition(top.x, top.y + kTopSlide * h);
    ActionUtil::inOrOutAction(topLayer, ActionUtil::iOutOrInTime, top, 3, true);
    Vec2 bottom = bottomLayer->getPosition();
    bottomLayer->setPosition(bottom.x, bottom.y - kBottomSlide * h);
    ActionUtil::inOrOutAction(bottomLayer, ActionUtil::iOutOrInTime, bottom, 1, true);
    if (!tabViews.empty()) tabViews[0]->fadeCells(true);
}

void FoodMenuLayer::outAction() {
    float h = Director::getInstance()->getVisibleSize().height;
    ActionUtil::inOrOutAction(shade, ActionUtil::iOutOrInTime, shade->getPosition(), 0, false);
    ActionUtil::inOrOutAction(topLayer, ActionUtil::iOutOrInTime, topLayer->getPosition() + Vec2(0, kTopSlide * h), 3,
                              false);
    ActionUtil::inOrOutAction(bottomLayer, ActionUtil::iOutOrInTime,
                              bottomLayer->getPosition() - Vec2(0, kBottomSlide * h), 1, false);
    if (FoodMenuTableView* v = getTabView(currentTab)) v->fadeCells(false);
    scheduleOnce([this](float dt) { delayRemove(dt); }, ActionUtil::iOutOrInTime, "delayRemove");
}

void FoodMenuLayer::menuCallback(Ref*) {
    if (closing) return;
    closing = true;
    GameData::getInstance()->playMyEffect(kButtonSound, false);
    closeMenu->setEnabled(false);
    outAction();
}

void FoodMenuLayer::delayRemove(float) {
    GameData* g = GameData::getInstance();
    g->topLayerId = kNoPopupId;
    g->redRecipeMenu = FoodMenuTableView::foodMenuRedPoint();
    removeFromParent();
}
