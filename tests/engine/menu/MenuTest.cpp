// Menus: which touches they claim, the select/unselect/activate sequence, their place among
// touch handlers of the same priority, and callbacks that tear the menu down.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "tests/engine/menu/MenuFixture.h"

namespace zorvi::testing {
namespace {

class MenuTest : public MenuFixture {};

// The item is 100 x 50 with its centre at (200, 300): it covers x 150-250, y 275-325.
TEST_F(MenuTest, ClaimsOnlyTouchesOnAVisibleEnabledItem) {
    struct Case {
        const char* name;
        std::function<void(Menu*, MenuItemSprite*)> setup;
        Vec2 at;
        bool claimed;
    };
    const std::vector<Case> cases = {
        {"on the item", [](Menu*, MenuItemSprite*) {}, {200, 300}, true},
        {"on the item's corner", [](Menu*, MenuItemSprite*) {}, {150, 275}, true},
        {"beside the item", [](Menu*, MenuItemSprite*) {}, {260, 300}, false},
        {"item hidden", [](Menu*, MenuItemSprite* i) { i->setVisible(false); }, {200, 300}, false},
        {"menu hidden", [](Menu* m, MenuItemSprite*) { m->setVisible(false); }, {200, 300}, false},
        {"hidden ancestor",
         [](Menu* m, MenuItemSprite*) { m->getParent()->setVisible(false); }, {200, 300}, false},
        {"item disabled", [](Menu*, MenuItemSprite* i) { i->setEnabled(false); }, {200, 300}, false},
        {"menu disabled", [](Menu* m, MenuItemSprite*) { m->setEnabled(false); }, {200, 300}, false},
        {"menu touches off", [](Menu* m, MenuItemSprite*) { m->setTouchEnabled(false); }, {200, 300}, false},
        {"item without a normal picture, at its origin",
         [](Menu*, MenuItemSprite* i) { i->setNormalImage(nullptr); }, {200, 300}, false},
        {"ancestor scaled to zero (a popup before its pop-in)",
         [](Menu* m, MenuItemSprite*) { m->getParent()->setScale(0); }, {200, 300}, false},
        {"menu scaled 2x around its anchor, its origin when it has no size",
         [](Menu* m, MenuItemSprite*) {
             m->setContentSize(Size());
             m->setScale(2);
         },
         {110, 300}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* holder = Node::create();  // the hidden/scaled ancestor
        screen_->addChild(holder);
        Menu* menu = addMenu("b", Vec2(200, 300), holder);
        auto* item = static_cast<MenuItemSprite*>(menu->getChildren()[0]);
        c.setup(menu, item);
        journal_.take();

        tap(c.at);
        EXPECT_EQ(journal_.take(), c.claimed ? "b.sel b.unsel b.act" : "screen.began screen.ended");
        holder->removeFromParent();
        frame();
        journal_.take();
    }
}

TEST_F(MenuTest, PressSequenceFollowsTheFinger) {
    const Vec2 on(200, 300), off(400, 300), other(200, 500);
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 end;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"tap", {}, on, "a.sel a.unsel a.act"},
        {"moves within the item", {{210, 305}, {190, 295}}, on, "a.sel a.unsel a.act"},
        {"off and ends off", {off}, off, "a.sel a.unsel"},
        {"off, back on, ends on", {off, on}, on, "a.sel a.unsel a.sel a.unsel a.act"},
        {"onto another item and ends there", {other}, other, "a.sel a.unsel b.sel b.unsel b.act"},
        {"ends off without a move in between", {}, off, "a.sel a.unsel"},
    };
    JournalItem* a = JournalItem::create(journal_, "a");
    JournalItem* b = JournalItem::create(journal_, "b");
    a->setPosition(on);
    b->setPosition(other);
    screen_->addChild(Menu::createWithItems({a, b}));
    journal_.take();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touches()->touchBegan(1, on);
        for (const Vec2& p : c.moves) touches()->touchMoved(1, p);
        touches()->touchEnded(1, c.end);
        EXPECT_EQ(journal_.take(), c.expected);
    }
}

TEST_F(MenuTest, CancelAndLeavingTheSceneUnselect) {
    Menu* menu = addMenu("a", Vec2(200, 300));
    touches()->touchBegan(1, Vec2(200, 300));
    touches()->touchCancelled(1, Vec2(200, 300));
    EXPECT_EQ(journal_.take(), "a.sel a.unsel");

    touches()->touchBegan(1, Vec2(200, 300));
    RefPtr<Menu> keep(menu);
    menu->removeFromParent();
    EXPECT_EQ(journal_.take(), "a.sel a.unsel");
    touches()->touchEnded(1, Vec2(200, 300));
    EXPECT_EQ(journal_.take(), "");

    // Back on screen, it takes touches again.
    screen_->addChild(menu);
    tap(Vec2(200, 300));
    EXPECT_EQ(journal_.take(), "a.sel a.unsel a.act");
}

