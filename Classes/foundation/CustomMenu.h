#pragma once
// The one-picture button of every screen: a holder of a one-item menu whose item is a
// CustomMenuItem. The caller positions the button through the holder and adds getMenu() to
// its own layer; the holder itself is never shown.
//
// The menu starts at (0, 0) with the item at its origin, so setPosition(x, y) puts the
// button's centre on (x, y) of the node the menu is added to. The menu keeps the engine's
// menu touch priority, -128; set another on getMenu() where needed.
//
// Ownership: the holder goes with the release pool at the end of the frame unless the caller
// retains it; the menu lives on as a child of the caller's layer.
//
// The selector is called with the item as sender (setIndexTag tags the item, so a handler
// shared by several buttons tells them apart). The target is what the engine's menu items
// call a target: the object the selector works on, kept alive while the button is running.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"

#include "foundation/CustomMenuItem.h"

class CustomMenu : public zorvi::MenuItemSprite {
public:
    // Image item, no sound: the usual button.
    static CustomMenu* create(const char* image, zorvi::Ref* target,
                              const zorvi::MenuCallback& selector);
    static CustomMenu* create(const char* image, zorvi::Ref* target,
                              const zorvi::MenuCallback& selector, bool sound);
    // Veil items from the image.
    static CustomMenu* create(const char* image, zorvi::Ref* target,
                              const zorvi::MenuCallback& selector,
                              const zorvi::Color4B& veilColor);
    static CustomMenu* create(const char* image, zorvi::Ref* target,
                              const zorvi::MenuCallback& selector,
                              const zorvi::Color4B& veilColor, bool sound);
    // An invisible touch area of `size` (white, opacity 0) with veil feedback.
    static CustomMenu* create(const zorvi::Size& size, zorvi::Ref* target,
                              const zorvi::MenuCallback& selector,
                              const zorvi::Color4B& veilColor, bool sound);
    // A plain rectangle of that colour and opacity with veil feedback.
    static CustomMenu* create(const zorvi::Size& size, const zorvi::Color3B& color,
                              float opacity, zorvi::Ref* target,
                              const zorvi::MenuCallback& selector,
                              const zorvi::Color4B& veilColor, bool sound);
    // One picture per state (null: none for that state).
    static CustomMenu* create(const char* normalImage, const char* selectedImage,
                              const char* disabledImage, zorvi::Ref* target,
                              const zorvi::MenuCallback& selector, bool sound);

    // Initialisation of an existing holder, one per creator above.
    bool init() override;
    bool init(const char* image, zorvi::Ref* target, const zorvi::MenuCallback& selector);
    bool init(const char* image, zorvi::Ref* target, const zorvi::MenuCallback& selector,
              bool sound);
    bool init(const char* image, zorvi::Ref* target, const zorvi::MenuCallback& selector,
              const zorvi::Color4B& veilColor);
    bool init(const char* image, zorvi::Ref* target, const zorvi::MenuCallback& selector,
              const zorvi::Color4B& veilColor, bool sound);
    bool init(const zorvi::Size& size, zorvi::Ref* target, const zorvi::MenuCallback& selector,
              const zorvi::Color4B& veilColor, bool sound);
    bool init(const zorvi::Size& size, const zorvi::Color3B& color, float opacity,
              zorvi::Ref* target, const zorvi::MenuCallback& selector,
              const zorvi::Color4B& veilColor, bool sound);
    bool init(const char* normalImage, const char* selectedImage, const char* disabledImage,
              zorvi::Ref* target, const zorvi::MenuCallback& selector, bool sound);

    ~CustomMenu() override;

    // Moves the menu.
    void setPosition(const zorvi::Vec2& position) override;
    virtual void setPosition(float x, float y) { setPosition(zorvi::Vec2(x, y)); }
    // The item's anchor point.
    void setAnchorPoint(const zorvi::Vec2& anchor) override;
    // The holder, then every item of the menu.
    void setEnabled(bool enabled) override;

    zorvi::Menu* getMenu() const { return m_menu.get(); }
    CustomMenuItem* getItem() const { return m_item; }
    // The tag of the item, as the selector's sender shows it.
    void setIndexTag(int tag);
    // The bounding box of the item's normal picture (zero when it has none).
    const zorvi::Rect& getImageRect() const { return m_imageRect; }

private:
    // Takes `item` into a new menu at (0, 0).
    bool hold(CustomMenuItem* item);

    zorvi::RefPtr<zorvi::Menu> m_menu;
    CustomMenuItem* m_item = nullptr;  // the menu's child
    zorvi::Rect m_imageRect;
};
