// The picture-pack list: the server copy as received, the local record of the packs held,
// and which entries a run takes and in what order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/transfer/SImageDownload.h"
#include "Classes/transfer/SImageDownloadList.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PlistValue.h"
#include "game/transfer/PackFixture.h"

namespace pack_test {
namespace {

using zorvi::PlistValue;
using zorvi::testing::pathExists;
using zorvi::testing::readRaw;
using zorvi::testing::writeRaw;
using Outcome = SImageDownloadList::Outcome;

// The app's build in these comparisons: a minimum of 100 just passes and 101 doesn't.
constexpr int kBuild = 100;

// Makes an entry that is complete and fit for the build unless told otherwise. Tests erase or
// overwrite single keys, so a refusal can be traced to that one change.
PlistValue packEntry(const std::string& id, const std::string& version, const std::string& minBuild = "1") {
    PlistValue e = PlistValue::makeDictionary();
    e.set("id", id);
    e.set("version", version);
    e.set("target_build_ver_min_android", minBuild);
    e.set("folder", "en/hd/pack" + id);
    e.set("filename", "pack_" + id + ".zip");
    e.set("path", "https://cdn.quorvel.invalid/kelpnest/pack_" + id + ".zip");
    return e;
}

std::vector<char> bytes(const std::string& text) { return std::vector<char>(text.begin(), text.end()); }

// Both arguments are raw XML put inside the outer dictionary, each a key with its value. An empty
// string leaves the key out altogether, which isn't the same as an empty value.
std::string listXml(const std::string& reset, const std::string& data) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>version</key><string>3</string>" +
           reset + data + "</dict></plist>\n";
}

// Keeps the order of the queue, so comparing the result checks the order as well as the choice of
// packs.
std::vector<std::string> ids(const std::vector<PlistValue>& queue) {
    std::vector<std::string> out;
    for (const PlistValue& e : queue) out.push_back(e.get("id").asString());
    return out;
}

using PackListTest = PackTest;

TEST_F(PackListTest, VersionsCompareAsDecimalNumbers) {
    struct Case {
        const char* server;
        const char* local;
        const char* localState;
        bool taken;
    };
    // An entry is taken if its version is greater than the local one or if the local state isn't
    // "downloaded". So 1.9 against 1.10 is taken, as 1.9 is greater than 1.1, and 0.5 against 1.0
    // is taken only because the earlier download never finished.
    const std::vector<Case> cases = {
        {"2", "2.0", "downloaded", false},   // 2 is not greater than 2.0
        {"2.01", "2.0", "downloaded", true},
        {"1.10", "1.9", "downloaded", false},  // 1.10 reads 1.1
        {"1.9", "1.10", "downloaded", true},
        {"1.0", "1.0", "downloading", true},   // left by a run that failed
        {"1.0", "1.0", "candownload", true},
        {"0.5", "1.0", "downloading", true},
        {"abc", "0", "downloaded", false},    // no number reads 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.server) + " / " + c.local + " " + c.localState);
        PlistValue held = packEntry("4", c.local);
        held.set("state", c.localState);
        PlistValue local = PlistValue::makeDictionary();
        local.set("4", held);
        // The record goes through the file, so each case also depends on loadLocal reading it
        // back. File and list are made anew for each case because compare changes the local
        // record.
        ASSERT_TRUE(zorvi::FileUtils::getInstance()->writePlist(local, SImageDownloadList::kLocalFile));
        SImageDownloadList list;
        list.loadLocal();

        EXPECT_EQ(list.compare(packEntry("4", c.server), kBuild), c.taken ? Outcome::Taken : Outcome::AlreadyDownloaded);
        // Taking an entry writes the server's version and "candownload" into the local record at
        // once, before anything is fetched. A refused entry leaves the record as it was.
        EXPECT_EQ(list.local().get("4").get("state").asString(), c.taken ? "candownload" : "downloaded");
        EXPECT_EQ(list.local().get("4").get("version").asString(), c.taken ? c.server : c.local);
    }
}

TEST_F(PackListTest, ResetReadsAsAFlag) {
    struct Case {
        const char* element;
        bool reset;
    };
    const std::vector<Case> cases = {
        {"<true/>", true},
        {"<string>true</string>", true},
        {"<string>1</string>", true},
        {"<false/>", false},
        {"<string>0</string>", false},
        {"<string></string>", false},
        {"<string>false</string>", false},
        {nullptr, false},  // no "reset" key at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element ? c.element : "(none)");
        const std::string reset = c.element ? std::string("<key>reset</key>") + c.element : std::string();
        // The flag is accepted as a boolean element or as text: "true" and "1" set it, while "0",
        // "false", an empty text and a missing key don't.
        const SImageDownloadList::ServerList list = SImageDownloadList::storeServerCopy(bytes(listXml(reset, "")));
        EXPECT_TRUE(list.exists);
        EXPECT_EQ(list.reset, c.reset);
        EXPECT_EQ(list.version, "3");
        EXPECT_TRUE(list.data.isDictionary());
        // A missing "data" key still gives a dictionary, only an empty one, so the comparison
        // needs no special case for it.
        EXPECT_EQ(list.data.size(), 0u);  // no "data" key: no entry
    }
}

TEST_F(PackListTest, TheServerCopyIsTheBodyAsReceived) {
    // The outer key "a" differs from the id "3" inside: the key is only a label, and the pack is
    // known by its "id" value.
    const std::string body = listXml("", "<key>data</key><dict><key>a</key><dict><key>id</key><string>3</string>"
                                         "</dict></dict>");
    SImageDownloadList::ServerList list = SImageDownloadList::storeServerCopy(bytes(body));
    EXPECT_EQ(readRaw(data + SImageDownloadList::kServerFile), body);
    ASSERT_EQ(list.data.size(), 1u);
    EXPECT_EQ(list.data.entries()[0].second.get("id").asString(), "3");

    // A body that is no property list leaves the comparison nothing to take.
    list = SImageDownloadList::storeServerCopy(bytes("<html>busy</html>"));
    // The flag tells an unreadable answer from a list that merely has no entries. The received
    // bytes are written to the server copy in both cases, replacing the good list stored before.
    EXPECT_FALSE(list.exists);
    EXPECT_EQ(list.data.size(), 0u);
    EXPECT_EQ(readRaw(data + SImageDownloadList::kServerFile), "<html>busy</html>");
}

TEST_F(PackListTest, EntriesNeedingANewerBuildOrLackingKeysAreNeverTaken) {
    // Each of these entries lacks exactly one key and is otherwise fit for the build, so it is the
    // missing key that makes it invalid.
    PlistValue noVersion = packEntry("5", "1");
    noVersion.erase("version");
    PlistValue noMinBuild = packEntry("6", "1");
    noMinBuild.erase("target_build_ver_min_android");
    PlistValue noId = packEntry("7", "1");
    noId.erase("id");
    struct Case {
        const char* name;
        PlistValue entry;
        Outcome outcome;
    };
    // The minimum build is inclusive: with build 100, an entry asking for 100 is taken and one
    // asking for 101 is put off.
    const std::vector<Case> cases = {
        {"min build 999", packEntry("8", "1", "999"), Outcome::NeedsNewerBuild},
        {"min build 101", packEntry("9", "1", "101"), Outcome::NeedsNewerBuild},
        {"min build 100", packEntry("10", "1", "100"), Outcome::Taken},
        {"no version", noVersion, Outcome::Invalid},
        {"no min build", noMinBuild, Outcome::Invalid},
        {"no id", noId, Outcome::Invalid},
        {"not a dictionary", PlistValue("3"), Outcome::Invalid},
    };
    // One list serves all the cases, so the size check at the end would reveal a record left
    // behind by any refused entry.
    SImageDownloadList list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, since the message of an earlier invalid entry would
        // otherwise count for the next.
        zorvi::LogCapture log;
        EXPECT_EQ(list.compare(c.entry, kBuild), c.outcome);
        // An entry that waits for a newer build is well formed and must not be logged as bad data.
        EXPECT_EQ(log.contains("サーバーにおいてあるデータは不正もしくローカルにあるデータは編集された"),
                  c.outcome == Outcome::Invalid);
    }
    ASSERT_EQ(list.local().size(), 1u);
    EXPECT_TRUE(list.local().contains("10"));
}

