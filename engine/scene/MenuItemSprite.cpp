/*
 * Shows one of up to three child pictures according to the item's enabled and selected flags. The
 * state hooks let the base change its flag first, then recompute the visibility of all three
 * pictures. The slots are plain pointers to children owned by the child list, so take a picture
 * out through its setter, which also resets the slot.
 */
#include "engine/scene/MenuItemSprite.h"

#include "engine/base/Log.h"

namespace zorvi {

bool MenuItemSprite::init() { return init(nullptr, nullptr, nullptr); }

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback,
                          Ref* target) {
    if (!MenuItem::init(callback, target)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

bool MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return true;
    if (image && image->getParent()) {
        log("MenuItemSprite: a picture that already has a parent, ignored");
        return false;
    }
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2());
        image->setPosition(Vec2());
        addChild(image);
    }
    updateImagesVisibility();
    return true;
}

void MenuItemSprite::setNormalImage(Node* image) {
    // A refused picture leaves the old size along with the old picture. Setting the current
    // picture again counts as taken, so its size is read afresh.
    if (replaceImage(normal_, image)) setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_;
    // Disabled wins over selected: an item disabled during a press shows its disabled picture, and
    // the selected one again if enabled before unselected().
    if (!isEnabled()) {
        if (disabled_) shown = disabled_;
    } else if (isSelected()) {
        if (selected_) shown = selected_;
    }
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace zorvi
