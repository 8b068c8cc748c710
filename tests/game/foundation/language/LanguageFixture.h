#pragma once
// A throw-away install for the language and audio tests: installed assets, a writable folder
// and a settings store in a temporary folder, all put back when the test ends. `Base` is the
// test base to build on (plain, or the JVM one).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/TempInstall.h"

template <class Base>
class InstallFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        install_.reset(new zorvi::testing::TempInstall("language"));
        ASSERT_TRUE(install_->ok());
        assets_ = install_->assets();
    }

    void TearDown() override {
        zorvi::FileUtils* files = zorvi::FileUtils::getInstance();
        files->setSearchPaths({});
        files->setSearchResolutionsOrder({});
        install_.reset();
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
    std::unique_ptr<zorvi::testing::TempInstall> install_;
    std::string assets_;
};

using LanguageFixture = InstallFixture<::testing::Test>;
