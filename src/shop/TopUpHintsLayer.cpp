/*
 * Fills a pop-up that sits on top of another pop-up and acts on its one or two buttons. The kind
 * fixed by initSkin decides the picture, the heading and whether a shop button exists. Taps reach
 * menuCallback, which either closes the hint or hands over to enterShop. That method opens the
 * shop first and, only when this worked, uses carrier to find and remove the whole pop-up branch
 * the hint hangs in.
 */
#include "shop/TopUpHintsLayer.h"

#include "core/GameData.h"
#include "core/ReadJson.h"
#include "engine/core/Director.h"
#include "map/LevelScene.h"
#include "shop/StoreLayer.h"
#include "ui/LabelTool.h"
#include "ui/TextFormat.h"
#include "ui/Utils.h"

using namespace engine;

namespace {
constexpr int kHintsSet = 46;
const char* const kTitleFont = "fonts/BRLNSDB.TTF";

const Vec2 kBoxPos(320, 710);
const Vec2 kPicturePos(178, 640);
const Vec2 kHeadingPos(320, 827);
const Vec2 kLinePos(320, 766);
const Vec2 kNoThanksPos(406, 688);
const Vec2 kEnterShopPos(406, 602);
constexpr float kHeadingSize = 35, kLineSize = 30;
const Color3B kHeadingColour(217, 50, 31);
const Color3B kLineColour(142, 77, 15);
constexpr float kTextRoom = 0.9f;  // of the box's width
constexpr int kBoxZ = 0, kPictureZ = 1, kTextZ = 1, kButtonZ = 2;

PopupStyle hintStyle() {
    PopupStyle style;
    style.atlasSets = {kHintsSet};
    style.entry = PopupEntry::kPop;
    return style;
}

// A key without text gives an empty string, because building a std::string from a null pointer is
// undefined.
std::string localText(const std::string& key) {
    const char* s = ReadJson::getInstance()->getStringByKey(key.c_str());
    return s ? s : "";
}

Vec2 pos(const Vec2& design) {
    return Utils::getInstance()->setAbsolutePos(design);
}
}  // namespace

TopUpHintsLayer::TopUpHintsLayer() : PopupLayer(hintStyle()) {}

RefPtr<TopUpHintsLayer> TopUpHintsLayer::create() {
    RefPtr<TopUpHintsLayer> hint(new TopUpHintsLayer());
    if (!hint->init()) return nullptr;
    return hint;
}

void TopUpHintsLayer::initSkin(int kind) {
    // kind_ starts at -1, so a value of 0 or more means the content exists; a second pass would
    // stack another box and more buttons on it.
    if (kind_ >= 0) return;
    // A kind outside 0 to 2 falls back to cash, for example 7 becomes 0, so kind_ stays in range
    // for the heading key and the button choice.
    kind_ = kind < kCashKind || kind > kEnergyKind ? kCashKind : kind;
    GameData* g = GameData::getInstance();
    Utils* u = Utils::getInstance();
    Node* content = getTopLayer();
    auto box = u->addSpriteFrame("TopUpHintsBox.png", pos(kBoxPos), content, kBoxZ);
    u->addSpriteFrame(kind_ == kEnergyKind ? "hintsImg_power.png" : "hintsImg.png", pos(kPicturePos), content,
                      kPictureZ);

    const std::string font = g->language == 0 ? kTitleFont : "";
    // Text wider than 90% of the box is shrunk to fit and never enlarged: in a box 500 wide the
    // room is 450, and a label 600 wide is scaled to 0.75.
    const float room = kTextRoom * box->getContentSize().width;
    auto addText = [&](const std::string& key, float size, const Vec2& at, const Color3B& colour) {
        auto label = LabelTool::mLabel(localText(key), font, size, pos(at), colour);
        const float w = label->getContentSize().width;
        if (w > room && w > 0) label->setScale(room / w);
        content->addChild(label, kTextZ);
    };
    addText(formatText("qtfy_hintsTop%d", kind_), kHeadingSize, kHeadingPos, kHeadingColour);
    addText("qtfy_hintsTop3", kLineSize, kLinePos, kLineColour);

    auto onTap = [this](Ref* s) { menuCallback(s); };
    u->addMenuFrame("hintsNoBtn.png", "", formatText("no_thanks_%d.png", g->language), onTap, kNoThanksTag,
                    pos(kNoThanksPos), content, kButtonZ);
    if (kind_ != kCashKind)
        u->addMenuFrame("hintsYesBtn.png", "", formatText("enter_shop_%d.png", g->language), onTap, kEnterShopTag,
                        pos(kEnterShopPos), content, kButtonZ);
}

void TopUpHintsLayer::menuCallback(Ref* sender) {
    // A tap that arrives while the layer is already going away must not close it or open the shop
    // a second time.
    if (isLeaving()) return;
    playButtonSound();
    auto* item = dynamic_cast<Node*>(sender);
    if (item && item->getTag() == kEnterShopTag && kind_ != kCashKind) {
        enterShop();
        return;
    }
    close();
}

// Climbs from the hint to the ancestor that is a direct child of the map: for map > panel > hint
// it returns the panel. Without a map in the running scene, or when the hint hangs elsewhere, it
// returns the hint itself.
Node* TopUpHintsLayer::carrier() {
    Scene* running = Director::getInstance()->getRunningScene();
    Node* map = running ? running->getChildByTag(LevelScene::kTag) : nullptr;
    if (!map) return this;
    Node* n = this;
    while (n->getParent() && n->getParent() != map) n = n->getParent();
    // The climb stops either just below the map or at a root without a parent; this test tells the
    // two apart.
    return n->getParent() == map ? n : this;
}

void TopUpHintsLayer::enterShop() {
    Scene* running = Director::getInstance()->getRunningScene();
    Node* map = running ? running->getChildByTag(LevelScene::kTag) : nullptr;
    // When the shop does not open, only the hint closes and the pop-up beneath it stays.
    if (!StoreLayer::openOn(map, kind_)) {
        close();
        return;
    }
    // Removing the carrier can drop the last reference to this layer while its own method is still
    // running, so one is held until the end.
    RefPtr<TopUpHintsLayer> keep(this);
    carrier()->removeFromParent();
    // If the carrier was an ancestor, the hint may still hang in the detached branch and is taken
    // out of it; if the carrier was the hint, it has no parent left.
    if (getParent()) removeFromParent();
}
