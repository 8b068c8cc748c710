#pragma once
// Fixture for drawing tests: a headless renderer of a small frame, the director's window set
// to the same size, and pixels read back from the drawn frame by frame point (origin
// bottom-left, the pixel whose bottom-left corner is the point).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/DirectorFixture.h"

namespace zorvi::testing {

inline constexpr Color3B kBlack{0, 0, 0};
inline constexpr Color3B kRed{255, 0, 0};
inline constexpr Color3B kGreen{0, 255, 0};
inline constexpr Color3B kBlue{0, 0, 255};
inline constexpr Color3B kWhite{255, 255, 255};

inline std::string describe(const Color4B& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

class RenderFixture : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        resize(64, 48);
    }
    void TearDown() override {
        renderer_.reset();
        TextureCache::getInstance()->removeAllTextures();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
        DirectorFixture::TearDown();
    }

    // A new renderer and window of `width` x `height`.
    void resize(int width, int height) {
        width_ = width;
        height_ = height;
        director()->setWinSize(Size(static_cast<float>(width), static_cast<float>(height)));
        std::string error;
        renderer_ = Renderer::createHeadless(width, height, &error);
        ASSERT_TRUE(renderer_) << error;
    }

    // Writes `image` as a PNG in a scratch folder; its full path.
    std::string pictureFile(const std::string& name, const Image& image) {
        if (dir_.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "render-test-XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr) return "";
            dir_ = pattern;
        }
        const std::string path = dir_ + "/" + name;
        EXPECT_TRUE(image.saveToFile(path));
        return path;
    }

    // Draws `root` and keeps the frame for at().
    void draw(Node* root) {
        renderer_->drawFrame(root);
        frame_ = renderer_->captureFrame();
        ASSERT_TRUE(frame_);
    }
    Color4B at(int x, int y) const { return frame_->getPixel(x, height_ - 1 - y); }
    Color3B rgbAt(int x, int y) const { return at(x, y).rgb(); }

    // Frame pixels inside [x0, x1) x [y0, y1) that differ from `color`; "" when none.
    std::string mismatches(int x0, int y0, int x1, int y1, const Color3B& color) const {
        std::string out;
        int shown = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (rgbAt(x, y) == color || ++shown > 5) continue;
                out += " (" + std::to_string(x) + "," + std::to_string(y) + ")=" + describe(at(x, y));
            }
        }
        return out;
    }
    // The box around the pixels brighter than `threshold` in any channel, as "x0 y0 x1 y1"
    // (exclusive ends); "none" when the frame is dark.
    std::string inkBox(int threshold = 0) const {
        int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const Color4B c = at(x, y);
                if (c.r <= threshold && c.g <= threshold && c.b <= threshold) continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
        }
        if (x1 < 0) return "none";
        return std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1) + " " + std::to_string(y1);
    }

    // A plain rectangle of `color` (a sprite without picture), bottom-left at rect's origin.
    static Sprite* plainRect(const Rect& rect, const Color3B& color) {
        Sprite* sprite = Sprite::create();
        sprite->setTextureRect(Rect(Vec2(), rect.size));
        sprite->setAnchorPoint(Vec2());
        sprite->setPosition(rect.origin);
        sprite->setColor(color);
        return sprite;
    }

    // A texture of `color`, `width` x `height` pixels.
    static Texture2D* plainTexture(int width, int height, const Color4B& color) {
        return Texture2D::createWithImage(Image::createFilled(width, height, color));
    }

    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<Renderer> renderer_;
    RefPtr<Image> frame_;
    std::string dir_;
};

}  // namespace zorvi::testing
