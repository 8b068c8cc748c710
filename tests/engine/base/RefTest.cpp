/*
 * Checks reference counts, the autorelease pool, RefPtr and the log sink. A type that counts its
 * living instances turns a leak or an early free into a wrong number. That count and the pool are
 * shared by the tests, so each has to leave both empty.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

using namespace zorvi;

namespace {

struct Tracked : Ref {
    static int alive;
    bool ok = true;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    bool init(bool succeed = true) { return ok = succeed; }
};
int Tracked::alive = 0;

}  // namespace

TEST(Ref, CreateAutoreleasesAndDrainFrees) {
    Tracked* t = createAutoreleased<Tracked>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getReferenceCount(), 1u);
    // The pool owns the first reference. This makes it 2, and the drain takes it back to 1 instead
    // of freeing the object.
    t->retain();
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(t->getReferenceCount(), 1u);
    t->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, FailedInitGivesNullAndFrees) {
    EXPECT_EQ(createAutoreleased<Tracked>(false), nullptr);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
}

TEST(Ref, AutoreleaseDuringDrainWaitsForNextDrain) {
    struct Chain : Ref {
        Ref* next = nullptr;
        // Runs in the middle of a drain, when the pool frees the Chain. The object added here must
        // wait for the next drain, so it is still alive after the first.
        ~Chain() override { if (next) next->autorelease(); }
    };
    auto* a = new Chain;
    auto* b = new Tracked;
    a->next = b;
    a->autorelease();
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(b));
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, RefPtrHoldsOneReference) {
    auto* t = new Tracked;
    {
        // The object starts with one reference from new; p and its copy q add one each, which
        // makes 3.
        RefPtr<Tracked> p(t);
        RefPtr<Tracked> q = p;
        EXPECT_EQ(t->getReferenceCount(), 3u);
        q.reset();
        EXPECT_EQ(t->getReferenceCount(), 2u);
    }
    EXPECT_EQ(t->getReferenceCount(), 1u);
    t->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Log, CaptureFormatsAndRestoresSink) {
    std::vector<std::string> outer;
    LogSink old = setLogSink([&](const std::string& l) { outer.push_back(l); });
    {
        LogCapture capture;
        log("Class::method %d [%s]\n", 7, "x");
        // Joining first makes sure the other thread's line is in before the lines are counted.
        std::thread([] { log("from another thread"); }).join();
        ASSERT_EQ(capture.lines().size(), 2u);
        EXPECT_EQ(capture.lines()[0], "Class::method 7 [x]");
        EXPECT_TRUE(capture.contains("another"));
    }
    // The capture has ended and given the sink back to the outer one, which must hold this line
    // and none of the captured ones.
    log("after");
    setLogSink(old);
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0], "after");
}
