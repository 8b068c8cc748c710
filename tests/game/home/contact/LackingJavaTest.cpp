// The contact screen's and review prompt's Java calls against classes that lack the mail,
// clipboard and browser methods: each button plays its sound, the answers are still recorded,
// and nothing fails.
#include "Classes/home/ContactScene.h"
#include "Classes/home/ReviewManager.h"
#include "Classes/home/ReviewPopup.h"
#include "tests/game/home/HomeJvmFixture.h"

ZORVI_TEST_JVM_CLASS_PATH(ZORVI_LACKING_JAR);

using namespace zorvi;
using home_test::HomeJvmTest;

namespace {

class LackingJavaTest : public HomeJvmTest {};

TEST_F(LackingJavaTest, TheContactButtonOnlyPlaysItsSound) {
    ContactScene* contact = ContactScene::create();
    ASSERT_NE(contact, nullptr);
    contact->onClickBtnContact(nullptr);
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
}

TEST_F(LackingJavaTest, TheReviewPromptStillRecordsItsAnswers) {
    settings()->setBoolForKey("is_review_finished", false);
    Scene* running = Director::getInstance()->getRunningScene();
    ReviewManager::showReviewPopup(running);
    frames(20);
    auto* prompt = dynamic_cast<ReviewPopup*>(running->getChildren().back());
    ASSERT_NE(prompt, nullptr);
    RefPtr<ReviewPopup> keep(prompt);
    takeEffects();
    prompt->onClickBtnContact(nullptr);
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    EXPECT_FALSE(settings()->getBoolForKey("is_review_finished", true));
    prompt->onClickBtnCopy(nullptr);
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    frame();
    EXPECT_TRUE(settings()->getBoolForKey("is_review_finished", false));
    EXPECT_EQ(prompt->getParent(), nullptr);
}

}  // namespace
