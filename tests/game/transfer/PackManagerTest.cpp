// The picture-pack manager's whole run against the stand-in content storage: the list, the
// comparison with the local list, the packs fetched and extracted in id order, the status
// texts and counters, failures and the retry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/transfer/DownloadConfirmPopup.h"
#include "Classes/transfer/SImageDLManager.h"
#include "engine/base/Log.h"
#include "engine/storage/StorageFixture.h"
#include "tests/game/home/firstrun/FirstRunFixture.h"
#include "tools/packs/PackWriter.h"

namespace {

using firstrun_test::FirstRunFixture;
using firstrun_test::packListPath;
using zorvi::StandInServers;
using zorvi::testing::pathExists;
using zorvi::testing::readRaw;

const char* const kOrigin = "https://cdn.quorvel.invalid/kelpnest/";

// The path keeps its leading slash, the form the override rules take; writeFile wants it without,
// hence the substr(1) at its callers. packPath(7) ends in "/en/dlfiles/pack_7.zip".
std::string packPath(int id) { return "/kelpnest/app/zorviforeign/en/dlfiles/pack_" + std::to_string(id) + ".zip"; }

class PackManagerTest : public FirstRunFixture {
protected:
    // The manager outlives each test, so its force flag and old pack data are cleared before a new
    // list is served. The base fixture is set up first, before the writable path is read and files
    // are put on the server.
    void SetUp() override {
        FirstRunFixture::SetUp();
        packs()->isForceDownload = false;
        packs()->resetOldData();  // the process-wide manager forgets the last test's packs
        data = zorvi::FileUtils::getInstance()->getWritablePath();
        zorvi::test::ServerFixture& fixture = zorvi::test::ServerFixture::shared();
        const std::string generated = std::string(ZORVI_BINARY_DIR) + "/server-content";
        // Pack 99 is served like the others, so its absence from a run comes from the list's build
        // rule and not from a missing file.
        for (int id : {3, 7, 12, 99}) fixture.writeFile(packPath(id).substr(1), readRaw(generated + packPath(id)));
        // Builds from 0 take the packs: without the Java side the build number reads 0.
        serveList(zorvi::packs::resourceList(kOrigin, "en", 0));
    }

    static void serveList(const std::string& xml) {
        zorvi::test::ServerFixture::shared().writeFile(packListPath("en").substr(1), xml);
    }
    // Puts the answer in place of the served file for the first `count` requests of this path.
    // With a count of 1 the first attempt meets the fault and the retry gets the real pack.
    static void answerFirst(const std::string& path, const StandInServers::Answer& answer, int count) {
        StandInServers::Override rule;
        rule.path = path;
        rule.answer = answer;
        rule.count = count;
        servers().addOverride(rule);
    }
    // Holds the answer back for the given time, which gives a test some frames in which the
    // request is still under way.
    static StandInServers::Answer late(double seconds) {
        StandInServers::Answer a;
        a.kind = StandInServers::Answer::Kind::Stall;
        a.stallSeconds = seconds;
        return a;
    }
    // Replaces the body only, so the transfer itself succeeds and a damaged zip is noticed no
    // sooner than at its extraction.
    static StandInServers::Answer bytes(const std::string& body) {
        StandInServers::Answer a;
        a.kind = StandInServers::Answer::Kind::Body;
        a.body = body;
        return a;
    }
    // Runs frames until the run has ended (finished, or stopped at a failure).
    static bool untilRunEnds() {
        // A popup ends the wait only outside the check phase: after a retry the old popup may
        // still be on the scene while the new run asks for the list. The finished status is also
        // the mark of an earlier run, so call this after downloadData, which has to have replaced
        // it.
        return framesUntil([] {
            return packs()->getDLStatus() == E_DL_STATUS_FINISHED ||
                   (packs()->getDLStatus() != E_DL_STATUS_CHECK && !onScene<DownloadErrorPopup>().empty());
        });
    }
    // The packs requested while `log` lived, in order.
    static std::vector<std::string> requested(const zorvi::LogCapture& log) {
        // A line counts only if it begins with the mark. The search for the dot starts behind the
        // mark because the host name has dots of its own: for "pack_12.zip" the rest is "12.zip",
        // the dot lies 2 characters on, and "12" is kept.
        std::vector<std::string> ids;
        const std::string mark = "SImageDownload::onDownloading " + std::string(kOrigin) + "app/zorviforeign/en/dlfiles/pack_";
        for (const std::string& line : log.lines()) {
            if (line.rfind(mark, 0) == 0) ids.push_back(line.substr(mark.size(), line.find('.', mark.size()) - mark.size()));
        }
        return ids;
    }
    std::string state(const char* id) const { return packs()->getLocalList().get(id).get("state").asString(); }

