// Menu items on their own: which picture a sprite item shows, its size, and the toggle's
// cycling through its sub-items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "tests/engine/menu/MenuFixture.h"

namespace zorvi::testing {
namespace {

// Items are mostly driven by direct calls, without a menu; only the toggle test puts one on the
// screen, because it needs real taps.
class MenuItemTest : public MenuFixture {};

TEST_F(MenuItemTest, SpriteItemShowsThePictureOfItsState) {
    struct Case {
        const char* name;
        bool withSelected, withDisabled;
        bool enabled, selected;
        const char* shown;  // "n", "s", "d"
    };
    // Disabled wins over pressed, and a state without a picture of its own falls back to the
    // normal one.
    const std::vector<Case> cases = {
        {"idle", true, true, true, false, "n"},
        {"pressed", true, true, true, true, "s"},
        {"pressed, no selected picture", false, true, true, true, "n"},
        {"disabled", true, true, false, false, "d"},
        {"disabled while pressed", true, true, false, true, "d"},
        {"disabled, no disabled picture", true, false, false, false, "n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = picture(80, 40);
        Node* s = c.withSelected ? picture(90, 45) : nullptr;
        Node* d = c.withDisabled ? picture(70, 35) : nullptr;
        MenuItemSprite* item = MenuItemSprite::create(n, s, d);
        item->setEnabled(c.enabled);
        if (c.selected) item->selected();

        // Collects every visible picture, so two shown at once would give "ns" and fail, as would
        // none at all.
        std::string shown;
        if (n->isVisible()) shown += "n";
        if (s && s->isVisible()) shown += "s";
        if (d && d->isVisible()) shown += "d";
        EXPECT_EQ(shown, c.shown);
        // The size is the normal picture's, whatever shows.
        EXPECT_EQ(item->getContentSize(), Size(80, 40));
        // With position and anchor both at zero, the normal picture's corner lies on the item's
        // own origin, so the picture exactly covers the item's area.
        EXPECT_EQ(n->getPosition(), Vec2());
        EXPECT_EQ(n->getAnchorPoint(), Vec2());
    }
}

TEST_F(MenuItemTest, SpriteItemSizeFollowsItsNormalPicture) {
    // The 10 x 10 selected picture does not count towards the size: without a normal picture the
    // item's size is zero.
    MenuItemSprite* item = MenuItemSprite::create(nullptr, picture(10, 10));
    EXPECT_EQ(item->getContentSize(), Size());
    item->setNormalImage(picture(30, 20));
    EXPECT_EQ(item->getContentSize(), Size(30, 20));
    // The normal and the selected picture are both children of the item, whichever of them is
    // visible.
    EXPECT_EQ(item->getChildrenCount(), 2u);
    item->setNormalImage(picture(40, 25));  // the old picture leaves the item
    EXPECT_EQ(item->getContentSize(), Size(40, 25));
    EXPECT_EQ(item->getChildrenCount(), 2u);

    LogCapture logs;
    Node* owned = picture(5, 5);
    screen_->addChild(owned);
    // A node that already has a parent is refused with a log message and stays where it was; it is
    // not moved over to the item.
    item->setSelectedImage(owned);
    EXPECT_TRUE(logs.contains("already has a parent"));
    EXPECT_EQ(owned->getParent(), screen_);
}

TEST_F(MenuItemTest, DisabledItemDoesNotCallBack) {
    int calls = 0;
    Ref* sender = nullptr;
    MenuItemSprite* item = MenuItemSprite::create(picture(10, 10), nullptr, [&](Ref* s) {
        ++calls;
        sender = s;
    });
    // Calls the item directly, as no menu is involved. The callback receives the item itself as
    // its sender.
    item->activate();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, item);
    item->setEnabled(false);
    // The item checks its own enabled state, so even a direct call does nothing now and the count
    // stays at 1.
    item->activate();
    EXPECT_EQ(calls, 1);
}

// Tapping a three-state toggle in a menu: each tap moves to the next sub-item, and the
// callback already sees the new one.
TEST_F(MenuItemTest, ToggleCyclesAndCallsBackAfterTheChange) {
    std::vector<std::size_t> seen;
    MenuItem* a = MenuItemSprite::create(picture(60, 60), nullptr);
    MenuItem* b = MenuItemSprite::create(picture(40, 30), nullptr);
    MenuItem* c = MenuItemSprite::create(picture(20, 20), nullptr);
    MenuItemToggle* toggle = MenuItemToggle::create(
        [&seen](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); },
        {a, b, c});
    // A new toggle starts at its first sub-item and has that item's size.
    EXPECT_EQ(toggle->getSelectedItem(), a);
    EXPECT_EQ(toggle->getContentSize(), Size(60, 60));
    Menu* menu = Menu::create(toggle);
    menu->setPosition(300, 300);
    screen_->addChild(menu);
    journal_.take();

    // Starting from index 0, four taps give 1, 2, 0 and 1: the third wraps round after the last
    // sub-item.
    for (int i = 0; i < 4; ++i) tap(Vec2(300, 300));
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 0, 1}));
    EXPECT_EQ(toggle->getSelectedItem(), b);
    // Only the selected sub-item is shown, centred; the toggle takes its size.
    ASSERT_EQ(toggle->getChildrenCount(), 1u);
    EXPECT_EQ(toggle->getChildren()[0], b);
    EXPECT_EQ(toggle->getContentSize(), Size(40, 30));
    // Half of the toggle's 40 x 30 size, which puts the sub-item in its middle.
    EXPECT_EQ(b->getPosition(), Vec2(20, 15));
    EXPECT_TRUE(b->isRunning());
    // A sub-item that is not selected is taken out of the toggle rather than hidden, so it stops
    // running.
    EXPECT_FALSE(a->isRunning());

    LogCapture logs;
    // Three sub-items allow the indexes 0 to 2. An index of 3 is logged and ignored, and the
    // selection stays at 1.
    toggle->setSelectedIndex(3);
    EXPECT_TRUE(logs.contains("out of range"));
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    // Selecting from code swaps the sub-item without calling back, which is why `seen` still holds
    // only the four taps at the end.
    toggle->setSelectedIndex(0);
    EXPECT_EQ(toggle->getChildren()[0], a);

    // Disabled: a tap neither changes the selection nor calls back.
    toggle->setEnabled(false);
    // Disabling the toggle reaches the sub-item it shows.
    EXPECT_FALSE(a->isEnabled());
    tap(Vec2(300, 300));
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(seen.size(), 4u);
    // The disabled toggle does not claim the tap, so it falls through to the screen. The four
    // earlier taps were claimed and left nothing in the journal.
    EXPECT_EQ(journal_.take(), "screen.began screen.ended");
}

}  // namespace
}  // namespace zorvi::testing
