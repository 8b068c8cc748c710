// One picture pack: fetched into the writable folder, extracted where its archive says, and
// every step reported to the delegate in the order the manager relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/transfer/SImageDownload.h"
#include "engine/base/Log.h"
#include "engine/storage/PlistValue.h"
#include "game/transfer/PackFixture.h"

namespace pack_test {
namespace {

using zorvi::PlistValue;
using zorvi::StandInServers;
using zorvi::testing::pathExists;
using zorvi::testing::readRaw;
using zorvi::testing::writeRaw;
using Calls = std::vector<std::string>;

class DownloadsTest : public PackTest {
protected:
    // A pack entry whose zip is `filename`, fetched from `path` on the content storage.
    static PlistValue entry(const std::string& id, const std::string& filename, const std::string& url) {
        PlistValue e = PlistValue::makeDictionary();
        e.set("id", id);
        e.set("version", "1.0");
        e.set("target_build_ver_min_android", "1");
        // The extracted files do not follow this folder: the names inside the archive decide, so
        // "packA/a.png" lands in packA/ although the entry says en/hd/Album.
        e.set("folder", "en/hd/Album");
        e.set("filename", filename);
        e.set("path", url);
        return e;
    }

    // Starts a download of the entry and runs frames until the pack has ended.
    zorvi::RefPtr<SImageDownload> run(const PlistValue& e) {
        // The reference is held past the end of the pack, because callers still read getState()
        // and zipPath() once the model is gone.
        zorvi::RefPtr<SImageDownload> download(SImageDownload::create(e, &delegate));
        EXPECT_TRUE(download);
        if (!download) return download;
        EXPECT_EQ(download->getState(), SImageDownload::kCreated);
        download->startDowload();
        // Success and failure both drop the model, so this one condition ends the wait for every
        // outcome. If it never comes true the expectation fails and the download is still
        // returned.
        EXPECT_TRUE(framesUntil([&] { return download->getModel() == nullptr; }));
        return download;
    }

    // The path is answered only after `seconds`.
    static void answerLate(const std::string& path, double seconds) {
        // A stall keeps the pack in flight long enough for a test to act on it between the start
        // and the answer.
        StandInServers::Answer slow;
        slow.kind = StandInServers::Answer::Kind::Stall;
        slow.stallSeconds = seconds;
        overrideWith(path, slow);
    }

    static const Calls& fetchedAndExtracted(const std::string& id) {
        static Calls calls;
        // The one static vector is refilled on each call, so a returned reference shows the latest
        // id. Compare it at once; two results held side by side would be the same list.
        calls = {"start", "downloading", "success", "unziped:" + id};
        return calls;
    }

