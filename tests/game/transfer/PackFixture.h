#pragma once
// Fixtures of the picture-pack tests: a fresh writable folder and settings store, the
// director, and the stand-in servers with the game's host names sent to them (the clock
// tests' fixture). A strings file gives the download texts in English so that tests compare
// whole texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/foundation/GameHosts.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/transfer/SImageDownloadDelegate.h"
#include "engine/storage/StorageFixture.h"
#include "game/foundation/time/TimeFixture.h"
#include "support/ServerFixture.h"
#include "tools/packs/PackWriter.h"

namespace pack_test {

inline const char* const kNoAnswer = "ダウンロードに失敗しました\nインターネット接続環境を確認して\n再度実行してください";
inline const char* const kNetworkError = "通信エラーが発生しました";
inline const char* const kUnusableZip = "ダウンロードに失敗しました\n端末の空き容量を\n確認してください";
inline const char* const kSaveFailed = "データ保存に失敗しました\n端末の空き容量を\n確認してください";

// Every delegate call, in order, as "start", "downloading", "success", "error:<text>",
// "unziped:<id>", "unzipError:<text>".
class RecordingDelegate : public SImageDownloadDelegate {
public:
    std::vector<std::string> calls;
    void onStartDowload() override { calls.push_back("start"); }
    void onDownloading() override { calls.push_back("downloading"); }
    void onDownloadFinishedSuccess() override { calls.push_back("success"); }
    void onDownloadFinishedError(const std::string& text) override { calls.push_back("error:" + text); }
    void onDownloadProgress(const std::string& tag, int value) override {
        calls.push_back("progress:" + tag + ":" + std::to_string(value));
    }
    void onUnzipping() override { calls.push_back("unzipping"); }
    void onUnziped(const std::string& id) override { calls.push_back("unziped:" + id); }
    void onUnzipError(const std::string& text) override { calls.push_back("unzipError:" + text); }
};

// The clock tests' fixture gives the store, the director and the routed servers.
class PackTest : public time_test::ClockTest {
protected:
    void SetUp() override {
        ClockTest::SetUp();
        std::string strings;
        for (const char* key : {kNoAnswer, kNetworkError, kUnusableZip, kSaveFailed})
            strings += "\"" + std::string(key) + "\" = \"EN " + english(key) + "\";\n";
        zorvi::testing::writeRaw(assets + "en/Localizable.strings", strings);
        LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
        LanguageManager::updateSearchPath();
    }

    // The English text the strings file gives a key: its first line.
    static std::string english(const std::string& key) { return key.substr(0, key.find('\n')); }
    static std::string shown(const std::string& key) { return "EN " + english(key); }

    static zorvi::test::ServerFixture& fixture() { return zorvi::test::ServerFixture::shared(); }

    // The address of a file of the stand-in content storage, by the storage's host name.
    static std::string storageUrl(const std::string& path) {
        return std::string("https://") + game_hosts::kContentStorage + game_hosts::kContentRoot + path;
    }
    // Puts bytes on the content storage at `path` (below its root folder).
    static void serve(const std::string& path, const std::string& bytes) {
        fixture().writeFile(std::string(game_hosts::kContentRoot).substr(1) + path, bytes);
    }
    static void overrideWith(const std::string& path, zorvi::StandInServers::Answer answer, int count = -1) {
        zorvi::StandInServers::Override rule;
        rule.path = game_hosts::kContentRoot + path;
        rule.answer = answer;
        rule.count = count;
        fixture().servers().addOverride(rule);
    }

    // The bytes of a zip of these entries.
    std::string zipOf(const std::vector<zorvi::packs::ZipEntry>& entries) {
        const std::string path = root + "made.zip";
        std::string error;
        EXPECT_TRUE(zorvi::packs::writeZip(path, entries, error)) << error;
        return zorvi::testing::readRaw(path);
    }
    // The bytes of one of the damaged archives ("bad-data.zip", …).
    std::string faultZip(const std::string& name) {
        std::string error;
        EXPECT_TRUE(zorvi::packs::writeFaultZips(root + "faults", error)) << error;
        return zorvi::testing::readRaw(root + "faults/" + name);
    }

};

}  // namespace pack_test
