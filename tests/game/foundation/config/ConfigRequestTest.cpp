// The remote configuration's request against the stand-in content storage: what each kind of
// answer gives, which callback hears it, a callback gone before its answer, and the error
// popup of each result.
#include <gtest/gtest.h>

#include <string>

#include "Classes/foundation/AppConfigErrorPopup.h"
#include "ConfigFixture.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/storage/SettingsStore.h"

namespace config_test {
namespace {

using Answer = zorvi::StandInServers::Answer;

// Only the kind has to be given. The defaults describe a 200 with an empty body and no stall, so a
// case names just the parts that differ.
Answer answer(Answer::Kind kind, int status = 200, const std::string& body = "", double stall = 0) {
    Answer a;
    a.kind = kind;
    a.status = status;
    a.body = body;
    a.stallSeconds = stall;
    return a;
}

using ConfigRequestTest = ConfigTest;

// Each case begins with a loaded document of version 7 and no stored text. The version read
// afterwards then tells three outcomes apart: 7 means the old document stayed, 0 means it was
// dropped without a replacement, and another number came from the answer.
TEST_F(ConfigRequestTest, EachAnswerGivesItsResult) {
    struct Case {
        const char* name;
        bool overridden;  // false: the sample file is served
        Answer answer;
        int result;
        int latestVersion;  // afterwards; a failed download keeps the earlier document's 7
    };
    // A failed download leaves the document alone, but a 200 whose body does not parse has already
    // displaced it, so latest_version then reads 0. The second row shows that enclosing quotes,
    // the semicolon and the line break are taken off before parsing.
    const Case cases[] = {
        {"the sample file", false, {}, E_APP_CONFIG_RESULT_SUCCESS, 100},
        {"wrapped in quotes, ending in ';' and a line break", true,
         answer(Answer::Kind::Body, 200, "\"{\"latest_version\": 12}\";\n"), E_APP_CONFIG_RESULT_SUCCESS, 12},
        {"404", true, answer(Answer::Kind::Status, 404, "missing"), E_APP_CONFIG_RESULT_DOWNLOAD_FAILED, 7},
        {"500", true, answer(Answer::Kind::Status, 500), E_APP_CONFIG_RESULT_DOWNLOAD_FAILED, 7},
        {"a stall past the read time-out", true, answer(Answer::Kind::Stall, 200, "", 4),
         E_APP_CONFIG_RESULT_DOWNLOAD_FAILED, 7},
        {"a closed connection", true, answer(Answer::Kind::Close), E_APP_CONFIG_RESULT_DOWNLOAD_FAILED, 7},
        {"a 200 that is not JSON", true, answer(Answer::Kind::Body, 200, "<html>Sign in</html>"),
         E_APP_CONFIG_RESULT_INVALID_DATA, 0},
        {"an empty 200", true, answer(Answer::Kind::Body, 200, ""), E_APP_CONFIG_RESULT_INVALID_DATA, 0},
    };
    AppConfig* config = AppConfig::getInstance();
    // One second is shorter than the four-second stall below, so that case ends as a failed
    // download and not as a late answer.
    zorvi::HttpClient::getInstance()->setTimeoutForRead(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An override set by the previous case would otherwise still be in place for a case that
        // expects the sample file.
        servers().clearOverrides();
        if (c.overridden) answerConfiguration(c.answer);
        ASSERT_EQ(config->loadText(R"({"latest_version": 7})"), E_APP_CONFIG_RESULT_SUCCESS);
        // The successful cases write this key. Without the deletion the 404 case, which follows
        // two of them, would find the earlier text and look as if it had stored its own.
        zorvi::SettingsStore::getInstance()->deleteValueForKey("conf_json");

        ResultRecorder recorder;
        config->requestAppConfig(&recorder);
        // requestAppConfig only starts the request. The recorder fills while frames run, so the
        // test has to keep running them until a result is there.
        ASSERT_TRUE(framesUntil([&] { return !recorder.results.empty(); }));
        // Comparing the whole vector also fails if the callback is called twice for one answer by
        // this point.
        EXPECT_EQ(recorder.results, std::vector<int>{c.result});
        EXPECT_EQ(config->getInt("latest_version", nullptr), c.latestVersion);
        // Only a text that parsed is kept.
        const bool stored = zorvi::SettingsStore::getInstance()->hasKey("conf_json");
        EXPECT_EQ(stored, c.result == E_APP_CONFIG_RESULT_SUCCESS);
    }
}

TEST_F(ConfigRequestTest, TheStoredTextIsTheTrimmedFile) {
    ResultRecorder recorder;
    AppConfig::getInstance()->requestAppConfig(&recorder);
    ASSERT_TRUE(framesUntil([&] { return !recorder.results.empty(); }));
    ASSERT_EQ(recorder.results, std::vector<int>{E_APP_CONFIG_RESULT_SUCCESS});
    std::string sample = sampleConfiguration();
    // find_last_not_of gives the last character to keep, and one past it is where the erasing
    // starts. For a file of line breaks only it gives npos, and npos + 1 wraps to 0, which erases
    // everything.
    sample.erase(sample.find_last_not_of("\n") + 1);
    EXPECT_EQ(zorvi::SettingsStore::getInstance()->getStringForKey("conf_json", ""), sample);
}

TEST_F(ConfigRequestTest, EveryAnswerGoesToTheCallbackStoredWhenItArrives) {
    // The first answer fails, the second succeeds: both reach the second callback.
    answerConfiguration(answer(Answer::Kind::Status, 404), 1);
    ResultRecorder first, second;
    AppConfig::getInstance()->requestAppConfig(&first);
    // No frame runs between the two requests, so the second callback has replaced the first before
    // either answer is handled.
    AppConfig::getInstance()->requestAppConfig(&second);
    ASSERT_TRUE(framesUntil([&] { return second.results.size() == 2; }));
    EXPECT_TRUE(first.results.empty());
    // The override is good for one answer, so the 404 comes first and the sample file second. The
    // order in the vector is part of the check.
    EXPECT_EQ(second.results, (std::vector<int>{E_APP_CONFIG_RESULT_DOWNLOAD_FAILED, E_APP_CONFIG_RESULT_SUCCESS}));
}

TEST_F(ConfigRequestTest, ACallbackDestroyedBeforeItsAnswerIsNotCalled) {
    AppConfig* config = AppConfig::getInstance();
    {
        // Destroyed while its request is on the way: the answer is still taken in.
        auto* gone = new ResultRecorder;
        config->requestAppConfig(gone);
        // The destructor takes the callback out of AppConfig. Without that, the answer still on
        // its way would be delivered through a dangling pointer.
        delete gone;
        EXPECT_EQ(config->getResultCallBack(), nullptr);
        // No recorder is left to wait on, so the log line is the sign that the answer was handled.
        zorvi::LogCapture log;
        ASSERT_TRUE(framesUntil([&] { return log.contains("AppConfig::callback"); }));
        // 100 is the version in the sample file: losing the callback did not stop the document
        // from being loaded.
        EXPECT_EQ(config->getInt("latest_version", nullptr), 100);
    }
    {
        // One that is no longer the stored callback leaves the stored one alone.
        ResultRecorder kept;
        auto* replaced = new ResultRecorder;
        config->requestAppConfig(replaced);
        // From here `kept` is the stored callback, so `replaced` is deleted while AppConfig points
        // elsewhere. Its destructor may clear the stored pointer only if that pointer is itself.
        config->requestAppConfig(&kept);
        delete replaced;
        EXPECT_EQ(config->getResultCallBack(), &kept);
        // Two requests were made, and both answers go to `kept`, so it hears two results although
        // it was passed in once.
        ASSERT_TRUE(framesUntil([&] { return kept.results.size() == 2; }));
    }
    EXPECT_EQ(config->getResultCallBack(), nullptr);  // `kept` went with its scope
}

TEST_F(ConfigRequestTest, TheAddressIsTheContentStoragesFile) {
    EXPECT_EQ(AppConfig::getUrl(), "https://cdn.quorvel.invalid/kelpnest/app/zorviforeign/conf/app_android.conf");
}

// --- the error popup -------------------------------------------------------------------------

struct RetryRecorder : AppConfigErrorPopupCallBack {
    int retries = 0;
    void onRetry() override { ++retries; }
};

// Matches the end of the picture name, so a leading directory does not matter. If several nodes
// match, the last one in draw order is returned, and null if none does.
zorvi::Node* findPicture(zorvi::Node* root, const std::string& picture) {
    zorvi::Node* found = nullptr;
    root->visitInDrawOrder([&](zorvi::Node* n) {
        const std::string shown = n->getPictureName();
        // The length is compared first because the subtraction is unsigned: a 5-character name
        // against a 20-character picture would wrap to a huge position, and compare would throw.
        if (shown.size() >= picture.size() && shown.compare(shown.size() - picture.size(), picture.size(), picture) == 0)
            found = n;
    });
    return found;
}

// Each label overwrites the one before, so the result is the text of the last label in draw order,
// or an empty string if there is none.
std::string labelText(zorvi::Node* root) {
    std::string text;
    root->visitInDrawOrder([&](zorvi::Node* n) {
        if (auto* label = dynamic_cast<zorvi::Label*>(n)) text = label->getString();
    });
    return text;
}

// The retry button belongs to the failed download alone. The other types get the OK button and the
// closing sentence, and even E_APP_CONFIG_RESULT_SUCCESS falls back to the text for an unexpected
// error.
TEST_F(ConfigRequestTest, TheErrorPopupOffersRetryOnlyForAFailedDownload) {
    struct Case {
        int type;
        const char* button;
        const char* text;
        bool retry;
    };
    const char* const ending = "The app will now close.";
    const Case cases[] = {
        {E_APP_CONFIG_RESULT_DOWNLOAD_FAILED, "Common/btn_retry.png",
         "Download failed.\nCheck your internet connection\nand try again.", true},
        {E_APP_CONFIG_RESULT_INVALID_DATA, "Common/btn_ok_simple.png", "Invalid data was detected.\n", false},
        {E_APP_CONFIG_RESULT_UNEXPECTED, "Common/btn_ok_simple.png", "An unexpected error occurred.\n", false},
        {E_APP_CONFIG_RESULT_SUCCESS, "Common/btn_ok_simple.png", "An unexpected error occurred.\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Tapping OK ends the director, so a case after such a tap needs a fresh one. The reset is
        // followed by the window size and a running scene, which the popup and its button are
        // placed in.
        director()->reset();
        director()->setWinSize(zorvi::Size(640, 1136));
        zorvi::Scene* scene = runEmptyScene();
        // The sound recorded for the previous case would otherwise satisfy the check at the end of
        // this one.
        audio()->clearRecordedCalls();

        RetryRecorder retry;
        AppConfigErrorPopup* popup = AppConfigErrorPopup::create();
        ASSERT_NE(popup, nullptr);
        // A new popup counts as an unexpected error until setErrorType is called.
        EXPECT_EQ(popup->getErrorType(), E_APP_CONFIG_RESULT_UNEXPECTED);
        EXPECT_EQ(popup->setErrorType(c.type, &retry), popup);
        popup->show();
        // Retry takes the popup out of its parent, which may have held the last reference. This
        // one keeps it alive for the getParent check after the tap.
        zorvi::RefPtr<AppConfigErrorPopup> held(popup);
        frames(15);  // past the pop-in

        zorvi::Node* button = findPicture(scene, c.button);
        ASSERT_NE(button, nullptr);
        const std::string text = labelText(popup);
        // rfind with position 0 can only match at the very start, so this is a test for how the
        // text begins.
        EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
        if (!c.retry) {
            EXPECT_NE(text.find(ending), std::string::npos) << text;
        }

        const zorvi::Size size = button->getContentSize();
        // Half the content size is the button's centre in its own coordinates, and the dispatcher
        // is given the world position. A button of 200 by 80 is thus tapped at its own point (100,
        // 40).
        director()->getTouchDispatcher()->tap(button->convertToWorldSpace(zorvi::Vec2(size.width / 2, size.height / 2)));
        frame();
        EXPECT_EQ(retry.retries, c.retry ? 1 : 0);
        // Retry closes the popup; the end leaves it and ends the director.
        EXPECT_EQ(popup->getParent() != nullptr, !c.retry);
        EXPECT_EQ(director()->isEnded(), !c.retry);
        ASSERT_NE(audio(), nullptr);
        bool okSound = false;
        // The recorded call is compared by its beginning, so what follows the file name does not
        // matter.
        for (const std::string& call : audio()->getRecordedCalls())
            okSound |= call.rfind("playEffect Sound/se_ok.mp3", 0) == 0;
        EXPECT_TRUE(okSound);
    }
}

}  // namespace
}  // namespace config_test