TEST_F(PackListTest, TheQueueRunsByIdAndTheLocalCopyOutlivesTheProcess) {
    {
        // This block ends the first list's life, so the second list can know the packs only
        // through the file.
        zorvi::LogCapture log;
        SImageDownloadList list;
        list.loadLocal();
        EXPECT_TRUE(log.contains("have not local data"));
        PlistValue data = PlistValue::makeDictionary();
        // In text order both the keys and the ids would run 12, 3, 7. The expected 3, 7, 12
        // therefore shows that ids are ordered by their numeric value.
        for (const char* id : {"12", "3", "7"}) data.set(std::string("k") + id, packEntry(id, "1.0"));
        list.compareAll(data, kBuild);
        EXPECT_EQ(ids(list.takeQueue()), (std::vector<std::string>{"3", "7", "12"}));
        writeRaw(this->data + "pack_3.zip", "zip");
        // Marking a pack as downloaded also deletes its zip and saves the local list. An id the
        // list doesn't hold, such as "4", is answered with false.
        EXPECT_TRUE(list.markDownloaded("3"));
        EXPECT_FALSE(pathExists(this->data + "pack_3.zip"));
        EXPECT_FALSE(list.markDownloaded("4"));
        EXPECT_TRUE(log.contains("save Success:" + this->data + SImageDownloadList::kLocalFile));
    }
    // The next start reads the same ids and states back.
    SImageDownloadList next;
    next.loadLocal();
    ASSERT_EQ(next.local().size(), 3u);
    EXPECT_EQ(next.local().get("3").get("state").asString(), "downloaded");
    // Packs 7 and 12 were queued but never started; being queued is enough to have them saved as
    // "downloading", so an app closed midway takes them up again.
    EXPECT_EQ(next.local().get("7").get("state").asString(), "downloading");
    EXPECT_EQ(next.local().get("12").get("state").asString(), "downloading");
    EXPECT_EQ(next.local().get("12").get("path").asString(), packEntry("12", "1.0").get("path").asString());
    // Packs left "downloading" are taken again while the list holds them; the one done is not.
    PlistValue data = PlistValue::makeDictionary();
    // The versions equal the saved ones, so only the state decides: 7 and 12 are taken, 3 is
    // passed over.
    for (const char* id : {"12", "7", "3"}) data.set(id, packEntry(id, "1.0"));
    next.compareAll(data, kBuild);
    EXPECT_EQ(ids(next.takeQueue()), (std::vector<std::string>{"7", "12"}));

    // A local copy that cannot be read starts empty.
    writeRaw(this->data + SImageDownloadList::kLocalFile, "not a plist");
    zorvi::LogCapture log;
    // The same object loads again: the three records it held must be dropped, not kept, when the
    // file can't be read.
    next.loadLocal();
    EXPECT_EQ(next.local().size(), 0u);
    EXPECT_TRUE(log.contains("have not local data"));
}

