/*
 * Converts points of a 640 by 1385 design to the current visible area, and builds sprites, buttons
 * and labels at given points. The builders use positions exactly as passed, so converting them is
 * the caller's step. Each conversion asks the Director again, so a changed view size counts from
 * the next call. The builders attach to a parent if there is one; without it, the returned
 * reference is what keeps the node alive.
 */
#include "ui/Utils.h"

#include <memory>

#include "engine/core/Director.h"

using namespace engine;

namespace {
constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 1385;
constexpr float kTallScreenRatio = 2.0f;  // height / width above which top items move down
constexpr float kTallScreenShift = 50;
constexpr float kKitchenWarePressedScale = 1.3f;

std::unique_ptr<Utils> gUtils;

struct VisibleArea {
    float left, bottom, right, top, centerX;
};

// right and top are coordinates, not sizes: an origin y of 50 with a height of 1000 gives a top of
// 1050.
VisibleArea visibleArea() {
    Director* d = Director::getInstance();
    Vec2 o = d->getVisibleOrigin();
    Size s = d->getVisibleSize();
    return {o.x, o.y, o.x + s.width, o.y + s.height, o.x + s.width / 2};
}

// The frame centred on `image` (a caption or icon over a shared background).
void addOverlay(Sprite* image, const std::string& overlay) {
    auto over = Sprite::createWithSpriteFrameName(overlay);
    Size s = image->getContentSize();
    over->setPosition(s.width / 2, s.height / 2);
    image->addChild(over);
}

void attach(Node* node, Node* parent, int zOrder) {
    if (parent) parent->addChild(node, zOrder);
}
}  // namespace

const Color3B Utils::kPressedTint(125, 125, 125);

Utils* Utils::getInstance() {
    if (!gUtils) gUtils.reset(new Utils());
    return gUtils.get();
}

// Pointers obtained from getInstance() earlier dangle after this; the next call there makes a new
// object.
void Utils::reset() { gUtils.reset(); }

// Both axes use the vertical scale, and x is measured from the centre, so layouts keep their
// proportions on any width. For a visible area of 600 by 1108 at the origin the scale is 0.8, and
// (420, 500) becomes (300 + 100 * 0.8, 400) = (380, 400).
Vec2 Utils::setAbsolutePos(float x, float y) const {
    VisibleArea v = visibleArea();
    return {v.centerX + (x - kDesignWidth / 2) / kDesignHeight * v.top, y / kDesignHeight * v.top};
}

// Each axis is stretched on its own, so x follows the screen width: in a 600 by 1108 area at the
// origin, (420, 500) becomes (393.75, 400).
Vec2 Utils::setRelativePos(float x, float y) const {
    VisibleArea v = visibleArea();
    return {x / kDesignWidth * v.right, y / kDesignHeight * v.top};
}

// The distance to the right edge is kept unscaled: a design x of 600 stays 40 units from that edge
// on any width, while y still scales.
Vec2 Utils::setAbsoluteRightPos(float x, float y) const {
    VisibleArea v = visibleArea();
    return {v.right - (kDesignWidth - x), y / kDesignHeight * v.top};
}

Vec2 Utils::setAbsoluteLeftPos(float x, float y) const {
    VisibleArea v = visibleArea();
    return {x, y / kDesignHeight * v.top};
}

float Utils::getAspectRatioCount() const {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return 0;
    Size frame = view->getFrameSize();
    // Guards the division below; an unknown frame size counts as a screen of normal height.
    if (frame.width <= 0) return 0;
    // The ratio must exceed 2: a frame of 1080 by 2160 gives 0, one of 1125 by 2436 gives 50.
    return frame.height / frame.width > kTallScreenRatio ? kTallScreenShift : 0;
}

// Centres the pair as one block, from bounding boxes so that scaling counts, and assumes centred
// anchors. Widths 100 and 60 with a gap of 20 around 320 put a at 280 and b at 380, so the block
// spans 230 to 410.
void Utils::twoCenter(Node* a, Node* b, float centerX, float gap) const {
    float wa = a->getBoundingBox().size.width;
    float wb = b->getBoundingBox().size.width;
    float half = (wa + wb + gap) / 2;
    float ax = centerX - half + wa / 2;
    a->setPositionX(ax);
    b->setPositionX(ax + wa / 2 + gap + wb / 2);
}

RefPtr<Sprite> Utils::addSprite(const std::string& file, const Vec2& pos, Node* parent, int zOrder,
                                float scale) const {
    auto s = Sprite::create(file);
    s->setPosition(pos);
    s->setScale(scale);
    attach(s, parent, zOrder);
    return s;
}

