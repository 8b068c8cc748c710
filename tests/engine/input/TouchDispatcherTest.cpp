// Touch dispatch: who is asked in which order, what claimers get, changes made during a
// dispatch, dispatch switched off, and layers registering themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/ProbeLayer.h"

namespace zorvi::testing {
namespace {

// A delegate that is not a node: it records the touches it is given.
class Recorder : public Ref, public TouchDelegate {
public:
    bool onTouchBegan(Touch* t) override {
        record("began", t);
        // Claims each touch, which is what makes the dispatcher send the later moves and the end
        // of that touch here as well.
        return true;
    }
    void onTouchMoved(Touch* t) override { record("moved", t); }
    void onTouchEnded(Touch* t) override { record("ended", t); }
    void onTouchesBegan(const std::vector<Touch*>& ts) override { recordAll("all-began", ts); }
    void onTouchesEnded(const std::vector<Touch*>& ts) override { recordAll("all-ended", ts); }

    // The values of a touch as they were inside the callback, copied so that a test can compare
    // the phases once the dispatch is over without holding on to the Touch.
    struct Seen {
        std::string phase;
        int id;
        Vec2 location, previous, start, inView;
    };
    std::vector<Seen> seen;

private:
    void record(const char* phase, Touch* t) {
        seen.push_back({phase, t->getId(), t->getLocation(), t->getPreviousLocation(), t->getStartLocation(),
                        t->getLocationInView()});
    }
    void recordAll(const char* phase, const std::vector<Touch*>& ts) {
        // A batch is flattened into one entry per touch, in the order given, so a call with two
        // touches leaves two entries of the same phase.
        for (Touch* t : ts) record(phase, t);
    }
};

class TouchDispatcherTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        scene_ = runEmptyScene();
    }
    static TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
    // A probe in the running scene, registered by hand.
    ProbeLayer* handler(const std::string& name, int priority, bool swallows, bool claims) {
        ProbeLayer* p = probe(name);
        p->claims = claims;
        // Registration is done directly, without switching touch on in the layer, so each test
        // sets the priority and the swallowing itself. What the layer answers to began comes from
        // claims.
        touches()->addTargetedDelegate(p, priority, swallows);
        return p;
    }
    ProbeLayer* probe(const std::string& name) {
        ProbeLayer* p = ProbeLayer::create(journal_, name);
        p->quiet = true;
        // The probe has to be in the running scene, since the dispatcher passes over layers that
        // are not running even when they are registered.
        scene_->addChild(p);
        p->quiet = false;
        return p;
    }
    Recorder* recorder() {
        recorders_.emplace_back(new Recorder());
        // The RefPtr holds its own reference, so the one from new is given up here and recorders_
        // is left as the owner. Releasing before the RefPtr exists would destroy the object.
        recorders_.back()->release();
        return recorders_.back().get();
    }
    void TearDown() override {
        // The order matters: the director is reset while the recorders still exist, and only then
        // are they let go, so a delegate does not disappear while it may still be registered.
        director()->reset();
        recorders_.clear();
        DirectorFixture::TearDown();
    }

    Scene* scene_ = nullptr;
    std::vector<RefPtr<Recorder>> recorders_;
};

