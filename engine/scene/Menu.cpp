/*
 * Turns one touch at a time into selected(), unselected() and activate() calls on the menu's item
 * children. The claimed touch and the item under it are kept from began until ended, cancelled or
 * unregistered, and the later handlers ignore other touches. The two fields are updated before an
 * item hook runs, and local references hold menu and item, because a hook may call back into the
 * menu or remove it.
 */
#include "engine/scene/Menu.h"

#include "engine/base/Log.h"
#include "engine/scene/HitTest.h"
#include "engine/scene/MenuItem.h"

namespace zorvi {

bool Menu::init() { return init({}); }

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setPosition(Vec2());
    // A menu's opacity and colour reach its items (a fading menu fades its buttons).
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setTouchPriority(DEFAULT_TOUCH_PRIORITY);
    setTouchEnabled(true);
    for (MenuItem* item : items) {
        if (!item) {
            log("Menu: null item, skipped");
            continue;
        }
        addChild(item);
    }
    return true;
}

MenuItem* Menu::itemForWindowPoint(const Vec2& windowPoint) const {
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Children that are not items are passed over, so they do not block an item beneath them.
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isEnabled() || !item->isVisibleInTree()) continue;
        if (nodeContainsWindowPoint(*item, windowPoint)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (tracked_ || !enabled_) return false;
    RefPtr<MenuItem> item(itemForWindowPoint(touch->getLocation()));
    if (!item) return false;
    RefPtr<Menu> self(this);
    tracked_ = touch;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (tracked_ != touch) return;
    RefPtr<Menu> self(this);
    // A menu disabled during a press yields null here, so the next move unselects the item while
    // the touch stays tracked.
    RefPtr<MenuItem> current(enabled_ ? itemForWindowPoint(touch->getLocation()) : nullptr);
    // Also true when both are null: a finger that stays off the items, or on the same one,
    // triggers no hook.
    if (current == selectedItem_.get()) return;
    RefPtr<MenuItem> previous = selectedItem_;
    selectedItem_ = current;
    if (previous) previous->unselected();
    if (current) current->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (tracked_ != touch) return;
    RefPtr<Menu> self(this);
    RefPtr<MenuItem> item = selectedItem_;
    tracked_.reset();
    selectedItem_.reset();
    if (!item) return;
    item->unselected();
    // Hit-tested again after unselected(), since that hook may have hidden, moved or disabled the
    // item.
    if (enabled_ && itemForWindowPoint(touch->getLocation()) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (tracked_ != touch) return;
    RefPtr<Menu> self(this);
    stopTracking();
}

void Menu::unregisterWithTouchDispatcher() {
    stopTracking();
    Layer::unregisterWithTouchDispatcher();
}

void Menu::stopTracking() {
    RefPtr<MenuItem> item = selectedItem_;
    tracked_.reset();
    selectedItem_.reset();
    if (item) item->unselected();
}

}  // namespace zorvi
