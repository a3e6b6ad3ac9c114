/*
 * Builds menu entries out of child nodes and runs a call-back when an entry is activated. The
 * enabled and selected flags of the base item drive what is shown: overrides change a flag through
 * the base first, then bring the children into line. Factories set the flags and call-back before
 * attaching children, because attaching already reads the flags. An image item stacks up to three
 * nodes and switches their visibility, whereas a toggle keeps its sub-items in a list and attaches
 * just the current one.
 */
#include "engine/ui/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {

// ---------------------------------------------------------------- MenuItem

RefPtr<MenuItem> MenuItem::create(const MenuCallback& callback) {
    RefPtr<MenuItem> item(new MenuItem());
    item->initWithCallback(callback);
    return item;
}

// Subclass initialisers call this before they attach images or sub-items, since
// updateImagesVisibility and setSelectedIndex read enabled_ and selected_ as soon as a child
// arrives.
bool MenuItem::initWithCallback(const MenuCallback& callback) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    callback_ = callback;
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may remove this item or replace its call-back: keep both alive.
    RefPtr<MenuItem> keep(this);
    MenuCallback cb = callback_;
    cb(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
// The base leaves selected_ as it is when disabled; the sprite and toggle overrides clear it
// themselves.
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

// ---------------------------------------------------------------- MenuItemSprite

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                              const MenuCallback& callback) {
    RefPtr<MenuItemSprite> item(new MenuItemSprite());
    item->initWithNormalSprite(normal, selected, disabled, callback);
    return item;
}

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, const MenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const MenuCallback& callback) {
    initWithCallback(callback);
    // The normal image goes first because it sets the content size on which the other two are
    // centred.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Needs a non-null image and an up-to-date contentSize_: an item of 100 x 40 puts the image's
// middle at (50, 20).
void MenuItemSprite::placeImage(Node* image) {
    if (image->isIgnoreAnchorPointForPosition()) {
        image->setPosition(Vec2::ZERO);
    } else {
        image->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        image->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
    }
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image, int z) {
    // Without this check, setting the same node again would remove it with cleanup and then add it
    // back.
    if (slot.get() == image) return;
    if (slot) removeChild(slot.get(), true);
    // The slot takes its reference before the node leaves its former parent, which may have been
    // the only owner.
    slot = image;
    if (image) {
        if (image->getParent()) image->removeFromParent();
        addChild(image, z);
        placeImage(image);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image, 0);
    // replaceImage placed the new node using the old size, so the size is updated here and the
    // loop below places it again. Going from 100 x 40 to 60 x 20, the centre moves from (50, 20)
    // to (30, 10).
    setContentSize(normal_ ? normal_->getContentSize() : Size::ZERO);
    // The other images are centred on the normal one.
    for (Node* n : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (n) placeImage(n);
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image, 1);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image, 2);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    if (enabled_) {
        // With no selected image the normal one stays visible while the item is pressed, so the
        // item does not vanish. A disabled item without a disabled image falls back to the normal
        // one in the same way.
        bool showSelected = selected_ && selectedImage_;
        if (normal_) normal_->setVisible(!showSelected);
        if (selectedImage_) selectedImage_->setVisible(showSelected);
        if (disabled_) disabled_->setVisible(false);
    } else if (disabled_) {
        if (normal_) normal_->setVisible(false);
        if (selectedImage_) selectedImage_->setVisible(false);
        disabled_->setVisible(true);
    } else {
        if (normal_) normal_->setVisible(true);
        if (selectedImage_) selectedImage_->setVisible(false);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    MenuItem::setEnabled(enabled);
    // Dropping the selection means that an item disabled while pressed comes back showing its
    // normal image.
    if (!enabled) selected_ = false;
    updateImagesVisibility();
}

// ---------------------------------------------------------------- MenuItemImage

namespace {
RefPtr<Node> spriteFromFile(const std::string& name) {
    if (name.empty()) return nullptr;
    return RefPtr<Node>(Sprite::create(name));
}
RefPtr<Node> spriteFromFrame(const std::string& name) {
    if (name.empty()) return nullptr;
    return RefPtr<Node>(Sprite::createWithSpriteFrameName(name));
}
}  // namespace

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                            const std::string& disabledImage, const MenuCallback& callback) {
    RefPtr<MenuItemImage> item(new MenuItemImage());
    // These references keep the sprites alive until initWithNormalSprite has stored them in the
    // item's slots, as it receives plain pointers.
    RefPtr<Node> n = spriteFromFile(normalImage), s = spriteFromFile(selectedImage),
                 d = spriteFromFile(disabledImage);
    item->initWithNormalSprite(n.get(), s.get(), d.get(), callback);
    return item;
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                            const MenuCallback& callback) {
    return create(normalImage, selectedImage, "", callback);
}

