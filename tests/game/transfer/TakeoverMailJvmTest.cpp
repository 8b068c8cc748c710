// The registration popup's mail through the Java stand-in: recipient, subject and body from
// the strings file, the body's two "%s" filled with the entered ID and then the password.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/transfer/TakeoverManager.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/storage/FileUtils.h"
#include "support/jvm/JavaRecords.h"
#include "tests/game/home/HomeJvmFixture.h"

namespace {

using home_test::HomeJvmTest;

// Sends the registration mail twice through a manager of the test's own and compares what reached
// the Java side. The texts come from a strings file written for the test, so the asset root is
// switched before sending and put back afterwards.
class MailManager : public TakeoverManager {
public:
    MailManager() = default;
};

TEST_F(HomeJvmTest, TheTransferMailHasNoRecipientAndTheIdThenThePasswordInItsBody) {
    zorvi::FileUtils* files = zorvi::FileUtils::getInstance();
    const std::string assets = files->getAssetRoot();
    const std::string own = install_->root() + "mail/";
    std::filesystem::create_directories(own + "en");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is read. The trailing %d must survive as plain text.
    std::ofstream(own + "en/Localizable.strings") << "\"TakeOverTo\" = \"\";\n"
                                                     "\"TakeOverSubject\" = \"Your transfer data\";\n"
                                                     "\"TakeOverContain\" = \"ID: %s\nPassword: %s %d\";\n";
    files->setAssetRoot(own);
    // Needed after each change of the root, here and after the restore.
    LanguageManager::updateSearchPath();
    TakeoverUtils::setUserInputId("player_01");
    TakeoverUtils::setUserInputPassword("secret_42");
    MailManager manager;
    zorvi::testing::takeJavaMails(env);
    manager.onSendMail(E_TAKEOVER_RESULT_REGIST_DONE);
    // The second mail must equal the first, so filling the body may not alter the template.
    manager.onSendMail(E_TAKEOVER_RESULT_REGIST_DONE);
    files->setAssetRoot(assets);
    LanguageManager::updateSearchPath();
    const zorvi::testing::JavaMail mail{"", "Your transfer data", "ID: player_01\nPassword: secret_42 %d"};
    EXPECT_EQ(zorvi::testing::takeJavaMails(env), (std::vector<zorvi::testing::JavaMail>{mail, mail}));
}

}  // namespace