RefPtr<Sprite> Utils::addSpriteFrame(const std::string& frame, const Vec2& pos, Node* parent, int zOrder,
                                     float scale) const {
    auto s = Sprite::createWithSpriteFrameName(frame);
    s->setPosition(pos);
    s->setScale(scale);
    attach(s, parent, zOrder);
    return s;
}

RefPtr<Menu> Utils::addMenuFrame(const std::string& normal, const std::string& pressed, const std::string& overlay,
                                 const MenuCallback& callback, int tag, const Vec2& pos, Node* parent, int zOrder,
                                 float scale, const Vec2& anchor) const {
    auto normalImage = Sprite::createWithSpriteFrameName(normal);
    RefPtr<Sprite> pressedImage;
    if (pressed.empty()) {
        pressedImage = Sprite::createWithSpriteFrameName(normal);
        pressedImage->setColor(kPressedTint);
    } else {
        pressedImage = Sprite::createWithSpriteFrameName(pressed);
    }
    if (!overlay.empty()) {
        // Each image gets a caption sprite of its own, since a node can have only one parent.
        addOverlay(normalImage, overlay);
        addOverlay(pressedImage, overlay);
        // The grey of a tinted press reaches the caption too.
        pressedImage->setCascadeColorEnabled(true);
    }
    auto item = MenuItemSprite::create(normalImage, pressedImage, callback);
    // The menu itself gets no tag here, unlike in addSpriteMenu and addKitchenWareMenu, so the tag
    // has to be looked for on the item.
    item->setTag(tag);
    item->setScale(scale);
    item->setAnchorPoint(anchor);
    auto menu = Menu::createWithItem(item);
    menu->setPosition(pos);
    attach(menu, parent, zOrder);
    return menu;
}

RefPtr<Menu> Utils::addSpriteMenu(Node* normal, Node* pressed, const MenuCallback& callback, int tag,
                                  const Vec2& pos, Node* parent, int zOrder, float scale, uint8_t opacity,
                                  const Vec2& anchor) const {
    auto item = MenuItemSprite::create(normal, pressed, callback);
    item->setTag(tag);
    item->setScale(scale);
    // Without cascading, the opacity would stop at the item and not reach the two nodes it shows.
    // PopupLayer::addTapAnywhere relies on this path with an opacity of 0.
    item->setCascadeOpacityEnabled(true);
    item->setOpacity(opacity);
    item->setAnchorPoint(anchor);
    auto menu = Menu::createWithItem(item);
    menu->setPosition(pos);
    menu->setTag(tag);
    menu->setCascadeOpacityEnabled(true);
    attach(menu, parent, zOrder);
    return menu;
}

RefPtr<Menu> Utils::addKitchenWareMenu(const std::string& frame, const MenuCallback& callback, int tag,
                                       const Vec2& pos, Node* parent, int zOrder) const {
    auto normalImage = Sprite::createWithSpriteFrameName(frame);
    // A second sprite of the same frame is needed because the enlargement belongs to the pressed
    // state alone: an image 100 wide shows at 130 while held.
    auto pressedImage = Sprite::createWithSpriteFrameName(frame);
    pressedImage->setScale(kKitchenWarePressedScale);
    auto item = MenuItemSprite::create(normalImage, pressedImage, callback);
    item->setTag(tag);
    auto menu = Menu::createWithItem(item);
    menu->setPosition(pos);
    menu->setTag(tag);
    attach(menu, parent, zOrder);
    return menu;
}

RefPtr<Label> Utils::addLabel(const std::string& text, const std::string& fontFile, float size, Node* parent,
                              const Vec2& pos, int zOrder, const Color3B& color) const {
    auto label = fontFile.empty() ? Label::createWithSystemFont(text, "", size) : Label::createWithTTF(text, fontFile, size);
    label->setColor(color);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    label->setPosition(pos);
    attach(label, parent, zOrder);
    return label;
}

RefPtr<Label> Utils::addBMFont(const std::string& fntFile, const std::string& text, const Vec2& pos, Node* parent,
                               int zOrder, TextHAlignment hAlign) const {
    // No size or colour is passed, unlike in addLabel, because a bitmap font brings both in its
    // glyph images.
    auto label = Label::createWithBMFont(fntFile, text, hAlign);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    label->setPosition(pos);
    attach(label, parent, zOrder);
    return label;
}