RefPtr<MenuItemImage> MenuItemImage::createWithSpriteFrameNames(const std::string& normalFrame,
                                                                const std::string& selectedFrame,
                                                                const std::string& disabledFrame,
                                                                const MenuCallback& callback) {
    RefPtr<MenuItemImage> item(new MenuItemImage());
    RefPtr<Node> n = spriteFromFrame(normalFrame), s = spriteFromFrame(selectedFrame),
                 d = spriteFromFrame(disabledFrame);
    item->initWithNormalSprite(n.get(), s.get(), d.get(), callback);
    return item;
}

// ---------------------------------------------------------------- MenuItemToggle

RefPtr<MenuItemToggle> MenuItemToggle::createWithCallback(const MenuCallback& callback,
                                                          const std::vector<MenuItem*>& items) {
    RefPtr<MenuItemToggle> t(new MenuItemToggle());
    t->initWithCallback(callback);
    // Null entries are skipped by addSubItem, so indices count just the items actually added.
    for (MenuItem* i : items) t->addSubItem(i);
    return t;
}

RefPtr<MenuItemToggle> MenuItemToggle::create(MenuItem* item) {
    RefPtr<MenuItemToggle> t(new MenuItemToggle());
    t->initWithCallback(nullptr);
    if (item) t->addSubItem(item);
    return t;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    subItems_.emplace_back(item);
    // The first sub-item is shown at once; later ones wait in the list without being attached.
    if (subItems_.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    // An empty toggle has index 0 and size 0, so the test fails and the result is null.
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= subItems_.size()) return;
    // The index alone is not enough: it starts at 0, so the very first call for index 0 must still
    // go through while shown_ is null.
    if (index == selectedIndex_ && shown_ == subItems_[index].get()) return;
    selectedIndex_ = index;
    // Removed without cleanup because the sub-item stays in subItems_, which keeps it alive, and
    // may be shown again.
    if (shown_) removeChild(shown_, false);
    MenuItem* item = subItems_[index].get();
    shown_ = item;
    if (item->getParent()) item->removeFromParentAndCleanup(false);
    addChild(item, 0);
    // The toggle takes the size of the shown sub-item, so its size can change with each switch.
    // This must precede the centring below, which reads contentSize_.
    setContentSize(item->getContentSize());
    item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    item->setPosition(Vec2(contentSize_.width / 2, contentSize_.height / 2));
    // Enabled comes before selected, because disabling a sprite item clears its selection. The
    // selected state is passed on here since presses reach just the current sub-item and this one
    // may have missed a change.
    item->setEnabled(enabled_);
    if (selected_) {
        item->selected();
    } else {
        item->unselected();
    }
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // Advances first, so the call-back already sees the new index. With three sub-items, index 2
    // goes to (2 + 1) % 3 = 0; with a single one the index stays 0 and nothing is rebuilt. The
    // toggle advances even if it has no call-back.
    if (!subItems_.empty()) setSelectedIndex(unsigned((selectedIndex_ + 1) % subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* i = getSelectedItem()) i->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* i = getSelectedItem()) i->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    if (!enabled) selected_ = false;
    // Unlike a press, this reaches the hidden sub-items too, so the whole list agrees with the
    // toggle.
    for (auto& i : subItems_) i->setEnabled(enabled);
}

}  // namespace engine
