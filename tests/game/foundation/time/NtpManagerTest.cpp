// The time-service client against the stand-in time service: address fallback, the device
// clock after four failures, the login-day bookkeeping and the seconds its callbacks get.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "Classes/foundation/NtpManager.h"
#include "Classes/foundation/TimeServiceText.h"
#include "TimeFixture.h"
#include "engine/base/Log.h"

namespace time_test {
namespace {

using Answer = zorvi::StandInServers::Answer;

// Drives the time-service client from request to callback and checks what it reports, logs and
// stores. A test queues the server's answers, makes a manager, and lets syncOnce send a request
// and run frames until the now-callback has been called. Answers have to be queued before the
// request that uses them. The recorders keep the values passed to the callbacks, while the
// settings store carries the login bookkeeping from one sync to the next within a test.
struct NowRecorder : NtpNowTimeCallBack {
    std::vector<double> seconds;
    void callback(NtpManager*, double s) override { seconds.push_back(s); }
};

// Records the counts from the time-callback. The destructor reports through an outside flag
// because the object can no longer be asked once it is gone, so the flag must outlive the
// recorder.
struct CountRecorder : NtpCallBack {
    std::vector<int> counts;
    bool* deleted = nullptr;
    ~CountRecorder() override {
        if (deleted) *deleted = true;
    }
    void callback(NtpManager*, int count) override { counts.push_back(count); }
};

int countLines(const zorvi::LogCapture& log, const std::string& fragment) { return log.count(fragment); }

class NtpManagerTest : public ClockTest {
protected:
    // Sends one request and runs frames until the now-callback has heard it.
    bool syncOnce(NtpManager* ntp) {
        // Taken before the request, so a callback made during request() itself would count too.
        // The result is false if nothing is heard within the time limit of framesUntil.
        const std::size_t before = now_.seconds.size();
        ntp->request();
        return framesUntil([&] { return now_.seconds.size() > before; });
    }

    // The new manager starts with one reference and the RefPtr adds its own. Releasing the first
    // leaves the returned pointer as the only owner, so the manager goes away with it.
    zorvi::RefPtr<NtpManager> make(NtpCallBack* counts = nullptr) {
        NtpManager* ntp = new NtpManager(counts, &now_);
        zorvi::RefPtr<NtpManager> held(ntp);
        ntp->release();
        return held;
    }