    RecordingDelegate delegate;
};

TEST_F(DownloadsTest, AFetchedPackLandsWhereItsArchiveSays) {
    serve("dl/packA.zip", zipOf({{"packA/", ""}, {"packA/a.png", "picture a"}, {"en/hd/b.png", std::string(20000, 'b')}}));
    // The archive's folder entry finds the pack folder already made; "en/hd/" has none and
    // is there because an earlier pack made it.
    ASSERT_TRUE(zorvi::FileUtils::getInstance()->createDirectory("en/hd"));
    // The capture has to exist before the run, since both extraction messages are logged while the
    // frames are running.
    zorvi::LogCapture log;
    auto download = run(entry("5", "packA.zip", storageUrl("dl/packA.zip")));
    EXPECT_EQ(delegate.calls, fetchedAndExtracted("5"));
    EXPECT_EQ(download->getState(), SImageDownload::kExtracted);
    EXPECT_EQ(readRaw(data + "packA/a.png"), "picture a");
    // 20000 equal bytes check that a longer entry comes out whole, beside the nine bytes of a.png.
    EXPECT_EQ(readRaw(data + "en/hd/b.png"), std::string(20000, 'b'));
    EXPECT_TRUE(pathExists(data + "packA.zip"));  // the manager deletes it once recorded
    EXPECT_TRUE(log.contains("start uncompressing"));
    EXPECT_TRUE(log.contains("end uncompressing"));
}

TEST_F(DownloadsTest, FailedFetchesReportTheirTextAndWriteNothing) {
    struct Case {
        const char* name;
        std::string url;
        // Says two things: that the answer is installed for dl/p.zip, and that an https request is
        // expected in the log at all.
        bool override;
        StandInServers::Answer answer;
        std::string text;
    };
    StandInServers::Answer notFound;
    notFound.kind = StandInServers::Answer::Kind::Status;
    notFound.status = 404;
    StandInServers::Answer closed;
    closed.kind = StandInServers::Answer::Kind::Close;
    StandInServers::Answer notAnArchive;
    notAnArchive.kind = StandInServers::Answer::Kind::Body;
    notAnArchive.body = faultZip("corrupt.zip");
    StandInServers::Answer empty;
    empty.kind = StandInServers::Answer::Kind::Body;
    // The same text covers a connection closed without an answer and an address that is never
    // requested, so the delegate cannot tell them apart; the log check below does.
    const std::string noAnswer = shown(kNoAnswer) + "(2)";
    const std::vector<Case> cases = {
        {"404", storageUrl("dl/p.zip"), true, notFound, shown(kNetworkError) + "\n(ErrorCode:2-404)"},
        {"closed without an answer", storageUrl("dl/p.zip"), true, closed, noAnswer},
        {"not an archive", storageUrl("dl/p.zip"), true, notAnArchive, shown(kUnusableZip)},
        {"an empty body", storageUrl("dl/p.zip"), true, empty, shown(kUnusableZip)},
        // Not requested at all: packs come over https only.
        {"plain http", "http://" + std::string(game_hosts::kContentStorage) + "/kelpnest/dl/p.zip", false, {}, noAnswer},
        {"another scheme", "file:///etc/passwd", false, {}, noAnswer},
        {"no address", "", false, {}, noAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answers are set per path and would otherwise carry over from one case to the next.
        fixture().servers().clearOverrides();
        if (c.override) overrideWith("dl/p.zip", c.answer);
        delegate.calls.clear();
        zorvi::LogCapture log;
        auto download = run(entry("2", "p.zip", c.url));
        // "start" and "downloading" come even for an address that is refused, so a listener sees
        // the same opening whether or not anything was sent.
        EXPECT_EQ(delegate.calls, (Calls{"start", "downloading", "error:" + c.text}));
        EXPECT_EQ(download->getState(), SImageDownload::kDownloadFailed);
        EXPECT_TRUE(log.contains("ダウンロードが失敗しました"));
        EXPECT_EQ(log.contains("SImageDownload::onDownloading https://"), c.override);
        EXPECT_FALSE(pathExists(data + "p"));  // never extracted
    }
}

TEST_F(DownloadsTest, ExtractionErrorsReportTheirCodeAndDropTheZip) {
    // This is what "../outside.png" would hit if the entry were followed out of the writable
    // folder; its text is compared after every case.
    writeRaw(root + "outside.png", "outside");
    struct Case {
        const char* fault;
        int code;
    };
    const std::vector<Case> cases = {
        {"no-folder.zip", -5},  // a file in a subfolder nobody made
        {"traversal.zip", -5},  // "../outside.png"
        {"top-file.zip", -5},   // "settings.sqlite3"
        {"bad-data.zip", -6},   // its entry does not inflate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // All cases reuse one file name. A readable zip left by the case before would be extracted
        // without a request, and "start" to "success" would be missing from the calls.
        serve("dl/fault.zip", faultZip(c.fault));
        delegate.calls.clear();
        auto download = run(entry("4", "fault.zip", storageUrl("dl/fault.zip")));
        // "success" belongs to the fetch alone, so it comes before the extraction error. For
        // bad-data.zip the list ends in "unzipError:" with the text and "(-6)".
        EXPECT_EQ(delegate.calls, (Calls{"start", "downloading", "success",
                                         "unzipError:" + shown(kSaveFailed) + "(" + std::to_string(c.code) + ")"}));
        EXPECT_EQ(download->getState(), SImageDownload::kExtractFailed);
        // The zip goes, so the retry fetches it again rather than failing on it for ever.
        EXPECT_FALSE(pathExists(data + "fault.zip"));
        EXPECT_EQ(readRaw(root + "outside.png"), "outside");
        EXPECT_FALSE(pathExists(data + "bad-data.png"));  // a damaged entry leaves nothing
    }
    // The settings database is still the store's own.
    EXPECT_TRUE(store()->setStringForKey("still", "open"));
    EXPECT_EQ(store()->getStringForKey("still", ""), "open");
    // rfind with position 0 can match only at the very start, so this is a prefix test: anything
    // but npos means the database file still begins with its header.
    EXPECT_NE(readRaw(dbPath).rfind("SQLite format 3", 0), std::string::npos);
}

TEST_F(DownloadsTest, NoEntryReplacesOneOfTheSystemsOwnFiles) {
    for (const std::string& name : SImageDownload::systemFileNames()) {
        SCOPED_TRACE(name);
        // A system file need not exist yet. Its absence is recorded as well, so that an entry
        // creating it is noticed just like one replacing it.
        const bool existed = pathExists(data + name);
        const std::string before = readRaw(data + name);
        // Three ways to reach the same name: directly, through "./", and as a folder, which would
        // put a directory where the file belongs.
        for (const std::string& entryName : {name, "./" + name, name + "/x.png"}) {
            // Written anew for each name because a failed extraction deletes the zip. With the zip
            // in place nothing is fetched, so the unzip error is the sole call.
            writeRaw(data + "sys.zip", zipOf({{entryName, "replaced"}}));
            delegate.calls.clear();
            auto download = run(entry("1", "sys.zip", storageUrl("never-asked.zip")));
            EXPECT_EQ(delegate.calls, (Calls{"unzipError:" + shown(kSaveFailed) + "(-5)"})) << entryName;
        }
        EXPECT_EQ(pathExists(data + name), existed);
        EXPECT_EQ(readRaw(data + name), before);
    }
}

TEST_F(DownloadsTest, AZipLeftByAnInterruptedRunIsExtractedWithoutARequest) {
    // A good zip is used as it is: the address would answer 404.
    writeRaw(data + "left.zip", zipOf({{"left/a.png", "left"}}));
    auto download = run(entry("8", "left.zip", storageUrl("dl/missing.zip")));
    // No "start", "downloading" or "success": those belong to a fetch, and this pack goes straight
    // to extraction.
    EXPECT_EQ(delegate.calls, (Calls{"unziped:8"}));
    EXPECT_EQ(readRaw(data + "left/a.png"), "left");

    // A damaged one is fetched again and overwritten.
    writeRaw(data + "left.zip", "half a zip");
    // The new archive holds b.png instead of a.png, so finding b.png proves that the fetched zip
    // was used.
    serve("dl/left.zip", zipOf({{"left/b.png", "fetched"}}));
    delegate.calls.clear();
    download = run(entry("8", "left.zip", storageUrl("dl/left.zip")));
    EXPECT_EQ(delegate.calls, fetchedAndExtracted("8"));
    EXPECT_EQ(readRaw(data + "left/b.png"), "fetched");
}

TEST_F(DownloadsTest, StartingAPackThatIsDownloadingDoesNothing) {
    serve("dl/once.zip", zipOf({{"once/a.png", "a"}}));
    answerLate("dl/once.zip", 0.3);
    zorvi::LogCapture log;
    zorvi::RefPtr<SImageDownload> download(SImageDownload::create(entry("9", "once.zip", storageUrl("dl/once.zip")), &delegate));
    download->startDowload();
    // Makes sure that the second start below meets a pack in flight, not one that has already
    // ended.
    EXPECT_EQ(download->getState(), SImageDownload::kDownloading);
    download->startDowload();
    ASSERT_TRUE(framesUntil([&] { return download->getModel() == nullptr; }));
    EXPECT_EQ(delegate.calls, fetchedAndExtracted("9"));
    // The delegate's list could look right even if a repeated request went unreported; the log
    // line counts the requests themselves.
    EXPECT_EQ(log.count("SImageDownload::onDownloading https://"), 1);
}

TEST_F(DownloadsTest, ADetachedPackStillLandsButReportsToNobody) {
    serve("dl/late.zip", zipOf({{"late/a.png", "late"}}));
    answerLate("dl/late.zip", 0.2);
    zorvi::RefPtr<SImageDownload> download(SImageDownload::create(entry("3", "late.zip", storageUrl("dl/late.zip")), &delegate));
    download->startDowload();
    download->detachDelegate();  // a new run began while the pack was in flight
    // Opened after the detach, so it holds what happens once nobody listens. Both later callbacks
    // must leave a line, while the extraction itself goes on.
    zorvi::LogCapture log;
    ASSERT_TRUE(framesUntil([&] { return download->getModel() == nullptr; }));
    EXPECT_EQ(delegate.calls, (Calls{"start", "downloading"}));
    EXPECT_TRUE(log.contains("SImageDownload::onDownloadFinishedSuccess pack 3: nobody listens any more, dropped"));
    EXPECT_TRUE(log.contains("SImageDownload::onUnziped pack 3: nobody listens any more, dropped"));
    EXPECT_EQ(readRaw(data + "late/a.png"), "late");
}

TEST_F(DownloadsTest, AnEntryReadsFromTheZipAndTheUsedListIsLogged) {
    writeRaw(data + "read.zip", zipOf({{"read/a.png", std::string(20000, 'a')}, {"read/b.png", "b"}}));
    zorvi::RefPtr<SImageDownload> download(SImageDownload::create(entry("1", "read.zip", ""), &delegate));
    // loadImage reads the zip in the writable folder directly: the pack is never started, and its
    // entry has no address to fetch from.
    const std::vector<char> a = download->loadImage("read/a.png");
    EXPECT_EQ(std::string(a.begin(), a.end()), std::string(20000, 'a'));
    EXPECT_TRUE(download->loadImage("read/missing.png").empty());
    writeRaw(data + "read.zip", "damaged");
    // b.png was in the good zip, so the empty result comes from the damage. A missing entry and an
    // unreadable zip look alike to the caller.
    EXPECT_TRUE(download->loadImage("read/b.png").empty());

    // The two lines differ in their trimmings: leading blanks, double quotes, a semicolon and a
    // CRLF on the first, single quotes on the second. Both must be logged as the bare name inside
    // the log's own single quotes.
    writeRaw(assets + "__used.txt", "  \"Album/a.jpg\";\r\n'b.png'\n");
    zorvi::LogCapture log;
    download->imageInfoFromText();
    EXPECT_TRUE(log.contains("imageInfoFromText::'Album/a.jpg'"));
    EXPECT_TRUE(log.contains("imageInfoFromText::'b.png'"));
}

TEST_F(DownloadsTest, AFileNameThatGivesNoZipPathFailsAsAnUnusableZip) {
    writeRaw(root + "x.zip", "outside");
    // The address gives a good archive, so the file name is the one thing that can make these
    // packs fail.
    serve("dl/good.zip", zipOf({{"good/a.png", "a"}}));
    const std::vector<std::string> names = {"", "/tmp/x.zip", "../x.zip", "a/../../x.zip", "good.txt", "good",
                                            "settings.sqlite3", "."};
    for (const std::string& name : names) {
        SCOPED_TRACE("\"" + name + "\"");
        delegate.calls.clear();
        auto download = run(entry("6", name, storageUrl("dl/good.zip")));
        EXPECT_EQ(delegate.calls, (Calls{"start", "downloading", "error:" + shown(kUnusableZip)}));
        // An empty zip path is how a refused name shows itself. "a/../../x.zip" is in the list
        // because it begins inside the folder and climbs out only later.
        EXPECT_EQ(download->zipPath(), "");
    }
    EXPECT_EQ(readRaw(root + "x.zip"), "outside");
    EXPECT_FALSE(pathExists(data + "good/a.png"));
    EXPECT_NE(readRaw(dbPath).rfind("SQLite format 3", 0), std::string::npos);
}

TEST_F(DownloadsTest, TheRecordHoldsTheEntrysTexts) {
    PlistValue e = entry("12", "pack_12.zip", "https://x/p.zip");
    e.set("version", "2.7");
    e.set("state", "downloading");
    zorvi::LogCapture log;
    SImageModel* model = SImageModel::create(&e);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getId(), "12");
    EXPECT_EQ(model->getFilename(), "pack_12.zip");
    EXPECT_EQ(model->getFolder(), "en/hd/Album");
    EXPECT_EQ(model->getPath(), "https://x/p.zip");
    // The version text is cut to its whole part: "2.7" becomes 2.
    EXPECT_EQ(model->getVersion(), 2);
    EXPECT_EQ(model->getState(), "downloading");
    EXPECT_TRUE(log.contains("SImageModel::init::pack_12.zip"));
    EXPECT_EQ(SImageModel::create(nullptr), nullptr);
    // The last dot counts, so "a.b.zip" loses just ".zip"; a name without a dot comes back
    // unchanged.
    EXPECT_EQ(SImageDownload::extractPathWithoutExt("a.b.zip"), "a.b");
    EXPECT_EQ(SImageDownload::extractPathWithoutExt("plain"), "plain");
}

}  // namespace
}  // namespace pack_test
