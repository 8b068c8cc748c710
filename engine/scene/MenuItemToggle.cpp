/*
 * Cycles through a list of items, one of which is attached as a child. The list owns them all, so
 * the detached ones stay alive; selectedIndex_ is the choice, and showSelected() brings the
 * attached child in line with it.
 */
#include "engine/scene/MenuItemToggle.h"

#include "engine/base/Log.h"

namespace zorvi {

bool MenuItemToggle::init() { return init(MenuCallback(), {}); }

bool MenuItemToggle::init(const MenuCallback& callback, const std::vector<MenuItem*>& items, Ref* target) {
    if (!MenuItem::init(callback, target)) return false;
    for (MenuItem* item : items) addSubItem(item);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) {
        log("MenuItemToggle: null sub-item, ignored");
        return;
    }
    subItems_.emplace_back(item);
    // A late sub-item takes over the current state here, as setEnabled() reaches only those
    // already listed.
    item->setEnabled(isEnabled());
    if (subItems_.size() == 1) showSelected();
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(std::size_t index) {
    if (index >= subItems_.size()) {
        log("MenuItemToggle: index %zu out of range (%zu sub-items), ignored", index, subItems_.size());
        return;
    }
    selectedIndex_ = index;
    showSelected();
}

void MenuItemToggle::showSelected() {
    MenuItem* item = getSelectedItem();
    if (item == shown_) return;
    // Without cleanup the old sub-item's actions and schedules are paused, not lost, and resume
    // when it is shown again.
    if (shown_) removeChild(shown_, false);
    shown_ = item;
    if (!item) return;
    if (item->getParent()) item->removeFromParentAndCleanup(false);
    const Size& size = item->getContentSize();
    setContentSize(size);
    // Centres a sub-item anchored at its middle, as MenuItem::init() sets it: one of 60 by 40 goes
    // to (30, 20) and covers the toggle.
    item->setPosition(size.width / 2, size.height / 2);
    addChild(item);
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::activate() {
    // Three sub-items give 0, 1, 2, 0. The empty check avoids a modulo by zero, and a disabled
    // toggle keeps its selection.
    if (isEnabled() && !subItems_.empty()) setSelectedIndex((selectedIndex_ + 1) % subItems_.size());
    MenuItem::activate();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (const auto& item : subItems_) item->setEnabled(enabled);
}

}  // namespace zorvi
