// While no language is chosen, the device language is asked of the Java side once and again
// at each return to the foreground, never per lookup; the folder, the privacy key and the
// loaded texts follow one answer.
#include <string>
#include <vector>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/home/TermsOfServicePopup.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "tests/game/foundation/language/LanguageFixture.h"
#include "tests/support/jvm/JavaRecords.h"
#include "tests/support/jvm/TestJvm.h"

namespace {

using zorvi::testing::clearJavaRecords;
using zorvi::testing::takeJavaCalls;
using Calls = std::vector<std::string>;

class DeviceLanguageTest : public InstallFixture<zorvi::test::JvmTest> {
protected:
    void SetUp() override {
        InstallFixture::SetUp();
        writeAsset("en/Localizable.strings", "\"which\" = \"english file\";");
        writeAsset("fr/Localizable.strings", "\"which\" = \"french file\";");
        writeAsset("de/Localizable.strings", "\"which\" = \"german file\";");
    }

    void useDevice(const std::string& language) {
        ASSERT_TRUE(loadProfileText("{\"device_language\": \"" + language + "\"}"));
    }

    // Folder, first search path, privacy key and text, which must all name one language.
    static void expectLanguage(const std::string& folder, const std::string& text) {
        EXPECT_EQ(LanguageManager::getLocalizePath(E_LANG_NOT_CHOSEN), folder);
        EXPECT_EQ(zorvi::FileUtils::getInstance()->getSearchPaths().front(), folder + "/hd/");
        TermsOfServicePopup::setLastPrivacyPolicyVersion(7);
        EXPECT_EQ(zorvi::SettingsStore::getInstance()->getIntegerForKey(
                      "last_privacy_policy_version_" + folder, 0),
                  7);
        EXPECT_EQ(LanguageManager::LocalizedString("which", "none"), text);
    }
};

TEST_F(DeviceLanguageTest, LookupsWhileNoLanguageIsChosenAskTheJavaSideOnce) {
    useDevice("fr_FR");
    LanguageManager::resetSelectedLanguage();
    clearJavaRecords(env);

    LanguageManager::updateDeviceLanguage();  // a return to the foreground
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(LanguageManager::LocalizedString("which", "none"), "french file");
        EXPECT_STREQ(LanguageManager::getLocalizePath(E_LANG_NOT_CHOSEN), "fr");
        EXPECT_STREQ(LanguageManager::getLangString(LanguageManager::getSelectedLanguage()), "Français");
    }
    EXPECT_EQ(takeJavaCalls(env), Calls{"getDeviceLanguage"});
}

TEST_F(DeviceLanguageTest, ADeviceChangeTakesEffectEverywhereAtTheNextReturn) {
    useDevice("fr");
    LanguageManager::resetSelectedLanguage();
    LanguageManager::updateDeviceLanguage();

    // Changed while the game runs: the game keeps the answer it has until it comes back.
    useDevice("de");
    expectLanguage("fr", "french file");
    LanguageManager::updateDeviceLanguage();
    expectLanguage("de", "german file");

    // A chosen language needs no answer: a return asks nothing...
    LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
    LanguageManager::updateSearchPath();
    clearJavaRecords(env);
    useDevice("fr");
    LanguageManager::updateDeviceLanguage();
    EXPECT_EQ(takeJavaCalls(env), Calls{});
    EXPECT_EQ(LanguageManager::LocalizedString("which", "none"), "english file");

    // ...and going back to "not chosen" asks once, for the answer of now.
    LanguageManager::resetSelectedLanguage();
    expectLanguage("fr", "french file");
    EXPECT_EQ(takeJavaCalls(env), Calls{"getDeviceLanguage"});
}

}  // namespace