TEST_F(MenuTest, OneTouchAtATime) {
    addMenu("a", Vec2(200, 300));
    touches()->touchBegan(1, Vec2(200, 300));
    touches()->touchBegan(2, Vec2(210, 300));  // a second finger on the same item
    EXPECT_EQ(journal_.take(), "a.sel screen.began");
    touches()->touchEnded(2, Vec2(210, 300));
    touches()->touchEnded(1, Vec2(200, 300));
    EXPECT_EQ(journal_.take(), "screen.ended a.unsel a.act");
}

// A popup swallows at -128 and its buttons, added later at the same priority, still work;
// a second popup shown over it blocks them.
TEST_F(MenuTest, NewerHandlersOfTheSamePriorityAreAskedFirst) {
    ProbeLayer* popup = ProbeLayer::create(journal_, "popup");
    popup->setTouchPriority(Menu::DEFAULT_TOUCH_PRIORITY);
    popup->setTouchEnabled(true);
    screen_->addChild(popup, 100);
    addMenu("ok", Vec2(200, 300), popup);
    journal_.take();

    tap(Vec2(200, 300));
    EXPECT_EQ(journal_.take(), "ok.sel ok.unsel ok.act");
    tap(Vec2(500, 500));
    EXPECT_EQ(journal_.take(), "popup.began popup.ended");

    ProbeLayer* over = ProbeLayer::create(journal_, "over");
    over->setTouchPriority(Menu::DEFAULT_TOUCH_PRIORITY);
    over->setTouchEnabled(true);
    screen_->addChild(over, 100);
    journal_.take();
    tap(Vec2(200, 300));
    EXPECT_EQ(journal_.take(), "over.began over.ended");
}

TEST_F(MenuTest, TouchPriorityCanChangeWhileRunning) {
    Menu* menu = addMenu("a", Vec2(200, 300));
    EXPECT_EQ(menu->getTouchPriority(), -128);
    ProbeLayer* layer = ProbeLayer::create(journal_, "layer");
    layer->setTouchPriority(-129);
    layer->setTouchEnabled(true);
    screen_->addChild(layer);
    journal_.take();

    tap(Vec2(200, 300));
    EXPECT_EQ(journal_.take(), "layer.began layer.ended");
    menu->setTouchPriority(-130);
    tap(Vec2(200, 300));
    EXPECT_EQ(journal_.take(), "a.sel a.unsel a.act");
}

// The callback removes the menu, its item and the screen holding them, which is also the
// callback's target; nothing is used after it is freed (checked under ASan).
TEST_F(MenuTest, CallbackMayRemoveItsMenuAndScreen) {
    ProbeLayer* popup = ProbeLayer::create(journal_, "popup");
    screen_->addChild(popup);
    JournalItem* item = JournalItem::create(journal_, "close");
    Menu* menu = Menu::create(item);
    menu->setPosition(200, 300);
    popup->addChild(menu);
    item->setCallback(
        [this, popup](Ref* sender) {
            journal_.add("callback");
            EXPECT_EQ(static_cast<Node*>(sender)->getParent()->getParent(), popup);
            popup->removeFromParent();
            director()->replaceScene(Scene::create());
            EXPECT_EQ(popup->getParent(), nullptr);  // still alive until the frame ends
        },
        popup);
    journal_.take();

    tap(Vec2(200, 300));
    EXPECT_EQ(journal_.take(), "close.sel close.unsel close.act callback popup.exitStart popup.exit");
    frame();
    EXPECT_EQ(journal_.take(), "screen.exitStart screen.exit screen~ popup~ close~");
}

// The target is held while the item runs and let go when it leaves: a screen that is the
// target of its own buttons is freed with them, not kept alive by a cycle.
TEST_F(MenuTest, TargetIsHeldOnlyWhileTheItemRuns) {
    RefPtr<ProbeLayer> target(ProbeLayer::create(journal_, "target"));
    AutoreleasePool::getInstance()->drain();
    JournalItem* item = JournalItem::create(journal_, "b");
    item->setCallback([](Ref*) {}, target.get());
    EXPECT_EQ(target->getReferenceCount(), 1u);

    Menu* menu = Menu::create(item);
    screen_->addChild(menu);
    EXPECT_EQ(target->getReferenceCount(), 2u);
    menu->removeFromParent();
    target->addChild(menu);
    frame();
    EXPECT_EQ(target->getReferenceCount(), 1u);  // the item is not running: target not held

    screen_->addChild(target.get());
    EXPECT_EQ(target->getReferenceCount(), 3u);  // our reference, the screen and the running item
    journal_.take();
    target->removeFromParent();
    target.reset();
    frame();
    EXPECT_EQ(journal_.take(), "target.exitStart target.exit target~ b~");
}

}  // namespace
}  // namespace zorvi::testing
