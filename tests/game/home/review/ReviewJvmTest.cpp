// The review prompt's Java-side calls with the stand-in: the store page, the clipboard (with
// no sample text downloaded), and the support mail whose result comes back from the Java
// thread.
#include <algorithm>

#include "Classes/home/ReviewBridge.h"
#include "Classes/home/ReviewManager.h"
#include "Classes/home/ReviewPopup.h"
#include "engine/jni/JniStaticCall.h"
#include "tests/game/home/HomeJvmFixture.h"

using namespace zorvi;
using home_test::HomeJvmTest;

namespace {

// Presses the review prompt's buttons and checks the recorded Java calls, the clipboard, the
// finished flag and whether the prompt is still open. openPrompt empties the call and sound
// records after the pop-in, so what a test reads next comes from its own click. The store page and
// the clipboard are checked right after the click, while the mail's answer arrives later from the
// Java thread and has to be waited for by stepping frames.
const char* const kStorePage =
    "launchUrl https://store.quorvel.invalid/store/apps/details?id=jp.co.quorvel.vedad.games.zorviforeign";

class ReviewJvmTest : public HomeJvmTest {
protected:
    void SetUp() override {
        HomeJvmTest::SetUp();
        settings()->setBoolForKey("is_review_finished", false);
        // The flag is static and outlives a test, so a value left by an earlier one has to be
        // cleared.
        ReviewPopup::is_dismiss = false;
    }
    ReviewPopup* openPrompt() {
        Scene* running = Director::getInstance()->getRunningScene();
        ReviewManager::showReviewPopup(running);
        frames(20);
        javaCalls();
        takeEffects();
        return dynamic_cast<ReviewPopup*>(running->getChildren().back());
    }
    static bool isOpen(ReviewPopup* prompt) { return prompt->getParent() != nullptr; }
    std::string clipboard() {
        JniStaticCall method("jp/co/quorvel/game/FileUtil", "getClipboardText", "()Ljava/lang/String;");
        return method.callString();
    }
};

TEST_F(ReviewJvmTest, ReviewAndCopyOpenTheStorePage) {
    ReviewBridge::copyToClipBoard("kept text");
    EXPECT_EQ(clipboard(), "kept text");

    ReviewPopup* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    prompt->onClickBtnGoReviewPage(nullptr);
    EXPECT_EQ(javaCallsOf("launchUrl"), std::vector<std::string>{kStorePage});
    EXPECT_TRUE(settings()->getBoolForKey("is_review_finished", false));

    settings()->setBoolForKey("is_review_finished", false);
    prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    // Closing takes the prompt out of the scene, which may drop the last reference; this one keeps
    // it valid for isOpen to ask for its parent.
    RefPtr<ReviewPopup> keep(prompt);
    EXPECT_EQ(prompt->getReviewSampleText(), "");  // no list downloaded
    prompt->onClickBtnCopy(nullptr);
    const std::vector<std::string> calls = javaCalls();
    // The copy has to come before the store page opens. Nothing follows the first call's name
    // because the sample text is empty.
    EXPECT_EQ(calls, (std::vector<std::string>{"copyToClipboard ", kStorePage}));
    // The "kept text" from the start is gone, so copying an empty text overwrites the clipboard.
    EXPECT_EQ(clipboard(), "");
    EXPECT_TRUE(settings()->getBoolForKey("is_review_finished", false));
    frame();
    EXPECT_FALSE(isOpen(prompt));
}

TEST_F(ReviewJvmTest, ASentMailClosesThePromptAndAMailNotSentKeepsIt) {
    struct Case {
        const char* profile;
        bool sent;
    };
    for (const Case& c : {Case{"{}", true}, Case{R"({"review_mail_result": false})", false}}) {
        SCOPED_TRACE(c.profile);
        std::string error;
        ASSERT_TRUE(loadProfileText(c.profile, &error)) << error;
        settings()->setBoolForKey("is_review_finished", false);
        ReviewPopup* prompt = openPrompt();
        ASSERT_NE(prompt, nullptr);
        RefPtr<ReviewPopup> keep(prompt);
        // Drops entries left from the previous row, so the answer awaited below is this click's
        // own.
        zorvi::testing::takeJavaEntries(env);
        prompt->onClickBtnContact(nullptr);
        const std::string body = "Please describe your inquiry here.";
        // The record ends with the length of the mail's body, not its text: 34 for this sentence.
        EXPECT_EQ(javaCallsOf("sendMailForReview"),
                  std::vector<std::string>{"sendMailForReview support@quorvel.invalid Zorvi-Mintalo inquiry " +
                                           std::to_string(body.size())});
        const std::string answer = std::string("onSendMailResult ") + (c.sent ? "true" : "false");
        std::vector<std::string> entries;
        ASSERT_TRUE(framesUntil([&] {
            // Each take empties the record, so the entries are gathered across frames.
            for (const std::string& entry : zorvi::testing::takeJavaEntries(env)) entries.push_back(entry);
            return std::find(entries.begin(), entries.end(), answer) != entries.end();
        }));
        // The answer was seen on the Java side; these frames let the rendering thread act on it.
        frames(3);
        EXPECT_EQ(isOpen(prompt), !c.sent);
        // The fallback is the opposite of the expected value, so a missing key fails.
        EXPECT_EQ(settings()->getBoolForKey("is_review_finished", !c.sent), c.sent);
        if (isOpen(prompt)) prompt->onClickBtnClose(nullptr);
    }
}

}  // namespace
