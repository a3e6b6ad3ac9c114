#pragma once
// Menu items: the tappable entries of a Menu.
//
// MenuItem        the base: enabled flag, selected flag and a call-back that
//                 receives the item itself when it is activated.
// MenuItemSprite  shows one of three nodes (any nodes: sprites, layers,
//                 composites) for the normal, selected and disabled states;
//                 the item is as large as its normal node.
// MenuItemImage   a MenuItemSprite whose nodes are sprites made from image
//                 files or from sprite-frame names.
// MenuItemToggle  shows one of several sub-items; activating it moves to the
//                 next sub-item before the call-back runs.
//
// Items are anchored in the middle and pass their opacity and colour on to
// their images, so that fading or tinting an item fades or tints what it
// shows. State images are centred on the item (nodes that ignore their
// anchor, such as layers, are placed at the item's origin).

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

using MenuCallback = std::function<void(Ref*)>;

class MenuItem : public Node {
public:
    static RefPtr<MenuItem> create(const MenuCallback& callback = nullptr);
    bool initWithCallback(const MenuCallback& callback);

    // Runs the call-back with this item as sender (only when enabled).
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setCallback(const MenuCallback& callback) { callback_ = callback; }

    const char* getDescription() const override { return "MenuItem"; }

protected:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled = nullptr,
                                         const MenuCallback& callback = nullptr);
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, const MenuCallback& callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selectedImage_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    const char* getDescription() const override { return "MenuItemSprite"; }

protected:
    void replaceImage(RefPtr<Node>& slot, Node* image, int z);
    void placeImage(Node* image);
    void updateImagesVisibility();

    RefPtr<Node> normal_, selectedImage_, disabled_;
};

class MenuItemImage : public MenuItemSprite {
public:
    // Sprites from image files; an empty name means no image for that state.
    static RefPtr<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage = "",
                                        const MenuCallback& callback = nullptr);
    static RefPtr<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                        const MenuCallback& callback);
    // Sprites from sprite-frame names; an empty name means no image for that state.
    static RefPtr<MenuItemImage> createWithSpriteFrameNames(const std::string& normalFrame,
                                                            const std::string& selectedFrame,
                                                            const std::string& disabledFrame = "",
                                                            const MenuCallback& callback = nullptr);

    const char* getDescription() const override { return "MenuItemImage"; }
};

class MenuItemToggle : public MenuItem {
public:
    static RefPtr<MenuItemToggle> createWithCallback(const MenuCallback& callback,
                                                     const std::vector<MenuItem*>& items);
    static RefPtr<MenuItemToggle> create(MenuItem* item = nullptr);

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return subItems_; }
    // Shows sub-item `index` (ignored when out of range).
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;

    // Moves to the next sub-item (wrapping), then runs the call-back.
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    const char* getDescription() const override { return "MenuItemToggle"; }

private:
    std::vector<RefPtr<MenuItem>> subItems_;
    unsigned selectedIndex_ = 0;
    MenuItem* shown_ = nullptr;
};

}  // namespace engine
