// The contact screen's Java-side calls: the FAQ page in the browser, the support mail, and
// the install identity the opt-out makes on a fresh install, which no log line holds.
#include <filesystem>
#include <fstream>

#include "Classes/home/ContactScene.h"
#include "Classes/home/OptoutCompletePopup.h"
#include "Classes/home/OptoutConfirmPopup.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "tests/game/home/HomeJvmFixture.h"

using namespace zorvi;
using home_test::HomeJvmTest;

namespace {

// Calls the contact screen's click handlers directly and compares the recorded Java calls and
// sounds with literal expectations. Tests enter the screen first and throw away the calls made so
// far, so that only the click's own call is compared. The identity test goes on through the
// confirmation popup to the server, then looks for one identity in the settings, in the service's
// log and in the captured log lines.
class ContactJvmTest : public HomeJvmTest {
protected:
    // Two frames let the replacement scene become the running one. The strips' probes are not
    // waited for, and the result is null when the running scene holds no contact screen under its
    // tag.
    ContactScene* enterContact() {
        Director::getInstance()->replaceScene(ContactScene::scene());
        frames(2);
        Scene* running = Director::getInstance()->getRunningScene();
        return running ? dynamic_cast<ContactScene*>(running->getChildByTag(ContactScene::TAG)) : nullptr;
    }
};

TEST_F(ContactJvmTest, FaqOpensTheLocalisedPageAndNoneWithoutTheEntry) {
    ContactScene* contact = enterContact();
    ASSERT_NE(contact, nullptr);
    javaCalls();
    contact->onClickBtnGoToFAQ(nullptr);
    EXPECT_EQ(javaCallsOf("launchUrl"),
              std::vector<std::string>{"launchUrl https://www.quorvel.invalid/kelpnest/pages/en/faq.html"});
    EXPECT_EQ(takeEffects(), played(E_SE_OK));

    // A strings file without the entry.
    FileUtils* files = FileUtils::getInstance();
    // The asset root belongs to a shared instance, so it is kept here and put back after the
    // click.
    const std::string assets = files->getAssetRoot();
    const std::string bare = install_->root() + "bare/";
    std::filesystem::create_directories(bare + "en");
    // The one unrelated entry leaves a strings file that exists but has no page entry for the FAQ.
    std::ofstream(bare + "en/Localizable.strings") << "\"いつもご利用いただきありがとうございます\" = \"Thanks\";\n";
    files->setAssetRoot(bare);
    LanguageManager::updateSearchPath();
    contact->onClickBtnGoToFAQ(nullptr);
    files->setAssetRoot(assets);
    LanguageManager::updateSearchPath();
    // One entry, although the button was clicked twice: reading the first launch above also
    // removed it from the record.
    EXPECT_EQ(javaCallsOf("launchUrl"), std::vector<std::string>{"launchUrl none"});
}

TEST_F(ContactJvmTest, ContactSendsTheSupportMailWithTheLocalisedSubjectAndBody) {
    ContactScene* contact = enterContact();
    ASSERT_NE(contact, nullptr);
    javaCalls();
    contact->onClickBtnContact(nullptr);
    const std::string body = "Please describe your inquiry here.";
    // The record ends with the body's length, here 34, in place of its text.
    EXPECT_EQ(javaCallsOf("sendMail"), std::vector<std::string>{"sendMail support@quorvel.invalid Zorvi-Mintalo inquiry " +
                                                                std::to_string(body.size())});
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
}

// A fresh install has no identity yet: the opt-out makes it through the Java side and stores
// it; the service gets it, the log never does.
TEST_F(ContactJvmTest, TheIdentityTheOptoutMakesIsStoredSentAndNeverLogged) {
    std::filesystem::remove(test::ServerFixture::shared().optoutLog());
    ASSERT_EQ(settings()->getStringForKey("uuid_id", ""), "");
    // Capturing starts before the screen is entered, so lines written while the identity is made
    // are included.
    LogCapture log;
    ContactScene* contact = enterContact();
    ASSERT_NE(contact, nullptr);
    OptoutConfirmPopup* popup = OptoutConfirmPopup::create(800);
    ASSERT_NE(popup, nullptr);
    popup->parentNode = contact;
    popup->show();
    frames(20);
    popup->onClickExecute(nullptr);
    Scene* running = Director::getInstance()->getRunningScene();
    ASSERT_TRUE(framesUntil([running] {
        for (Node* child : running->getChildren()) {
            if (dynamic_cast<OptoutCompletePopup*>(child)) return true;
        }
        return false;
    }));
    const std::string identity = settings()->getStringForKey("uuid_id", "");
    // 32 hexadecimal digits and 4 hyphens make 36. The test must stop on an empty identity,
    // because an empty string is found in every log line.
    ASSERT_EQ(identity.size(), 36u) << identity;
    std::ifstream in(test::ServerFixture::shared().optoutLog());
    std::string line;
    std::getline(in, line);
    EXPECT_NE(line.find("\"adid\":\"" + identity + "\""), std::string::npos) << line;
    for (const std::string& logged : log.lines()) EXPECT_EQ(logged.find(identity), std::string::npos) << logged;
}

}  // namespace
