#pragma once
// A picture ready to be shown by sprites: the texture keeps its own copy of the RGBA pixels it
// was made from (later edits of the image do not reach it), its size in pixels and whether the
// picture had alpha. A renderer uploads the pixels once, on first use, and keeps its copy in
// the texture's render data, which goes with the texture.
//
// Sizes here are pixels; a sprite divides them by the content scale factor to get points.
#include <memory>
#include <string>
#include <utility>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Image.h"

namespace zorvi {

class Texture2D : public Ref {
public:
    // Null when `image` is null or empty. `key` names the texture (the full path of its
    // file, or what the caller chose for a made-up picture).
    static Texture2D* createWithImage(Image* image, const std::string& key = "");
    bool initWithImage(Image* image, const std::string& key);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSizeInPixels() const {
        return Size(static_cast<float>(width_), static_cast<float>(height_));
    }
    bool hasAlpha() const { return hasAlpha_; }
    const std::string& getKey() const { return key_; }

    // The texture's own copy of the pixels (read only).
    const Image* getImage() const { return image_.get(); }
    Color4B getPixel(int x, int y) const;

    // What a renderer keeps of the texture (its uploaded copy). Render thread.
    class RenderData {
    public:
        virtual ~RenderData() = default;
    };
    RenderData* getRenderData() const { return renderData_.get(); }
    void setRenderData(std::unique_ptr<RenderData> data) { renderData_ = std::move(data); }

private:
    Texture2D() = default;

    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    std::string key_;
    RefPtr<Image> image_;
    std::unique_ptr<RenderData> renderData_;
};

}  // namespace zorvi
