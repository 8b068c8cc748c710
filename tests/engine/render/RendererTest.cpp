// The renderer itself: textures uploaded once and released whichever goes first, captures,
// and the window path (SDL's offscreen video driver stands in for a desktop).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderFixture.h"

namespace zorvi::testing {
namespace {

// Sets an environment variable for the scope, putting the old value back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

using RendererTest = RenderFixture;

TEST_F(RendererTest, ATextureIsUploadedOnceAndOutlivesOrPrecedesItsRenderer) {
    RefPtr<Sprite> sprite(Sprite::createWithTexture(plainTexture(8, 8, Color4B(255, 0, 0, 255))));
    sprite->setPosition(32, 24);
    Texture2D* texture = sprite->getTexture();
    EXPECT_EQ(texture->getRenderData(), nullptr);
    draw(sprite.get());
    const Texture2D::RenderData* upload = texture->getRenderData();
    ASSERT_NE(upload, nullptr);
    draw(sprite.get());
    EXPECT_EQ(texture->getRenderData(), upload);

    // The renderer goes first: the texture draws again in a new one.
    resize(64, 48);
    draw(sprite.get());
    EXPECT_EQ(rgbAt(32, 24), Color3B(255, 0, 0));

    // The texture goes first: its upload goes with it, and the renderer carries on.
    sprite->setTexture(plainTexture(8, 8, Color4B(0, 255, 0, 255)));
    AutoreleasePool::getInstance()->drain();
    draw(sprite.get());
    EXPECT_EQ(rgbAt(32, 24), Color3B(0, 255, 0));
}

TEST_F(RendererTest, ACaptureIsANewOpaquePictureOfTheLastFrame) {
    // A copied picture's transparency leaves no hole in the frame.
    RefPtr<Sprite> sprite(Sprite::createWithTexture(plainTexture(8, 8, Color4B(0, 0, 255, 0))));
    sprite->setPosition(32, 24);
    sprite->setBlendFunc(BlendFunc::DISABLE);
    draw(sprite.get());
    RefPtr<Image> first = frame_;
    EXPECT_EQ(at(32, 24), Color4B(0, 0, 255, 255));
    draw(nullptr);
    EXPECT_EQ(first->getPixel(32, 23), Color4B(0, 0, 255, 255)) << "an earlier capture is not changed";
    EXPECT_EQ(at(32, 24), Color4B(0, 0, 0, 255));
}

TEST_F(RendererTest, AWindowDrawsTheSameFrameAtItsOwnScale) {
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    std::string error;
    std::unique_ptr<Renderer> window = Renderer::createWindow(64, 48, 0.5f, &error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->getWidth(), 64);
    EXPECT_EQ(window->getHeight(), 48);
    RefPtr<Sprite> sprite(Sprite::createWithTexture(plainTexture(10, 6, Color4B(255, 0, 0, 255))));
    sprite->setAnchorPoint(Vec2());
    sprite->setPosition(5, 7);
    window->drawFrame(sprite.get());
    window->present();
    frame_ = window->captureFrame();
    ASSERT_TRUE(frame_);
    EXPECT_EQ(frame_->getWidth(), 64);
    EXPECT_EQ(frame_->getHeight(), 48);
    EXPECT_EQ(inkBox(), "5 7 15 13");
    EXPECT_EQ(mismatches(5, 7, 15, 13, Color3B(255, 0, 0)), "");
}

TEST_F(RendererTest, NoDisplayIsAClearErrorForAWindow) {
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv display("DISPLAY", nullptr);
    std::string error;
    EXPECT_EQ(Renderer::createWindow(64, 48, 1, &error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
}  // namespace zorvi::testing
