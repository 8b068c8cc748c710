#pragma once
// A menu item that cycles through sub-items (a check box, a two-state tab). It shows the
// selected sub-item; each activation selects the next one (after the last comes the first),
// then calls the callback, so the callback reads the new selection.
//
// The sub-items are held by the toggle; the selected one is its only child, centred on it,
// and the toggle's content size is that sub-item's. selected(), unselected() and setEnabled()
// go to the sub-items too (the sub-items' own callbacks are never called). The first sub-item
// added starts selected.
#include <vector>

#include "engine/scene/MenuItem.h"

namespace zorvi {

class MenuItemToggle : public MenuItem {
public:
    ZORVI_CREATE_FUNC(MenuItemToggle)
    static MenuItemToggle* create(const MenuCallback& callback, const std::vector<MenuItem*>& items,
                                  Ref* target = nullptr) {
        return createAutoreleased<MenuItemToggle>(callback, items, target);
    }

    bool init() override;
    bool init(const MenuCallback& callback, const std::vector<MenuItem*>& items, Ref* target = nullptr);

    // Null is logged and ignored.
    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return subItems_; }

    // An index out of range is logged and ignored.
    void setSelectedIndex(std::size_t index);
    std::size_t getSelectedIndex() const { return selectedIndex_; }
    // Null while the toggle has no sub-items.
    MenuItem* getSelectedItem() const;

    void selected() override;
    void unselected() override;
    void activate() override;
    void setEnabled(bool enabled) override;

private:
    void showSelected();

    std::vector<RefPtr<MenuItem>> subItems_;
    std::size_t selectedIndex_ = 0;
    MenuItem* shown_ = nullptr;  // the child currently shown
};

}  // namespace zorvi
