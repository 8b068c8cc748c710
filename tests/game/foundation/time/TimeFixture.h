#pragma once
// Fixtures of the clock tests: the process's time zone for one test, and a settings store,
// the director and the stand-in servers (the game's host names sent to them) with the
// device offset back at Japan's after each test.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

#include "Classes/foundation/NtpManager.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/StorageFixture.h"
#include "support/ServerFixture.h"

namespace time_test {

// Sets TZ for its lifetime and puts the previous zone back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (hadOld_) {
            ::setenv("TZ", old_.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool hadOld_ = false;
    std::string old_;
};

// Seconds of a wall-clock reading counted as UTC.
inline double wallClock(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return static_cast<double>(timegm(&fields));
}

constexpr const char* kServiceText = "Mon Dec 21 09:05:03 2026 JST";

class ClockTest : public zorvi::testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        zorvi::Director::getInstance()->reset();
        zorvi::test::ServerFixture& servers = zorvi::test::ServerFixture::shared();
        ASSERT_TRUE(servers.prepare());
        NtpManager::timezone_diff = 540;
    }
    void TearDown() override {
        // Answers still on their way belong to this test only.
        zorvi::HttpClient::destroyInstance();
        zorvi::Director::getInstance()->reset();
        NtpManager::timezone_diff = 540;
        StorageTest::TearDown();
    }

    static zorvi::StandInServers& servers() { return zorvi::test::ServerFixture::shared().servers(); }

    // Runs frames until done() holds; false after ten wall-clock seconds.
    static bool framesUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            zorvi::Director::getInstance()->mainLoop(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static zorvi::StandInServers::Answer text(const std::string& line) {
        zorvi::StandInServers::Answer a;
        a.kind = zorvi::StandInServers::Answer::Kind::Body;
        a.body = line;
        return a;
    }
    static zorvi::StandInServers::Answer status(int code) {
        zorvi::StandInServers::Answer a;
        a.kind = zorvi::StandInServers::Answer::Kind::Status;
        a.status = code;
        return a;
    }
};

}  // namespace time_test
