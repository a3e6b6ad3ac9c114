#pragma once
// A layer-like node that holds menu items and routes touches to them.
//
// The menu listens with scene-graph priority, so a menu drawn above another
// (in a pop-up, say) is asked first. It claims and swallows a touch that
// begins on an enabled, visible item (hit-tested in the item's world
// bounding box, with the menu and all its ancestors visible and the point
// inside every enclosing scroll view's view rectangle). While the touch
// stays on the item the item is selected (highlighted); moving off unselects
// it, moving onto another item selects that one, and releasing on an item
// activates it. A disabled menu claims nothing.
//
// Inside a scroll view, a touch that started on an item and then moves
// further than the scroll view's tap threshold is handed to the scroll view,
// which scrolls with it; the item is unselected and not activated. So taps
// on buttons and drags that start on them both work in a scrolling list.
//
// A call-back may remove the item, its menu or anything else: the menu and
// the item are kept alive until it returns.
//
// Like a layer, a menu is as large as the window and is positioned by its
// bottom-left corner; it starts at the window's centre, so items at (0, 0)
// sit in the middle until the menu is moved.

#include <initializer_list>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class ScrollView;

class Menu : public Layer {
public:
    static constexpr float kDefaultPadding = 5;

    static RefPtr<Menu> create();
    static RefPtr<Menu> create(std::initializer_list<MenuItem*> items);
    static RefPtr<Menu> createWithItem(MenuItem* item);
    static RefPtr<Menu> createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Lines the items up through the menu's origin, centred, in child order
    // (vertically: first item on top), `padding` apart.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    // The item under the current touch, if any.
    MenuItem* getSelectedItem() const { return selected_.get(); }
    EventListenerTouchOneByOne* getTouchListener() const { return listener_.get(); }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;
    const char* getDescription() const override { return "Menu"; }

private:
    // The topmost enabled, visible item under the touch.
    MenuItem* itemForTouch(const Vec2& worldPoint) const;
    bool canReceiveTouches() const;
    void select(MenuItem* item);
    void resetTracking();

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> selected_;
    RefPtr<ScrollView> handedTo_;
    bool enabled_ = true;
    bool tracking_ = false;
    int trackedTouch_ = -1;
};

}  // namespace engine
