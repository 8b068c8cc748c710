#pragma once
// The renderer on SDL2's 2D renderer. Headless it draws with SDL's software renderer into a
// surface of the frame's size (no SDL_Init, no display); in a window it draws with an
// accelerated renderer (software when none is available) into a target texture of the frame's
// size, which present() shows scaled in the window. The drawing path is the same for both.
//
// Each texture drawn is uploaded once, on first use, as an SDL texture of this renderer kept
// in the texture's render data; it goes with the texture, and the renderer frees what is
// left of its uploads when it goes first.
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/render/Canvas.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

namespace zorvi {

class SdlTextureData;
class WebView;

class SdlRenderer final : public Renderer, public Canvas {
public:
    static std::unique_ptr<SdlRenderer> createHeadless(int width, int height, std::string* error);
    static std::unique_ptr<SdlRenderer> createWindow(int width, int height, float scale, std::string* error);
    ~SdlRenderer() override;

    void drawFrame(Node* scene) override;
    void present() override;
    RefPtr<Image> captureFrame() override;
    int getWidth() const override { return width_; }
    int getHeight() const override { return height_; }

    void drawTriangles(Texture2D* texture, const CanvasVertex* vertices, int vertexCount, const int* indices,
                       int indexCount, const BlendFunc& blend) override;
    void setClipRect(const Rect* rect) override;
    Size getFrameSize() const override;

    SDL_Window* getWindow() const { return window_; }

private:
    friend class SdlTextureData;
    SdlRenderer(int width, int height) : width_(width), height_(height) {}

    SDL_Texture* textureFor(Texture2D* texture);
    SDL_BlendMode blendModeFor(const BlendFunc& blend);
    // Draws the four vertices in vertices_ as one textured quad; SDL's status.
    int drawTexturedQuad(SDL_Texture* texture);

    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;  // headless
    SDL_Window* window_ = nullptr;
    SDL_Texture* frame_ = nullptr;    // window: the frame drawn into
    SDL_Renderer* renderer_ = nullptr;
    bool videoStarted_ = false;
    bool clipEmpty_ = false;  // the clip rectangle holds no pixel: nothing is drawn
    bool reportedGeometryError_ = false;
    std::unordered_set<SdlTextureData*> uploads_;
    std::vector<SDL_Vertex> vertices_;
    std::set<std::pair<unsigned, unsigned>> reportedBlends_;
    // Kept from frame to frame, so that their storage is reused.
    DrawContext context_{*this};
    std::vector<WebView*> webViews_;
};

}  // namespace zorvi