// Each case registers its handlers in the listed order and makes one tap, a began followed by an
// ended. Registration order counts only between equal priorities, where the newest goes first;
// that is how a button registered after its popup at -128 gets ahead of it.
TEST_F(TouchDispatcherTest, HandlersAreAskedByPriorityThenNewestFirst) {
    struct H {
        const char* name;
        int priority;
        bool swallows;
        bool claims;
    };
    struct Case {
        const char* name;
        std::vector<H> registered;  // in registration order
        const char* tap;
    };
    // In the swallowing case b (-5) is asked first and declines, a (0) claims and swallows, and c
    // (5) is never asked; the end then goes to a alone. Swallowing needs a claim: in the first two
    // cases all three handlers swallow but none claims, so all are asked.
    const Case cases[] = {
        {"lower number first", {{"a", 0, true, false}, {"b", -10, true, false}, {"c", 10, true, false}},
         "b.began a.began c.began"},
        {"equal priorities: newest first", {{"a", 0, true, false}, {"b", 0, true, false}, {"c", 0, true, false}},
         "c.began b.began a.began"},
        {"a swallowing claim stops the touch", {{"a", 0, true, true}, {"b", -5, false, false}, {"c", 5, true, true}},
         "b.began a.began a.ended"},
        {"a popup's buttons at the popup's own priority",
         {{"screen", 0, true, true}, {"popup", -128, true, true}, {"button", -128, true, true}},
         "button.began button.ended"},
        {"a later popup blocks the buttons of the one below",
         {{"popup1", -128, true, true}, {"button1", -128, true, true}, {"popup2", -128, true, true}},
         "popup2.began popup2.ended"},
        {"claims that do not swallow share the touch", {{"a", 0, true, true}, {"b", -1, false, true}},
         "b.began a.began b.ended a.ended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Probes from earlier cases stay in the running scene, so without this they would still be
        // registered and answer the tap too.
        touches()->removeAllDelegates();
        for (const H& h : c.registered) handler(h.name, h.priority, h.swallows, h.claims);
        touches()->tap({5, 5});
        EXPECT_EQ(journal_.take(), c.tap);
    }
}

// Both are asked, because the claim of a does not swallow. The declining b hears nothing after
// began, while a gets the move and the end. A cancelled touch closes in the same way as an ended
// one and leaves no active touch behind.
TEST_F(TouchDispatcherTest, ClaimersGetTheMovesAndTheEndOfTheirTouch) {
    handler("a", -1, false, true);
    handler("b", 0, true, false);
    touches()->touchBegan(1, {10, 20});
    EXPECT_EQ(journal_.take(), "a.began b.began");
    touches()->touchMoved(1, {15, 20});
    touches()->touchEnded(1, {15, 20});
    EXPECT_EQ(journal_.take(), "a.moved a.ended");
    touches()->touchBegan(2, {1, 1});
    touches()->touchCancelled(2, {1, 1});
    EXPECT_EQ(journal_.take(), "a.began b.began a.cancelled");
    EXPECT_EQ(touches()->getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, TouchesCarryTheirLocations) {
    // The height is what turns the y axis over for the view location: 1000 - 50 = 950 for the move
    // below.
    director()->setWinSize({640, 1000});
    Recorder* r = recorder();
    touches()->addTargetedDelegate(r, 0, true);
    touches()->touchBegan(7, {10, 20});
    touches()->touchMoved(7, {30, 50});
    touches()->touchEnded(7, {35, 60});
    ASSERT_EQ(r->seen.size(), 3u);
    // The previous location steps along with each event, so the end reports (30, 50) from the
    // move, whereas the start stays at (10, 20), where the touch began.
    const Recorder::Seen& moved = r->seen[1];
    EXPECT_EQ(moved.id, 7);
    EXPECT_EQ(moved.location, Vec2(30, 50));
    EXPECT_EQ(moved.previous, Vec2(10, 20));
    EXPECT_EQ(moved.start, Vec2(10, 20));
    EXPECT_EQ(moved.inView, Vec2(30, 950));  // origin top-left
    EXPECT_EQ(r->seen[2].previous, Vec2(30, 50));
}

// The fate of a touch is settled when it begins. Touch 1 is swallowed by left, so the recorder is
// not told of its end either, although the closing batch carries all three ids; touches 2 and 3,
// which left declines, arrive at both ends.
TEST_F(TouchDispatcherTest, StandardDelegatesGetWhatWasNotSwallowed) {
    ProbeLayer* left = handler("left", 0, true, true);
    Recorder* all = recorder();
    touches()->addStandardDelegate(all, 0);
    touches()->touchesBegan({{1, {10, 10}}});  // taken by the swallowing targeted handler
    left->claims = false;
    touches()->touchesBegan({{2, {600, 10}}, {3, {610, 10}}});
    touches()->touchesEnded({{1, {10, 10}}, {2, {600, 10}}, {3, {610, 10}}});
    std::string seen;
    for (const auto& s : all->seen) seen += s.phase + ":" + std::to_string(s.id) + " ";
    EXPECT_EQ(seen, "all-began:2 all-began:3 all-ended:2 all-ended:3 ");
}

// The asking order is quitter (-5), remover (0), victim (10). The quitter's new registration does
// not get it asked twice, victim is gone before its turn, and later is not called for a touch that
// was already being dispatched.
TEST_F(TouchDispatcherTest, ChangesDuringADispatchTakeEffectForTheRestOfIt) {
    ProbeLayer* later = nullptr;
    ProbeLayer* victim = handler("victim", 10, true, true);
    ProbeLayer* remover = handler("remover", 0, false, false);
    remover->onBegan = [&](ProbeLayer*) {
        touches()->removeDelegate(victim);                        // not asked any more
        if (!later) later = handler("later", -10, false, false);  // asked from the next touch
    };
    ProbeLayer* quitter = handler("quitter", -5, true, true);
    // With a claim the swallowing quitter would keep the touch, and remover would never be asked.
    quitter->claims = false;
    quitter->onBegan = [](ProbeLayer* self) {
        // Removing and registering itself again within the dispatch.
        director()->getTouchDispatcher()->removeDelegate(self);
        director()->getTouchDispatcher()->addTargetedDelegate(self, -5, true);
    };
    touches()->tap({1, 1});
    EXPECT_EQ(journal_.take(), "quitter.began remover.began");
    EXPECT_FALSE(touches()->hasDelegate(victim));
    EXPECT_TRUE(touches()->hasDelegate(quitter));
    // Without the hooks the second tap changes nothing, so it shows the lasting order: later at
    // -10 now leads.
    remover->onBegan = nullptr;
    quitter->onBegan = nullptr;
    touches()->tap({1, 1});
    EXPECT_EQ(journal_.take(), "later.began quitter.began remover.began");

    // A claimer that removes itself inside began gets nothing more of its touch.
    touches()->removeAllDelegates();
    // The claim still counts after the removal: below is not asked although it has the next turn,
    // and the touch ends without a call to anyone.
    ProbeLayer* once = handler("once", 0, true, true);
    once->onBegan = [](ProbeLayer* self) { director()->getTouchDispatcher()->removeDelegate(self); };
    handler("below", 5, true, true);
    touches()->tap({1, 1});
    EXPECT_EQ(journal_.take(), "once.began");
}

TEST_F(TouchDispatcherTest, NobodyIsAskedWhileOffOrWhenNotRunning) {
    handler("a", 0, true, true);
    // This touch begins with dispatch on and ends with it off. The handler is not told of the end,
    // yet the touch is still taken off the active list, so nothing is left over when dispatch
    // comes back.
    touches()->touchBegan(1, {1, 1});
    touches()->setDispatchEvents(false);
    touches()->touchEnded(1, {1, 1});
    touches()->tap({1, 1});
    EXPECT_EQ(journal_.take(), "a.began");
    EXPECT_EQ(touches()->getActiveTouchCount(), 0u);
    touches()->setDispatchEvents(true);
    touches()->tap({1, 1});
    EXPECT_EQ(journal_.take(), "a.began a.ended");

    // Registered by hand and taken out of the scene without unregistering: skipped.
    ProbeLayer* gone = handler("gone", -1, true, true);
    // At -1 and swallowing, this handler would take the tap before a; the journal shows a
    // receiving the whole touch instead.
    gone->quiet = true;
    gone->removeFromParentAndCleanup(false);
    gone->quiet = false;
    touches()->tap({1, 1});
    EXPECT_EQ(journal_.take(), "a.began a.ended");
}

TEST_F(TouchDispatcherTest, UnexpectedTouchIdsAreLoggedAndIgnored) {
    handler("a", 0, true, true);
    LogCapture log;
    touches()->touchBegan(1, {1, 1});
    // The second began for an id that is down changes nothing for the handler: a is not asked
    // again, and the first touch stays open until its own end below.
    touches()->touchBegan(1, {2, 2});
    touches()->touchMoved(9, {1, 1});
    touches()->touchEnded(9, {1, 1});
    EXPECT_EQ(journal_.take(), "a.began");
    EXPECT_TRUE(log.contains("touch 1 began while down"));
    EXPECT_TRUE(log.contains("touch 9 is not down"));
    touches()->touchEnded(1, {1, 1});
    EXPECT_EQ(journal_.take(), "a.ended");
}

TEST_F(TouchDispatcherTest, LayersRegisterWhileRunningAndChildrenComeFirst) {
    // A popup swallowing at -128 whose button, a child at the same priority, must still work.
    ProbeLayer* popup = ProbeLayer::create(journal_, "popup");
    popup->setTouchPriority(-128);
    popup->setTouchEnabled(true);
    ProbeLayer* button = ProbeLayer::create(journal_, "button");
    button->setTouchPriority(-128);
    button->setTouchEnabled(true);
    popup->addChild(button);
    EXPECT_FALSE(touches()->hasDelegate(popup));  // not running yet
    scene_->addChild(popup);
    // These layers are not quiet, so the entries made on entering the scene are dropped here
    // before the taps are compared.
    journal_.take();
    EXPECT_TRUE(touches()->hasDelegate(popup));
    touches()->tap({1, 1});
    EXPECT_EQ(journal_.take(), "button.began button.ended");

    // Switching touch off unregisters the button at once, and popup, next in line at the same
    // priority, now claims the tap.
    button->setTouchEnabled(false);
    touches()->tap({1, 1});
    EXPECT_EQ(journal_.take(), "popup.began popup.ended");

    // Not swallowing: lower handlers see the touch too.
    ProbeLayer* screen = ProbeLayer::create(journal_, "screen");
    screen->setTouchEnabled(true);
    scene_->addChild(screen);
    popup->setSwallowsTouches(false);
    journal_.take();
    touches()->tap({1, 1});
    EXPECT_EQ(journal_.take(), "popup.began screen.began popup.ended screen.ended");
    // A new priority moves a layer that is already registered: at -200 screen comes before popup
    // (-128) and swallows the touch.
    screen->setTouchPriority(-200);
    touches()->tap({1, 1});
    EXPECT_EQ(journal_.take(), "screen.began screen.ended");

    // Leaving the scene takes the children along, so button reports its exit hooks too, even with
    // touch switched off. Parents go before children within each of the two steps.
    popup->removeFromParent();
    EXPECT_EQ(journal_.take(), "popup.exitStart button.exitStart popup.exit button.exit");
    EXPECT_FALSE(touches()->hasDelegate(popup));

    // The change of mode takes effect while the layer is registered: it moves to the standard
    // delegates and stays registered.
    screen->setTouchMode(Layer::TouchMode::AllAtOnce);
    touches()->tap({1, 1});
    EXPECT_EQ(journal_.take(), "");  // a standard delegate: the targeted hooks are not called
    EXPECT_TRUE(touches()->hasDelegate(screen));
}

}  // namespace
}  // namespace zorvi::testing