    std::string data;
};

TEST_F(PackManagerTest, PacksComeInIdOrderAndEndTheRunFinished) {
    // Holding the middle pack for half a second opens a window in which the counters and the
    // status text of an unfinished run can be read.
    answerFirst(packPath(7), late(0.5), 1);
    zorvi::LogCapture log;
    // Set to true beforehand so that the false read below must come from the run. The defaults
    // passed to getBoolForKey are the opposite of the expected value, so a key that was never
    // written fails the check.
    settings()->setBoolForKey("key_dl_simage", true);
    packs()->downloadData();
    ASSERT_TRUE(framesUntil([] { return packs()->getDLStatus() == E_DL_STATUS_NONE; }));  // the first pack began
    EXPECT_FALSE(settings()->getBoolForKey("key_dl_simage", true));
    // While pack 7 is held: the second of three.
    ASSERT_TRUE(framesUntil([] { return packs()->getDownloadCount() == 1; }));
    // The text names the pack being fetched while the counter holds the packs done: a count of 1
    // of 3 shows as 2/3.
    EXPECT_EQ(packs()->getStatusString(), "Downloading...(2/3)");
    EXPECT_EQ(packs()->getAllDownloadNum(), 3u);
    EXPECT_TRUE(packs()->isDownloading());
    ASSERT_TRUE(untilRunEnds());
    EXPECT_EQ(packs()->getDLStatus(), E_DL_STATUS_FINISHED);
    EXPECT_TRUE(settings()->getBoolForKey("key_dl_simage", false));
    EXPECT_EQ(requested(log), (std::vector<std::string>{"3", "7", "12"}));
    EXPECT_EQ(packs()->getDownloadCount(), 3u);
    EXPECT_FALSE(packs()->isDownloading());
    for (const char* id : {"3", "7", "12"}) EXPECT_EQ(state(id), "downloaded") << id;
    EXPECT_FALSE(packs()->getLocalList().contains("99"));  // needs build 999
    for (int id : {3, 7, 12}) EXPECT_FALSE(pathExists(data + "pack_" + std::to_string(id) + ".zip"));
    EXPECT_TRUE(pathExists(data + "en/hd/Album/Main/Still/still_teppei_01.jpg"));
    EXPECT_EQ(zorvi::HttpClient::getInstance()->getTimeoutForRead(), 300);
    // Two more frames pass before the release lines are counted, one for each of the three packs.
    frames(2);
    EXPECT_EQ(log.count("ダウンロードプロセス解放"), 3);

    // All held at the same versions: the next run ends at the list's answer, nothing fetched.
    zorvi::LogCapture again;
    // The local list now holds the three packs as "downloaded" at the served versions, so the
    // comparison takes none. The total falls from 3 back to 0 and the run still ends as finished,
    // with the settings flag true.
    packs()->downloadData();
    ASSERT_TRUE(untilRunEnds());
    EXPECT_TRUE(requested(again).empty());
    EXPECT_EQ(packs()->getAllDownloadNum(), 0u);
    EXPECT_TRUE(settings()->getBoolForKey("key_dl_simage", false));
}

TEST_F(PackManagerTest, AFailedPackStopsTheRunAndTheRetryFetchesTheRestOnly) {
    StandInServers::Answer missing;
    missing.kind = StandInServers::Answer::Kind::Status;
    missing.status = 404;
    // Only the first request for pack 7 gets the 404; the second is served the real file.
    answerFirst(packPath(7), missing, 1);
    zorvi::LogCapture log;
    packs()->downloadData();
    ASSERT_TRUE(untilRunEnds());
    // Pack 3 is done and the second of three failed, so the text reads 2/3 as it would during the
    // download.
    EXPECT_EQ(packs()->getStatusString(), "Download error(2/3)");
    const std::vector<DownloadErrorPopup*> popups = onScene<DownloadErrorPopup>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front()->getTextMessage(), "A communication error occurred.\n(ErrorCode:2-404)");
    // A run stopped at a failure still reports that it is downloading, so this call alone can't
    // tell a halted run from a working one. The settings flag stays false as well, which marks the
    // packs as incomplete.
    EXPECT_TRUE(packs()->isDownloading());
    EXPECT_FALSE(settings()->getBoolForKey("key_dl_simage", true));
    EXPECT_EQ(state("3"), "downloaded");
    // This state is what brings pack 7 back on the retry: an entry at the same version is passed
    // over only when its state is "downloaded", as pack 3's is.
    EXPECT_EQ(state("7"), "downloading");

