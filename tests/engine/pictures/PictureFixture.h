#pragma once
// A scratch folder for picture files, and a clean picture state around each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Color.h"
#include "engine/scene/Image.h"
#include "engine/scene/TextureCache.h"

namespace zorvi {
namespace testing {

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    void writeBytes(const std::string& name, const std::string& bytes) const;
    std::string readBytes(const std::string& name) const;

    // A picture whose every pixel differs, so that swapped rows or channels show.
    static std::vector<unsigned char> pattern(int width, int height, int channels);
    // Encoded with stb_image_write, independently of Image.
    void writePng(const std::string& name, int width, int height, int channels) const;
    void writeJpeg(const std::string& name, int width, int height) const;

private:
    std::string dir_;
};

}  // namespace testing
}  // namespace zorvi
