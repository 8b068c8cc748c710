// Processes killed in the middle of writing. Kept apart from the thread tests: forking a
// process that runs threads is not something the thread sanitizer accepts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/StorageFixture.h"

using namespace zorvi;
using zorvi::testing::readRaw;

namespace {

using KillTest = zorvi::testing::StorageTest;

// Runs `work` in a child that writes one int to the pipe for every step it finished.
// Once `acknowledged` steps are reported the child is killed with SIGKILL. Returns the
// highest step the child reported.
int killAfter(int acknowledged, const std::function<void(int step)>& work) {
    SettingsStore::getInstance()->close();  // no connection may cross a fork
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        for (int step = 1;; ++step) {
            work(step);
            if (::write(fds[1], &step, sizeof step) != sizeof step) ::_exit(1);
        }
    }
    ::close(fds[1]);
    int highest = 0, step = 0;
    while (::read(fds[0], &step, sizeof step) == sizeof step) {
        highest = step;
        if (step == acknowledged) ::kill(child, SIGKILL);
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return highest;
}

}  // namespace

TEST_F(KillTest, KilledWriterLosesNoAcknowledgedValue) {
    struct Case {
        const char* name;
        int batchSize;  // writes per acknowledged step
    };
    for (const Case& c : {Case{"single writes", 1}, Case{"batches", 25}}) {
        SCOPED_TRACE(c.name);
        const std::string prefix = std::string("c") + std::to_string(c.batchSize) + "_";
        const int acked = killAfter(300 / c.batchSize + 20, [&](int step) {
            SettingsStore* s = SettingsStore::getInstance();
            auto batch = s->batch();
            for (int i = 0; i < c.batchSize; ++i) s->setIntegerForKey(prefix + std::to_string(step) + "_" + std::to_string(i), step);
            s->setIntegerForKey(prefix + "last", step);
        });

        LogCapture log;
        ASSERT_TRUE(store()->reopen());
        EXPECT_FALSE(log.contains("damaged"));
        const int last = store()->getIntegerForKey(prefix + "last", -1);
        EXPECT_GE(last, acked);
        for (int step = 1; step <= acked; ++step) {
            for (int i = 0; i < c.batchSize; ++i) {
                ASSERT_EQ(store()->getIntegerForKey(prefix + std::to_string(step) + "_" + std::to_string(i), -1), step)
                    << "step " << step;
            }
        }
        // A batch cut short by the kill is lost whole, never in part.
        EXPECT_EQ(store()->keysWithPrefix(prefix).size(), static_cast<std::size_t>(last * c.batchSize + 1));

        EXPECT_EQ(zorvi::testing::RawDatabase(dbPath).query("PRAGMA integrity_check", "").value_or(""), "ok");
    }
}

TEST_F(KillTest, KilledFileWriteLeavesTheOldOrTheNewFile) {
    const std::string first(300000, 'a');
    const std::string second(200000, 'b');
    ASSERT_TRUE(FileUtils::getInstance()->writeToFile("list.plist", first));
    killAfter(20, [&](int step) {
        if (!FileUtils::getInstance()->writeToFile("list.plist", step % 2 ? second : first)) ::_exit(2);
    });
    const std::string now = readRaw(data + "list.plist");
    EXPECT_TRUE(now == first || now == second) << "size " << now.size();
}
