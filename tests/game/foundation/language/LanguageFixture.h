#pragma once
// A throw-away install for the language and audio tests: installed assets, a writable folder
// and a settings store in a temporary folder, all put back when the test ends. `Base` is the
// test base to build on (plain, or the JVM one).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

template <class Base>
class InstallFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        char pattern[] = "/tmp/zorvi-language-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = std::string(pattern) + "/";
        assets_ = root_ + "assets/";
        std::filesystem::create_directories(assets_);
        zorvi::FileUtils* files = zorvi::FileUtils::getInstance();
        savedAssetRoot_ = files->getAssetRoot();
        files->setAssetRoot(assets_);
        files->setWritablePath(root_ + "data/");
        ASSERT_TRUE(zorvi::SettingsStore::getInstance()->reopen(root_ + "data/settings.sqlite3"));
    }

    void TearDown() override {
        zorvi::SettingsStore::getInstance()->close();
        zorvi::FileUtils* files = zorvi::FileUtils::getInstance();
        files->setSearchPaths({});
        files->setSearchResolutionsOrder({});
        files->setAssetRoot(savedAssetRoot_);
        files->setWritablePath("");
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        Base::TearDown();
    }

    // Writes an installed asset (folders made as needed).
    void writeAsset(const std::string& name, const std::string& content) {
        std::filesystem::path path = assets_ + name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    }
    void removeAsset(const std::string& name) {
        std::error_code ignored;
        std::filesystem::remove(assets_ + name, ignored);
    }
    const std::string& assets() const { return assets_; }

private:
    std::string root_;
    std::string assets_;
    std::string savedAssetRoot_;
};

using LanguageFixture = InstallFixture<::testing::Test>;