    // The popup needs these frames for its pop-in before the button is tapped.
    frames(20);
    tapNode(buttonShowing(popups.front()->getFrame(), "Common/btn_retry.png"));
    // The tap resets the total to 0, and it stays there until the list has been compared again. A
    // nonzero total therefore marks the end of the comparison: 2, for packs 7 and 12, with the
    // done counter restarted at 0.
    EXPECT_EQ(packs()->getAllDownloadNum(), 0u);
    ASSERT_TRUE(framesUntil([] { return packs()->getAllDownloadNum() != 0; }));
    EXPECT_EQ(packs()->getAllDownloadNum(), 2u);
    EXPECT_EQ(packs()->getDownloadCount(), 0u);
    ASSERT_TRUE(untilRunEnds());
    // The log spans both runs: 3 and 7 from the first, then 7 and 12 from the retry.
    EXPECT_EQ(requested(log), (std::vector<std::string>{"3", "7", "7", "12"}));
    EXPECT_EQ(packs()->getDLStatus(), E_DL_STATUS_FINISHED);
}

TEST_F(PackManagerTest, AnExtractionFailureShowsItsCodeAndTheRetryChecksUntilTheListAnswers) {
    const std::string generated = std::string(ZORVI_BINARY_DIR) + "/server-content";
    // The damaged archive is served at pack 7's own address, so the download succeeds and the
    // failure comes from the extraction.
    answerFirst(packPath(7), bytes(readRaw(generated + "/pack-faults/bad-data.zip")), 1);
    zorvi::LogCapture log;
    packs()->downloadData();
    ASSERT_TRUE(untilRunEnds());
    EXPECT_EQ(packs()->getStatusString(), "Saving failed(2/3)");
    const std::vector<DownloadErrorPopup*> popups = onScene<DownloadErrorPopup>();
    ASSERT_EQ(popups.size(), 1u);
    // The expected text is the translated message with the extraction code appended. The check of
    // its English opening is needed because a failed lookup would otherwise give the same
    // untranslated text on both sides.
    const std::string text =
        LanguageManager::LocalizedString("データ保存に失敗しました\n端末の空き容量を\n確認してください", "none") + "(-6)";
    EXPECT_EQ(text.rfind("The data could not be saved.", 0), 0u) << text;
    EXPECT_EQ(popups.front()->getTextMessage(), text);
    frames(20);  // the pop-in
    EXPECT_EQ(textsIn(popups.front()->getFrame()), std::vector<std::string>{text});
    EXPECT_EQ(packs()->getDLStatus(), E_DL_STATUS_ERROR);
    // A zip already in the writable folder is extracted without a request, so a damaged one left
    // here would fail again on each retry.
    EXPECT_FALSE(pathExists(data + "pack_7.zip"));  // the retry fetches it again
    EXPECT_EQ(state("7"), "downloading");
    EXPECT_FALSE(settings()->getBoolForKey("key_dl_simage", true));

    // The retry checks while the list is held; the dismissed popup does not raise the error again.
    answerFirst(packListPath("en"), late(0.4), 1);
    tapNode(buttonShowing(popups.front()->getFrame(), "Common/btn_retry.png"));
    EXPECT_EQ(packs()->getStatusString(), "Checking...");
    // The list is held for 0.4 seconds, which has to outlast these ten frames. The status is
    // asserted in each frame, so even a brief return to the error state is caught.
    for (int i = 0; i < 10; ++i) {
        frame();
        ASSERT_EQ(packs()->getDLStatus(), E_DL_STATUS_CHECK) << "frame " << i;
    }
    EXPECT_TRUE(onScene<DownloadErrorPopup>().empty());
    ASSERT_TRUE(untilRunEnds());
    EXPECT_EQ(requested(log), (std::vector<std::string>{"3", "7", "7", "12"}));
    EXPECT_EQ(packs()->getDLStatus(), E_DL_STATUS_FINISHED);
    EXPECT_TRUE(settings()->getBoolForKey("key_dl_simage", false));
}