    // Passed to each manager by address. As a fixture member it outlives the managers held in a
    // test body.
    NowRecorder now_;
};

TEST_F(NtpManagerTest, AddressesInTheClientsOrder) {
    zorvi::RefPtr<NtpManager> ntp = make();
    EXPECT_EQ(ntp->getAddress(0), "https://time1.quorvel.invalid/cgi-bin/time");
    EXPECT_EQ(ntp->getAddress(1), "https://time2.quorvel.invalid/cgi-bin/time");
    EXPECT_EQ(ntp->getAddress(2), "http://time1.quorvel.invalid/cgi-bin/time");
    EXPECT_EQ(ntp->getAddress(3), "http://time2.quorvel.invalid/cgi-bin/time");
}

TEST_F(NtpManagerTest, AFailedAddressMovesOnToTheNext) {
    ScopedTimeZone zone("Asia/Tokyo");
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        int retries;
    };
    Answer close;
    close.kind = Answer::Kind::Close;
    const Case cases[] = {
        {"500 then 200", {status(500), text(kServiceText)}, 1},
        {"a 200 that is not a time text", {text("hello"), text(kServiceText)}, 1},
        {"a portal page, a closed connection", {text("<html>Sign in</html>"), close, text(kServiceText)}, 2},
        {"three failures", {status(404), status(500), status(503), text(kServiceText)}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        servers().setTimeAnswers(c.answers);
        // The recorder is shared by all cases, so the previous reading has to go before the check
        // for exactly one. The manager and the log capture are new in each round, which keeps the
        // address index and the line counts per case.
        now_.seconds.clear();
        zorvi::RefPtr<NtpManager> ntp = make();
        zorvi::LogCapture log;
        ASSERT_TRUE(syncOnce(ntp.get()));
        // Each failed address adds one retry line, and the first request has none: three failures
        // mean four request lines and three retry lines.
        EXPECT_EQ(countLines(log, "--> request server uri: "), c.retries + 1);
        EXPECT_EQ(countLines(log, "--> retry count: "), c.retries);
        EXPECT_TRUE(log.contains("--> retry count: " + std::to_string(c.retries)));
        EXPECT_TRUE(log.contains(std::string("--> ") + kServiceText));
        // Japan time on a device in Japan: the reading itself, counted as UTC.
        ASSERT_EQ(now_.seconds.size(), 1u);
        EXPECT_EQ(now_.seconds[0], wallClock(2026, 12, 21, 9, 5, 3));
    }
}

TEST_F(NtpManagerTest, FourFailuresGiveTheDevicesLocalWallClock) {
    ScopedTimeZone zone("Africa/Lagos");
    // The offset is in minutes and has to agree with the zone set above: Lagos is one hour ahead
    // of UTC, which is the 3600 seconds added below.
    NtpManager::timezone_diff = 60;
    servers().setTimeAnswers({status(500), status(500), status(500), status(500)});
    zorvi::RefPtr<NtpManager> ntp = make();
    zorvi::LogCapture log;
    ASSERT_TRUE(syncOnce(ntp.get()));
    // Four requests fail but only three retries are logged, since no address is left after the
    // fourth.
    EXPECT_EQ(countLines(log, "--> retry count: "), 3);
    const double expected = static_cast<double>(std::time(nullptr)) + 3600;
    // The device clock keeps running between the callback and this line, hence a tolerance instead
    // of equality.
    EXPECT_LE(std::fabs(now_.seconds[0] - expected), 5.0) << now_.seconds[0] - expected;
    // The bookkeeping keeps the device's text.
    const std::string stored = store()->getStringForKey("last_login_update_time", "");
    EXPECT_EQ(stored.rfind("nil ", 0), 0u) << stored;
}

TEST_F(NtpManagerTest, AnIndexPastTheLastAddressAnswersFromTheDeviceClock) {
    servers().setTimeAnswers({status(500), status(500), status(500), status(500)});
    zorvi::RefPtr<NtpManager> ntp = make();
    ASSERT_TRUE(syncOnce(ntp.get()));
    // After the last failure the index stays one past the final address, which is the state the
    // next request starts from.
    EXPECT_EQ(ntp->getAddressIndex(), NtpManager::kAddressCount);
    zorvi::LogCapture log;
    // No frames run after this call, so the second reading must have been delivered before it
    // returned, without any server being asked.
    ntp->request(&NtpManager::callback);
    EXPECT_EQ(now_.seconds.size(), 2u);
    EXPECT_FALSE(log.contains("--> request server uri"));
}

TEST_F(NtpManagerTest, KeepsTheLoginDays) {
    ScopedTimeZone zone("Asia/Tokyo");
    zorvi::RefPtr<NtpManager> ntp = make();
    const std::string first = "Mon Dec 21 09:05:03 2026 JST";
    const std::string sameDay = "Mon Dec 21 23:59:59 2026 JST";
    const std::string nextDay = "Tue Dec 22 00:00:01 2026 JST";

    // First sync ever.
    servers().setTimeAnswers({text(first)});
    ASSERT_TRUE(syncOnce(ntp.get()));
    EXPECT_EQ(store()->getStringForKey("last_login_update_time", "?"), first);
    // The default of -1 differs from the expected 0, so a key that was never written fails the
    // check. The "?" defaults do the same for the texts.
    EXPECT_EQ(store()->getIntegerForKey("temp_continue_login_days_update", -1), 0);
    EXPECT_EQ(store()->getStringForKey("temp_last_login_update_time", "?"), "");
    EXPECT_EQ(store()->getIntegerForKey("sns_posted", -1), 0);

    // The same Japan day: only the empty later-day text is filled.
    store()->setIntegerForKey("sns_posted", 1);
    servers().setTimeAnswers({text(sameDay)});
    ASSERT_TRUE(syncOnce(ntp.get()));
    EXPECT_EQ(store()->getStringForKey("last_login_update_time", "?"), first);
    EXPECT_EQ(store()->getIntegerForKey("temp_continue_login_days_update", -1), 0);
    EXPECT_EQ(store()->getStringForKey("temp_last_login_update_time", "?"), sameDay);
    EXPECT_EQ(store()->getIntegerForKey("sns_posted", -1), 1);

    // One calendar day later.
    servers().setTimeAnswers({text(nextDay)});
    ASSERT_TRUE(syncOnce(ntp.get()));
    EXPECT_EQ(store()->getStringForKey("last_login_update_time", "?"), first);
    // Days are counted by calendar date, not by 24-hour spans: the first login was at 09:05:03,
    // less than 15 hours before this answer, and it still counts 1.
    EXPECT_EQ(store()->getIntegerForKey("temp_continue_login_days_update", -1), 1);
    EXPECT_EQ(store()->getStringForKey("temp_last_login_update_time", "?"), nextDay);
}

TEST_F(NtpManagerTest, TheTimeCallbackCountsLocalDaysSinceTheLastSync) {
    ScopedTimeZone zone("Asia/Tokyo");
    CountRecorder counts;
    zorvi::RefPtr<NtpManager> ntp = make(&counts);
    const char* const answers[] = {"Mon Dec 21 09:05:03 2026 JST", "Mon Dec 21 22:00:00 2026 JST",
                                   "Wed Dec 23 00:00:00 2026 JST", "Tue Dec 22 12:00:00 2026 JST"};
    for (const char* line : answers) {
        servers().setTimeAnswers({text(line)});
        ASSERT_TRUE(syncOnce(ntp.get()));
    }
    // None stored, the same day, two days on, a day back (none).
    EXPECT_EQ(counts.counts, (std::vector<int>{0, 0, 2, 0}));
    // The latest answer is stored even though it lies before the previous one.
    EXPECT_EQ(store()->getStringForKey("last_get_time", ""), answers[3]);
    EXPECT_EQ(store()->getIntegerForKey("next_update_time_sec", -1), 12 * 3600);
}

TEST_F(NtpManagerTest, ForcedUpdateCountsHoursFromTheDeviceClock) {
    ScopedTimeZone zone("Asia/Tokyo");
    CountRecorder counts;
    zorvi::RefPtr<NtpManager> ntp = make(&counts);
    // The extra ten seconds put the stored time clearly past five full hours, and the part of an
    // hour is dropped.
    store()->setStringForKey("last_get_time", formatLocalTime(std::time(nullptr) - 5 * 3600 - 10));
    // The callbacks run inside this call; no frames are needed.
    ntp->forceUpdate();
    EXPECT_EQ(counts.counts, (std::vector<int>{5}));
    // The now-callback gets the local wall clock, as after an answer.
    ASSERT_EQ(now_.seconds.size(), 1u);
    EXPECT_LE(std::fabs(now_.seconds[0] - (static_cast<double>(std::time(nullptr)) + 9 * 3600)), 5.0);

    // A stored time in the future counts 0 and stays.
    const std::string future = formatLocalTime(std::time(nullptr) + 7200);
    store()->setStringForKey("last_get_time", future);
    ntp->forceUpdate();
    EXPECT_EQ(counts.counts.back(), 0);
    EXPECT_EQ(store()->getStringForKey("last_get_time", ""), future);

    bool deleted = false;
    // Allocated with new because close() deletes the time-callback. A recorder on the stack, like
    // counts above, must not be given to a manager that will be closed.
    CountRecorder* owned = new CountRecorder();
    owned->deleted = &deleted;
    zorvi::RefPtr<NtpManager> closing = make(owned);
    closing->close();
    EXPECT_TRUE(deleted);
    closing->forceUpdate();  // no time-callback left
}

TEST_F(NtpManagerTest, ADetachedCallbackHearsNoLateAnswer) {
    servers().setTimeAnswers({text(kServiceText)});
    zorvi::RefPtr<NtpManager> ntp = make();
    ntp->request();
    // Detached after the request has gone out but before any frame has run, so the answer is still
    // to come.
    ntp->setNowTimeCallBack(nullptr);
    zorvi::LogCapture log;
    // With no callback to wait for, the logged answer text is the proof that the answer did
    // arrive. Without it the empty recorder would show nothing.
    ASSERT_TRUE(framesUntil([&] { return log.contains(std::string("--> ") + kServiceText); }));
    EXPECT_TRUE(now_.seconds.empty());
}

}  // namespace
}  // namespace time_test
