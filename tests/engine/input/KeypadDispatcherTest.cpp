// The back key: delivered to the layers that enabled it, topmost first, then posted as the
// notification "EVENT_KEY_BACK".
#include <gtest/gtest.h>

#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Scene.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/ProbeLayer.h"

namespace zorvi::testing {
namespace {

class KeypadDispatcherTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        // A running scene has to exist before any layer is added, because a layer is registered
        // for the key only while it runs.
        scene_ = runEmptyScene();
    }
    static KeypadDispatcher* keypad() { return director()->getKeypadDispatcher(); }
    ProbeLayer* layer(Node* parent, const std::string& name, int z) {
        ProbeLayer* p = ProbeLayer::create(journal_, name);
        p->setKeypadEnabled(true);
        // Adding a layer to a running scene calls its enter hooks; quiet keeps them out of the
        // journal, so that a test reads only the key deliveries that follow.
        p->quiet = true;
        parent->addChild(p, z);
        p->quiet = false;
        return p;
    }

    Scene* scene_ = nullptr;
};

// Position in the scene decides, not order of registration: popup (z 100) is asked first, then
// panel before its parent screen (z 0), then under (z -1). No layer here keeps the key from the
// next one or from the notification.
TEST_F(KeypadDispatcherTest, TopmostLayerFirstThenTheNotification) {
    ProbeLayer* screen = layer(scene_, "screen", 0);
    layer(scene_, "popup", 100);
    layer(scene_, "under", -1);
    layer(screen, "panel", 5);
    // A layer in no scene, marked running by hand, comes after the scene's layers.
    RefPtr<ProbeLayer> loose(ProbeLayer::create(journal_, "loose"));
    loose->setRunning(true);
    keypad()->addDelegate(loose.get());
    RefPtr<Node> listener(Node::create());
    NotificationCenter::getInstance()->addObserver(
        listener.get(), [this](Ref*) { journal_.add("EVENT_KEY_BACK"); }, KeypadDispatcher::BACK_KEY_NOTIFICATION);

    keypad()->dispatchBackKey();
    EXPECT_EQ(journal_.take(), "popup.back panel.back screen.back under.back loose.back EVENT_KEY_BACK");
}

TEST_F(KeypadDispatcherTest, OnlyRunningLayersWithTheKeyEnabledGetIt) {
    ProbeLayer* screen = layer(scene_, "screen", 0);
    RefPtr<ProbeLayer> outside(ProbeLayer::create(journal_, "outside"));
    outside->setKeypadEnabled(true);  // not running: not registered
    EXPECT_FALSE(keypad()->hasDelegate(outside.get()));
    keypad()->dispatchBackKey();
    EXPECT_EQ(journal_.take(), "screen.back");

    screen->setKeypadEnabled(false);
    keypad()->dispatchBackKey();
    EXPECT_EQ(journal_.take(), "");
    screen->setKeypadEnabled(true);
    screen->quiet = true;
    // Leaving the scene ends the registration although the key setting stays on, so adding the
    // layer back is enough to get the key again.
    screen->removeFromParentAndCleanup(false);
    EXPECT_FALSE(keypad()->hasDelegate(screen));
    scene_->addChild(screen);
    screen->quiet = false;
    keypad()->dispatchBackKey();
    EXPECT_EQ(journal_.take(), "screen.back");
}

// The first press gives popup.back alone: screen is switched off before its turn, and added,
// though above popup at z 20, waits for the next press. By then popup and screen are both off, so
// only added answers.
TEST_F(KeypadDispatcherTest, ChangesDuringTheKeyApplyToTheRestOfIt) {
    ProbeLayer* screen = layer(scene_, "screen", 0);
    ProbeLayer* popup = layer(scene_, "popup", 10);
    ProbeLayer* added = nullptr;
    popup->onBack = [&](ProbeLayer* self) {
        // The popup closes and takes the key from the screen below for this press.
        screen->setKeypadEnabled(false);
        self->setKeypadEnabled(false);
        added = layer(scene_, "added", 20);
    };
    keypad()->dispatchBackKey();
    EXPECT_EQ(journal_.take(), "popup.back");
    popup->onBack = nullptr;
    keypad()->dispatchBackKey();
    EXPECT_EQ(journal_.take(), "added.back");
    EXPECT_TRUE(keypad()->hasDelegate(added));
}

}  // namespace
}  // namespace zorvi::testing
