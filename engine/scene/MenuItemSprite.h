#pragma once
// A menu item shown by pictures: a normal, a selected and a disabled picture, any of which
// may be null. The pictures are any nodes (usually sprites); they become children of the item,
// placed with their bottom-left corner at the item's origin.
//
// Which picture shows: disabled -> the disabled picture, or the normal one when there is none;
// selected -> the selected picture, or the normal one; otherwise the normal one. The others
// are hidden. The item's content size is the normal picture's (taken when it is set); with no
// normal picture the item has no size and cannot be hit.
#include "engine/scene/MenuItem.h"

namespace zorvi {

class MenuItemSprite : public MenuItem {
public:
    ZORVI_CREATE_FUNC(MenuItemSprite)
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const MenuCallback& callback = MenuCallback(), Ref* target = nullptr) {
        return createAutoreleased<MenuItemSprite>(normal, selected, disabled, callback, target);
    }
    static MenuItemSprite* create(Node* normal, Node* selected, const MenuCallback& callback,
                                  Ref* target = nullptr) {
        return createAutoreleased<MenuItemSprite>(normal, selected, nullptr, callback, target);
    }

    bool init() override;
    bool init(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback = MenuCallback(),
              Ref* target = nullptr);

    // Replacing a picture removes the old one from the item. A picture that already has
    // another parent is logged and not taken.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    // Swaps `slot` for `image`; false when the image cannot be taken.
    bool replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* normal_ = nullptr;  // children of the item
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace zorvi