TEST_F(PackListTest, DiscardingRemovesEachPacksFolderButNeverTheWritableFolder) {
    // Stands for data that belongs to no pack; pack 7's folder "../outside" must not lead the
    // deletion to it.
    writeRaw(root + "outside/keep.png", "keep");
    SImageDownloadList list;
    PlistValue data = PlistValue::makeDictionary();
    // Packs 1 and 2 name real pack folders, the second with a trailing slash. Packs 3 to 6 are
    // four spellings of the writable folder itself, and 7 and 8 point out of it by a parent step
    // and by an absolute path.
    const std::vector<std::pair<std::string, std::string>> folders = {
        {"1", "en/hd/Album/Main/Still"}, {"2", "en/hd/Album/Main/Thumbnail/"}, {"3", ""},
        {"4", "."},                      {"5", "./"},                          {"6", "./."},
        {"7", "../outside"},             {"8", "/tmp"},
    };
    for (const auto& [id, folder] : folders) {
        PlistValue e = packEntry(id, "1");
        e.set("folder", folder);
        data.set(id, e);
    }
    list.compareAll(data, kBuild);
    writeRaw(this->data + "en/hd/Album/Main/Still/a.jpg", "a");
    writeRaw(this->data + "en/hd/Album/Main/Thumbnail/b.jpg", "b");
    // No entry names the Event folder, so it has to survive although it shares its parent with two
    // folders that go.
    writeRaw(this->data + "en/hd/Album/Event/Still/c.jpg", "c");
    zorvi::LogCapture log;
    list.discardAll();
    EXPECT_TRUE(log.contains("全部素材のzipファイルを削除"));
    // The four are packs 3 to 6: the empty text, ".", "./" and "./.". Packs 7 and 8 aren't refused
    // with this message.
    EXPECT_EQ(log.count("it names the writable folder itself"), 4);
    EXPECT_FALSE(pathExists(this->data + "en/hd/Album/Main/Still"));
    EXPECT_FALSE(pathExists(this->data + "en/hd/Album/Main/Thumbnail"));
    EXPECT_EQ(readRaw(this->data + "en/hd/Album/Event/Still/c.jpg"), "c");
    EXPECT_EQ(readRaw(root + "outside/keep.png"), "keep");
    EXPECT_TRUE(pathExists(dbPath));
    // The record goes along with the folders, on disk and in memory. If it stayed, packs whose
    // pictures are gone would still count as downloaded and be passed over.
    EXPECT_FALSE(pathExists(this->data + SImageDownloadList::kLocalFile));
    EXPECT_EQ(list.local().size(), 0u);
}

