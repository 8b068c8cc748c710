#pragma once
// Items that write their hooks into the journal, and menus of them on the screen.
#include <string>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "tests/support/ScreenFixture.h"

namespace zorvi::testing {

// A plain node of the given size, standing in for a sprite.
inline Node* picture(float width, float height) {
    Node* node = Node::create();
    node->setContentSize(Size(width, height));
    return node;
}

// Writes "<name>.sel", "<name>.unsel", "<name>.act" (before the callback) and "<name>~".
class JournalItem : public MenuItemSprite {
public:
    static JournalItem* create(Journal& journal, const std::string& name, Node* normal = picture(100, 50)) {
        return createAutoreleased<JournalItem>(&journal, name, normal);
    }
    bool init(Journal* journal, const std::string& name, Node* normal) {
        journal_ = journal;
        name_ = name;
        return MenuItemSprite::init(normal, nullptr, nullptr);
    }
    ~JournalItem() override { journal_->add(name_ + "~"); }

    void selected() override {
        journal_->add(name_ + ".sel");
        MenuItemSprite::selected();
    }
    void unselected() override {
        journal_->add(name_ + ".unsel");
        MenuItemSprite::unselected();
    }
    void activate() override {
        journal_->add(name_ + ".act");
        MenuItemSprite::activate();
    }

private:
    Journal* journal_ = nullptr;
    std::string name_;
};

class MenuFixture : public ScreenFixture {
protected:
    // A menu on the screen (or on `parent`) with one journal item whose centre is at `at`.
    Menu* addMenu(const std::string& name, const Vec2& at, Node* parent = nullptr) {
        JournalItem* item = JournalItem::create(journal_, name);
        Menu* menu = Menu::create(item);
        menu->setPosition(at);
        (parent ? parent : screen_)->addChild(menu);
        return menu;
    }
};

}  // namespace zorvi::testing
