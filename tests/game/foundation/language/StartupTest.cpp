// What the two singletons take from the settings when the launch creates them. A program of
// its own: the first call happens once per process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/LanguageManager.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "tests/game/foundation/language/LanguageFixture.h"

namespace {

using StartupTest = LanguageFixture;

// Checks that creating each singleton applies the stored settings and that asking for it again
// does not. The settings and the strings file must be written before the first getInstance()
// calls, since creation happens once per process. A second test that relied on creation would find
// both singletons already made.
TEST_F(StartupTest, FirstCallsApplyTheStoredLanguageAndVolumes) {
    zorvi::SettingsStore* store = zorvi::SettingsStore::getInstance();
    store->setIntegerForKey("selected_language", E_LANG_GERMAN);
    store->setStringForKey("bgm_volume", "0.330000");
    // The two volumes differ from each other and from the engine's starting 1.0, so a swapped or
    // skipped channel shows.
    store->setStringForKey("se_volume", "0.000000");
    writeAsset("de/Localizable.strings", "\"徹平\" = \"Teppei\";");

    LanguageManager::getInstance();
    EXPECT_EQ(LanguageManager::getSelectedLanguage(), E_LANG_GERMAN);
    const std::vector<std::string> paths = {"de/hd/", "en/hd/"};
    EXPECT_EQ(zorvi::FileUtils::getInstance()->getSearchPaths(), paths);
    EXPECT_EQ(LanguageManager::LocalizedString("徹平", "none"), "Teppei");

    auto* engine = static_cast<zorvi::NullAudioEngine*>(zorvi::AudioEngine::getInstance());
    // The engine must still be at full volume here; otherwise the values checked below could not
    // be credited to the manager's creation.
    ASSERT_EQ(engine->getBackgroundMusicVolume(), 1.0f);
    AudioManager* audio = AudioManager::getInstance();
    EXPECT_EQ(engine->getBackgroundMusicVolume(), AudioManager::VOLUME_1);
    EXPECT_EQ(engine->getEffectsVolume(), AudioManager::VOLUME_MUTE);
    EXPECT_EQ(audio->getBGM(), E_BGM_NONE);
    // Later calls change nothing.
    engine->reset();
    EXPECT_EQ(AudioManager::getInstance(), audio);
    // The reset put the engine back to 1.0. Had the second getInstance() applied the settings
    // again, the stored 0.33 would show here.
    EXPECT_EQ(engine->getBackgroundMusicVolume(), 1.0f);
}

}  // namespace
