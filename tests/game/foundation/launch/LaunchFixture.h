#pragma once
// A fresh install for each test: a temp writable folder with its own settings store, the
// director reset, the audio backend and the bridge's flags back to their start values.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/CommonBridge.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace launch_test {

using Settings = std::map<std::string, std::string>;

// Every key of the store with its stored text.
inline Settings storeContents() {
    Settings contents;
    zorvi::SettingsStore* store = zorvi::SettingsStore::getInstance();
    for (const std::string& key : store->keysWithPrefix("")) contents[key] = store->getStringForKey(key, "");
    return contents;
}

// What `after` holds that `before` does not (new keys, changed values); a removed key shows
// with the value "<removed>".
inline Settings changes(const Settings& before, const Settings& after) {
    Settings changed;
    for (const auto& [key, value] : after) {
        auto old = before.find(key);
        if (old == before.end() || old->second != value) changed[key] = value;
    }
    for (const auto& [key, value] : before)
        if (!after.count(key)) changed[key] = "<removed>";
    return changed;
}

inline zorvi::NullAudioEngine* audio() {
    return dynamic_cast<zorvi::NullAudioEngine*>(zorvi::AudioEngine::getInstance());
}

class InstallFolder {
public:
    InstallFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvi-launch-XXXXXX").string();
        if (mkdtemp(&pattern[0])) dir_ = pattern + "/";
    }
    ~InstallFolder() {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    InstallFolder(const InstallFolder&) = delete;
    InstallFolder& operator=(const InstallFolder&) = delete;

    const std::string& path() const { return dir_; }

    // Points the file utilities and the settings store here.
    bool use() const {
        if (dir_.empty()) return false;
        zorvi::FileUtils::getInstance()->setWritablePath(dir_);
        return zorvi::SettingsStore::getInstance()->reopen(dir_ + "settings.sqlite3");
    }

private:
    std::string dir_;
};

inline void resetProcessState() {
    zorvi::Director::getInstance()->reset();
    if (audio()) audio()->reset();
    CommonBridge::isPlayAdMovie = false;
    CommonBridge::isStopBGM = false;
    CommonBridge::isBackground = false;
    AppConfig::getInstance()->loadText("");  // refused: no configuration, nothing written
}

class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(install_.use());
        ASSERT_NE(audio(), nullptr);
        resetProcessState();
    }
    void TearDown() override {
        resetProcessState();
        zorvi::SettingsStore::getInstance()->close();
    }

    InstallFolder install_;
};

}  // namespace launch_test
