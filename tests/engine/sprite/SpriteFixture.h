#pragma once
// Director reset around each test, a scratch folder of generated pictures, and an empty
// texture cache afterwards.
#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Image.h"
#include "support/DirectorFixture.h"

namespace zorvi::testing {

class SpriteTest : public DirectorFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a `width` x `height` PNG of one colour and returns its absolute path.
    std::string picture(const std::string& name, int width, int height,
                        const Color4B& color = Color4B(200, 100, 50, 255)) const;
    // Writes `image` as a PNG and returns its absolute path.
    std::string save(const std::string& name, const Image& image) const;
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

}  // namespace zorvi::testing