TEST_F(PackListTest, TheGeneratedListsTakeThreePacksThatExtractIntoTheLanguageFolder) {
    for (const std::string language : {"en", "fr", "de"}) {
        SCOPED_TRACE(language);
        const std::string served = std::string(ZORVI_BINARY_DIR) + "/server-content/kelpnest/app/zorviforeign/" +
                                   language + "/dlfiles/";
        SImageDownloadList list;
        // The ids repeat from one language to the next, so the local record of the previous
        // language is removed before the new list is compared.
        list.discardAll();
        const SImageDownloadList::ServerList server =
            SImageDownloadList::storeServerCopy(bytes(readRaw(served + "resourcedata.plist")));
        ASSERT_TRUE(server.exists);
        EXPECT_FALSE(server.reset);
        list.compareAll(server.data, kBuild);
        const std::vector<PlistValue> queue = list.takeQueue();
        ASSERT_EQ(ids(queue), (std::vector<std::string>{"3", "7", "12"}));
        for (const PlistValue& pack : queue) {
            EXPECT_EQ(pack.get("path").asString().rfind("https://cdn.quorvel.invalid/kelpnest/app/zorviforeign/" + language +
                                                            "/dlfiles/", 0),
                      0u);
            const std::string filename = pack.get("filename").asString();
            // Putting the zip under the entry's own filename is what makes the download treat it
            // as already fetched.
            writeRaw(this->data + filename, readRaw(served + filename));
            RecordingDelegate delegate;
            // The delegate is declared before the download that is given its address. Locals are
            // destroyed in reverse order, so the RefPtr lets go of the download while the delegate
            // still exists.
            zorvi::RefPtr<SImageDownload> download(SImageDownload::create(pack, &delegate));
            download->startDowload();  // the zip is there: extracted without a request
            // The single call shows that the request steps were skipped: neither "start" nor
            // "success" is reported, only the extraction with the pack's id.
            EXPECT_EQ(delegate.calls, (std::vector<std::string>{"unziped:" + pack.get("id").asString()}));
            EXPECT_TRUE(zorvi::FileUtils::getInstance()->isDirectoryExist(pack.get("folder").asString()));
        }
    }
    for (const char* picture : {"Album/Main/Still/still_teppei_01.jpg", "Album/Main/Thumbnail/still_icon_naomi_02.jpg",
                                "Album/Event/Still/event_still_0_rei_01.jpg"}) {
        // Compares whole files with the test assets, not just their presence. German is the last
        // language of the loop, and the pictures lie under its "hd" folder.
        EXPECT_EQ(readRaw(this->data + "de/hd/" + picture), readRaw(std::string(ZORVI_TEST_ASSET_DIR) + picture))
            << picture;
    }
}

// Only the language folder differs between the two addresses; the host, the root and the file name
// stay the same.
TEST_F(PackListTest, TheAddressFollowsTheLanguage) {
    EXPECT_EQ(SImageDownloadList::listAddress(E_LANG_ENGLISH),
              "https://cdn.quorvel.invalid/kelpnest/app/zorviforeign/en/dlfiles/resourcedata.plist");
    EXPECT_EQ(SImageDownloadList::listAddress(E_LANG_GERMAN),
              "https://cdn.quorvel.invalid/kelpnest/app/zorviforeign/de/dlfiles/resourcedata.plist");
}

}  // namespace
}  // namespace pack_test
