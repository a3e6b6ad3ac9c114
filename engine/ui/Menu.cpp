/*
 * Lays menu items out in a row or column and turns one touch at a time into highlighting and
 * activation. A successful began starts tracking a touch ID; moves then change the selection or
 * pass the touch to an enclosing scroll view, and ended or cancelled clears the state. selected_,
 * handedTo_ and trackedTouch_ carry that state between the calls. Disabling the menu, removing the
 * selected item or leaving the scene also drops the highlight.
 */
#include "engine/ui/Menu.h"

#include "engine/core/Director.h"
#include "engine/ui/ScrollView.h"

namespace engine {

RefPtr<Menu> Menu::create() { return createWithArray({}); }

RefPtr<Menu> Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

RefPtr<Menu> Menu::createWithItem(MenuItem* item) {
    return createWithArray(item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
}

RefPtr<Menu> Menu::createWithArray(const std::vector<MenuItem*>& items) {
    RefPtr<Menu> m(new Menu());
    m->initWithArray(items);
    return m;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    Layer::init();
    Size win = Director::getInstance()->getWinSize();
    setPosition(Vec2(win.width / 2, win.height / 2));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    int z = 0;
    // Null entries are skipped without using up a z value; rising z puts later items on top where
    // they overlap.
    for (MenuItem* item : items)
        if (item) addChild(item, z++);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    // A menu claims touches on its items only; the wheel scrolls what is below.
    listener_->setLetsScrollThrough(true);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
    return true;
}

void Menu::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled && tracking_ && selected_) selected_->unselected();
    // tracking_ stays set, so the touch remains claimed; with no selection its release activates
    // nothing, unless the menu is enabled again and a move selects an item.
    if (!enabled) selected_.reset();
}

// ---------------------------------------------------------------- layout

void Menu::alignItemsVerticallyWithPadding(float padding) {
    sortAllChildren();
    // Starting at -padding leaves one gap fewer than there are items. Two items 40 high with
    // padding 5 give 85, so y starts at 42.5 and they are placed at 22.5 and -22.5.
    float height = -padding;
    for (auto& c : children_) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2;
    for (auto& c : children_) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    sortAllChildren();
    float width = -padding;
    for (auto& c : children_) width += c->getContentSize().width * c->getScaleX() + padding;
    // Widths 40 and 60 with padding 5 total 105, so x starts at -52.5 and the items land at -32.5
    // and 22.5.
    float x = -width / 2;
    for (auto& c : children_) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

// ---------------------------------------------------------------- touches

bool Menu::canReceiveTouches() const {
    if (!enabled_) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Vec2& p) const {
    // Points outside the view of an enclosing scroll view are clipped away.
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* sv = dynamic_cast<ScrollView*>(n);
        if (sv && sv->isClippingToBounds() && !sv->isWorldPointInView(p)) return nullptr;
    }
    const_cast<Menu*>(this)->sortAllChildren();
    // Walking the sorted children in reverse meets the topmost first; hidden or disabled items are
    // passed over and do not block those beneath.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->getWorldBoundingBox().containsPoint(p)) return item;
    }
    return nullptr;
}

// An unchanged item returns early, so selected() and unselected() run once per change, not on each
// move.
void Menu::select(MenuItem* item) {
    if (selected_.get() == item) return;
    if (selected_) selected_->unselected();
    selected_ = item;
    if (item) item->selected();
}

void Menu::resetTracking() {
    tracking_ = false;
    trackedTouch_ = -1;
    handedTo_.reset();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while one is tracked.
    if (tracking_ || !canReceiveTouches()) return false;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    trackedTouch_ = touch->getID();
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event* event) {
    if (!tracking_ || touch->getID() != trackedTouch_) return;
    if (handedTo_) {
        RefPtr<ScrollView> sv = handedTo_;
        sv->onTouchMoved(touch, event);
        return;
    }
    ScrollView* sv = ScrollView::enclosingScrollView(this);
    if (sv && sv->canScroll() && sv->exceedsTapThreshold(touch->getStartLocation(), touch->getLocation())) {
        select(nullptr);
        RefPtr<ScrollView> keep(sv);
        // If the scroll view declines, control reaches the select() below, which highlights the
        // item under the touch again.
        if (sv->takeOverTouch(touch)) {
            handedTo_ = sv;
            return;
        }
    }
    select(canReceiveTouches() ? itemForTouch(touch->getLocation()) : nullptr);
}

void Menu::onTouchEnded(Touch* touch, Event* event) {
    if (!tracking_ || touch->getID() != trackedTouch_) return;
    RefPtr<Menu> keepMenu(this);
    if (handedTo_) {
        RefPtr<ScrollView> sv = handedTo_;
        // The local reference keeps the scroll view alive once handedTo_ lets go.
        resetTracking();
        sv->onTouchEnded(touch, event);
        return;
    }
    RefPtr<MenuItem> item = selected_;
    // State is emptied before the item's code runs, so a callback that removes the item or the
    // menu finds no selection to unselect a second time.
    selected_.reset();
    resetTracking();
    if (!item) return;
    item->unselected();
    // The item must still be ours, shown and enabled, and the touch still on it.
    if (item->getParent() == this && canReceiveTouches() && itemForTouch(touch->getLocation()) == item.get())
        item->activate();
}

void Menu::onTouchCancelled(Touch* touch, Event* event) {
    if (!tracking_ || touch->getID() != trackedTouch_) return;
    RefPtr<Menu> keepMenu(this);
    RefPtr<ScrollView> sv = handedTo_;
    select(nullptr);
    resetTracking();
    if (sv) sv->onTouchCancelled(touch, event);
}

// Tracking continues after the selected item goes, so the same touch can still select another.
void Menu::removeChild(Node* child, bool cleanup) {
    if (child && child == selected_.get()) {
        selected_->unselected();
        selected_.reset();
    }
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    if (selected_) {
        selected_->unselected();
        selected_.reset();
    }
    // A touch that is still down can no longer fire anything here.
    if (handedTo_) handedTo_->cancelTouchTracking();
    // From here on moves and the release are ignored, so the scroll view, which received them
    // through this menu, has to be cancelled first.
    resetTracking();
    Layer::onExit();
}

}  // namespace engine
