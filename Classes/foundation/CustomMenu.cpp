/*
 * Builds a ready-to-use button by wrapping one CustomMenuItem in a Menu and keeping hold of both.
 * The creators pass their arguments to makeHolder; the init overloads that take arguments make the
 * matching item and end in hold(), which builds the menu and records the pointers. From then on a
 * position goes to the menu, an anchor point and a tag go to the item, and enabling reaches the
 * holder as well as the items. Until hold() has succeeded, the position, anchor and enabled
 * setters act on the holder alone and setIndexTag does nothing.
 */
#include "foundation/CustomMenu.h"

using namespace zorvi;

namespace {

// The types and order of the arguments select the init overload, so a new creator needs an init
// with the same parameter list.
template <class... Args>
CustomMenu* makeHolder(Args&&... args) {
    return createAutoreleased<CustomMenu>(std::forward<Args>(args)...);
}

}  // namespace

CustomMenu* CustomMenu::create(const char* image, Ref* target, const MenuCallback& selector) {
    return makeHolder(image, target, selector);
}
CustomMenu* CustomMenu::create(const char* image, Ref* target, const MenuCallback& selector,
                               bool sound) {
    return makeHolder(image, target, selector, sound);
}
CustomMenu* CustomMenu::create(const char* image, Ref* target, const MenuCallback& selector,
                               const Color4B& veilColor) {
    return makeHolder(image, target, selector, veilColor);
}
CustomMenu* CustomMenu::create(const char* image, Ref* target, const MenuCallback& selector,
                               const Color4B& veilColor, bool sound) {
    return makeHolder(image, target, selector, veilColor, sound);
}
CustomMenu* CustomMenu::create(const Size& size, Ref* target, const MenuCallback& selector,
                               const Color4B& veilColor, bool sound) {
    return makeHolder(size, target, selector, veilColor, sound);
}
CustomMenu* CustomMenu::create(const Size& size, const Color3B& color, float opacity, Ref* target,
                               const MenuCallback& selector, const Color4B& veilColor, bool sound) {
    return makeHolder(size, color, opacity, target, selector, veilColor, sound);
}
CustomMenu* CustomMenu::create(const char* normalImage, const char* selectedImage,
                               const char* disabledImage, Ref* target, const MenuCallback& selector,
                               bool sound) {
    return makeHolder(normalImage, selectedImage, disabledImage, target, selector, sound);
}

// On a fresh holder this leaves getMenu() and getItem() null, as no item is made here.
bool CustomMenu::init() { return MenuItemSprite::init(); }

bool CustomMenu::init(const char* image, Ref* target, const MenuCallback& selector) {
    return init(image, target, selector, false);
}
bool CustomMenu::init(const char* image, Ref* target, const MenuCallback& selector, bool sound) {
    return hold(CustomMenuItem::create(image, target, selector, sound));
}
bool CustomMenu::init(const char* image, Ref* target, const MenuCallback& selector,
                      const Color4B& veilColor) {
    return init(image, target, selector, veilColor, false);
}
bool CustomMenu::init(const char* image, Ref* target, const MenuCallback& selector,
                      const Color4B& veilColor, bool sound) {
    return hold(CustomMenuItem::create(image, target, selector, veilColor, sound));
}
bool CustomMenu::init(const Size& size, Ref* target, const MenuCallback& selector,
                      const Color4B& veilColor, bool sound) {
    // The touch area comes from the size of the rectangles, which opacity 0 leaves as it is.
    return init(size, Color3B::WHITE, 0, target, selector, veilColor, sound);
}
bool CustomMenu::init(const Size& size, const Color3B& color, float opacity, Ref* target,
                      const MenuCallback& selector, const Color4B& veilColor, bool sound) {
    return hold(CustomMenuItem::create(size, color, opacity, target, selector, veilColor, sound));
}
bool CustomMenu::init(const char* normalImage, const char* selectedImage, const char* disabledImage,
                      Ref* target, const MenuCallback& selector, bool sound) {
    return hold(CustomMenuItem::create(normalImage, selectedImage, disabledImage, target, selector,
                                       sound));
}

// Failures return before m_item and m_menu are assigned, so a fresh holder that could not be set
// up has neither.
bool CustomMenu::hold(CustomMenuItem* item) {
    if (!item || !MenuItemSprite::init()) return false;
    Node* normal = item->getNormalImage();
    // Measured once, here: a later change to the item's picture does not update the stored
    // rectangle.
    m_imageRect = normal ? normal->getBoundingBox() : Rect();
    Menu* menu = Menu::create(item);
    if (!menu) return false;
    // A plain pointer with no reference of its own. The menu owns the item and m_menu keeps the
    // menu alive, so m_item is valid for as long as the item stays in that menu.
    m_item = item;
    m_menu = menu;
    m_menu->setPosition(Vec2(0, 0));
    return true;
}

CustomMenu::~CustomMenu() {
    // The menu is not a child of the holder, so removeAllChildren does not reach it; clearing the
    // pointer is what gives up the holder's reference.
    m_menu = nullptr;
    removeAllChildren();
}

void CustomMenu::setPosition(const Vec2& position) {
    if (m_menu) {
        m_menu->setPosition(position);
    } else {
        MenuItemSprite::setPosition(position);
    }
}

void CustomMenu::setAnchorPoint(const Vec2& anchor) {
    if (m_item) {
        m_item->setAnchorPoint(anchor);
    } else {
        MenuItemSprite::setAnchorPoint(anchor);
    }
}

void CustomMenu::setEnabled(bool enabled) {
    MenuItemSprite::setEnabled(enabled);
    if (!m_menu) return;
    // Callers can add to the menu through getMenu(), so all its children are visited; the cast
    // passes over those that are not menu items.
    for (Node* child : m_menu->getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) item->setEnabled(enabled);
    }
}

void CustomMenu::setIndexTag(int tag) {
    if (m_item) m_item->setTag(tag);
}
