// The notification centre: who hears a post, changes made during a post, observer lifetime.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "tests/support/DirectorFixture.h"

namespace zorvi::testing {
namespace {

// An observer that journals what it hears and when it dies. It holds a plain pointer to the
// journal, which must therefore outlive it.
class Observer : public Node {
public:
    static Observer* create(Journal& journal, const std::string& name) {
        return createAutoreleased<Observer>(&journal, name);
    }
    bool init(Journal* journal, const std::string& name) {
        journal_ = journal;
        name_ = name;
        return Node::init();
    }
    ~Observer() override { journal_->add(name_ + "~"); }
    // The suffix tells whether the post carried an object, so a lost or an invented one changes
    // the journal.
    void onNotice(Ref* object) { journal_->add(name_ + (object ? "(obj)" : "")); }
    const std::string& name() const { return name_; }

private:
    Journal* journal_ = nullptr;
    std::string name_;
};

class NotificationCenterTest : public DirectorFixture {
protected:
    static NotificationCenter* center() { return NotificationCenter::getInstance(); }
    Observer* observer(const std::string& name) {
        // The RefPtr keeps the observer alive whatever the pool or the centre does, so tests can
        // use the plain pointer until the fixture is destroyed. Growing the vector moves only the
        // RefPtrs, not the observers.
        kept_.emplace_back(Observer::create(journal_, name));
        return kept_.back().get();
    }
    std::vector<RefPtr<Observer>> kept_;
};

TEST_F(NotificationCenterTest, PostReachesTheObserversOfItsNameAndObject) {
    RefPtr<Node> sender(Node::create());
    center()->addObserver(observer("a"), &Observer::onNotice, "EVENT_WINDOW_FOREGROUND");
    // Registered with a sender, so b hears only posts carrying that object. The others name none
    // and hear every post of their name.
    center()->addObserver(observer("b"), &Observer::onNotice, "EVENT_WINDOW_FOREGROUND", sender.get());
    center()->addObserver(observer("c"), [this](Ref*) { journal_.add("c"); }, "EVENT_KEY_BACK");
    center()->addObserver(observer("d"), &Observer::onNotice, "EVENT_WINDOW_FOREGROUND");
    struct Case {
        const char* name;
        Ref* object;
        const char* heard;
    };
    const Case cases[] = {
        {"EVENT_WINDOW_FOREGROUND", nullptr, "a d"},
        {"EVENT_WINDOW_FOREGROUND", sender.get(), "a(obj) b(obj) d(obj)"},
        {"EVENT_KEY_BACK", nullptr, "c"},
        {"EVENT_NOBODY", nullptr, ""},
    };
    // The second case reaches a, b and d in the order they were added. In the first, the post has
    // no object and b is passed over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        center()->postNotification(c.name, c.object);
        EXPECT_EQ(journal_.take(), c.heard);
    }
}

TEST_F(NotificationCenterTest, ObservationsAreAddedOnceAndRemovedByTargetAndName) {
    Observer* a = observer("a");
    center()->addObserver(a, &Observer::onNotice, "X");
    center()->addObserver(a, &Observer::onNotice, "X");  // the same again: ignored
    center()->addObserver(a, &Observer::onNotice, "Y");
    center()->postNotification("X");
    EXPECT_EQ(journal_.take(), "a");

    center()->removeObserver(a, "X");
    EXPECT_FALSE(center()->hasObserver(a, "X"));
    EXPECT_TRUE(center()->hasObserver(a, "Y"));
    center()->postNotification("X");
    EXPECT_EQ(journal_.take(), "");
    center()->addObserver(a, &Observer::onNotice, "X");
    // Two observations are left, Y and the X just added again. The duplicate ignored earlier does
    // not count.
    EXPECT_EQ(center()->removeAllObservers(a), 2);
    center()->postNotification("X");
    center()->postNotification("Y");
    EXPECT_EQ(journal_.take(), "");
}

TEST_F(NotificationCenterTest, ChangesDuringAPostApplyToTheRestOfIt) {
    Observer *first = observer("first"), *second = observer("second"), *late = observer("late");
    // In the first post this callback removes itself and second, and adds late, so only "first" is
    // heard. By the next post late is the one observer left.
    center()->addObserver(
        first,
        [&](Ref*) {
            journal_.add("first");
            center()->removeObserver(first, "X");   // itself
            center()->removeObserver(second, "X");  // not yet asked: not called any more
            center()->addObserver(late, &Observer::onNotice, "X");  // from the next post
        },
        "X");
    center()->addObserver(second, &Observer::onNotice, "X");
    center()->postNotification("X");
    EXPECT_EQ(journal_.take(), "first");
    center()->postNotification("X");
    EXPECT_EQ(journal_.take(), "late");
}

TEST_F(NotificationCenterTest, ObserversStayAliveWhileTheyObserve) {
    // Created without the fixture's helper, which would keep a reference of its own. Only the pool
    // and then the centre own this one.
    Observer* o = Observer::create(journal_, "o");
    center()->addObserver(
        o,
        [&, o](Ref*) {
            // The post has to keep its target alive until the callback returns. "after" coming
            // before "o~" shows that the observer outlives the removal of its last observation.
            center()->removeAllObservers(o);  // the centre held the last reference
            journal_.add("after");
        },
        "X");
    frame();  // drains the pool: only the centre holds it now
    EXPECT_EQ(journal_.take(), "");
    center()->postNotification("X");
    EXPECT_EQ(journal_.take(), "after o~");
}

}  // namespace
}  // namespace zorvi::testing
