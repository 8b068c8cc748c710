// The new-app list's one download: made by the clock's first synchronisation, from the
// address the strings file gives for the list's default address.
#include <gtest/gtest.h>

#include <string>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TimeManager.h"
#include "Classes/transfer/NewAppTitleManager.h"
#include "engine/base/Log.h"
#include "game/foundation/time/TimeFixture.h"

namespace time_test {
namespace {

// Counts matching lines, not occurrences: a line that holds the fragment twice still adds 1. The
// fragment may stand anywhere in the line.
int linesWith(const zorvi::LogCapture& log, const std::string& fragment) {
    int n = 0;
    for (const std::string& line : log.lines()) n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

TEST_F(ClockTest, TheFirstSynchronisationDownloadsTheNewAppListOnce) {
    const std::string address = NewAppTitleManager::defaultAddress();
    EXPECT_EQ(address, "https://cdn.quorvel.invalid/kelpnest/app/common/new_app_title.txt");
    zorvi::test::ServerFixture::shared().writeFile("kelpnest/app/common/new_app_title.txt",
                                                   "android,jp.co.other.app,Tue Mar 31 23:59:59 2099 JST\n");
    // The strings file maps the address to itself, so the lookup by the default address yields the
    // same text that the request's log line is matched against.
    zorvi::testing::writeRaw(assets + "en/Localizable.strings", "\"" + address + "\" = \"" + address + "\";\n");
    LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
    LanguageManager::updateSearchPath();

    TimeManager* clock = TimeManager::createUnshared();
    zorvi::LogCapture log;
    clock->callback(nullptr, wallClock(2026, 12, 21, 9, 5, 3));
    // A second answer one second later: both log a completed synchronisation, yet the request
    // count stays at 1.
    clock->callback(nullptr, wallClock(2026, 12, 21, 9, 5, 4));
    EXPECT_EQ(linesWith(log, "completed the time of synchronization"), 2);
    EXPECT_EQ(linesWith(log, "NewAppTitleManager::request " + address), 1);
    // The answer arrives in a later frame, so frames run until the status line shows up.
    EXPECT_TRUE(framesUntil([&] { return log.contains("NewAppTitleManager::onDownloadCallBack 200"); }));
    EXPECT_EQ(NewAppTitleManager::getInstance(), NewAppTitleManager::getInstance());
    // Counted again without the address, so a second request to some other address, or one made by
    // fetching the instance, would show here too.
    EXPECT_EQ(linesWith(log, "NewAppTitleManager::request"), 1);
    clock->stop();
    clock->release();
}

}  // namespace
}  // namespace time_test