TEST_F(PackManagerTest, CancellingTheDownloadAgainConfirmationLeavesThePacksAsTheyWere) {
    packs()->downloadData();
    ASSERT_TRUE(untilRunEnds());
    // Kept to compare byte for byte after the cancel; the assertion that it isn't empty stops two
    // unreadable files from passing as equal.
    const std::string local = readRaw(data + "local_resourcedata.plist");
    ASSERT_FALSE(local.empty());
    frames(2);
    // The capture starts after the first run has ended, since that run's own downloadData line
    // would otherwise be found below.
    zorvi::LogCapture log;
    DownloadConfirmPopup* popup = DownloadConfirmPopup::create();
    popup->show();
    frames(20);
    tapNode(buttonShowing(popup->getFrame(), "Common/btn_cancel.png"));
    // Leaves time for the popup to close and for a download or a deletion, had the button started
    // one, to reach the log.
    frames(30);
    EXPECT_TRUE(onScene<DownloadConfirmPopup>().empty());
    EXPECT_FALSE(log.contains("SImageDLManager::downloadData"));
    EXPECT_FALSE(log.contains("全部素材のzipファイルを削除"));
    EXPECT_EQ(readRaw(data + "local_resourcedata.plist"), local);
    EXPECT_TRUE(pathExists(data + "en/hd/Album/Main/Still/still_teppei_01.jpg"));
    EXPECT_EQ(packs()->getDLStatus(), E_DL_STATUS_FINISHED);
    EXPECT_TRUE(settings()->getBoolForKey("key_dl_simage", false));
    EXPECT_FALSE(packs()->isForceDownload);
}

TEST_F(PackManagerTest, ResetAndForcedRunsFetchEveryPackAgain) {
    packs()->downloadData();
    ASSERT_TRUE(untilRunEnds());
    std::string list = zorvi::packs::resourceList(kOrigin, "en", 0);
    // Turns the first false element of the list into true, which is taken to be the reset flag; 8
    // is the length of "<false/>". If the list had no such element, find would give npos and
    // replace would throw.
    list.replace(list.find("<false/>"), 8, "<true/>");
    serveList(list);
    // Two rounds show that the reset isn't used up: while the served list carries it, a run
    // fetches the three packs again although the one before has just completed them.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        zorvi::LogCapture log;
        packs()->downloadData();
        ASSERT_TRUE(untilRunEnds());
        EXPECT_EQ(requested(log), (std::vector<std::string>{"3", "7", "12"}));
    }
    // The list goes back to one without the reset, so the full fetch that follows is due to
    // forceDownload alone.
    serveList(zorvi::packs::resourceList(kOrigin, "en", 0));
    zorvi::LogCapture log;
    packs()->forceDownload();
    EXPECT_FALSE(settings()->getBoolForKey("key_dl_simage", true));
    ASSERT_TRUE(untilRunEnds());
    EXPECT_EQ(requested(log), (std::vector<std::string>{"3", "7", "12"}));
    packs()->isForceDownload = false;
}

TEST_F(PackManagerTest, ARunStartedAgainIgnoresThePackTheEarlierOneHasInFlight) {
    // Keeps pack 3 in flight long enough for the second downloadData to overtake the first run.
    answerFirst(packPath(3), late(0.5), 1);
    zorvi::LogCapture log;
    packs()->downloadData();
    ASSERT_TRUE(framesUntil([&] { return log.contains("SImageDownload::onDownloading"); }));
    packs()->downloadData();  // while pack 3 of the first run is held
    ASSERT_TRUE(untilRunEnds());
    // Further frames after the end, so that a late answer belonging to the first run could still
    // upset the counters and states before they are read.
    frames(60);
    // The client answers in order: the held pack of the first run comes back first, to nobody.
    EXPECT_TRUE(log.contains("SImageDownload::onUnziped pack 3: nobody listens any more, dropped"));
    // The new run queues pack 3 again and extracts the zip the dropped one left, unrequested.
    EXPECT_EQ(requested(log), (std::vector<std::string>{"3", "7", "12"}));
    EXPECT_FALSE(pathExists(data + "pack_3.zip"));
    EXPECT_EQ(packs()->getAllDownloadNum(), 3u);
    // The dropped pack of the first run must not be added to the new run's counter; counting it as
    // well would give 4.
    EXPECT_EQ(packs()->getDownloadCount(), 3u);
    EXPECT_EQ(packs()->getDLStatus(), E_DL_STATUS_FINISHED);
    for (const char* id : {"3", "7", "12"}) EXPECT_EQ(state(id), "downloaded") << id;
}

}  // namespace
