/*
 * Draws a scene and the shown web views into a frame of fixed size with SDL, to be shown in a
 * window or read back as an image. Either factory builds the renderer; drawFrame() then draws
 * through context_, which was made with this object as its canvas, so the shapes reach
 * drawTriangles() and setClipRect(). There y is turned over, a blend mode chosen and the texture's
 * upload found or made. Uploads and renderer point at each other, so whichever goes first has to
 * cut the link. present() and captureFrame() use what the last drawFrame() left.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"
#include "engine/ui/WebView.h"

namespace zorvi {

// The uploaded copy of one texture. A renderer that goes first leaves it empty.
class SdlTextureData final : public Texture2D::RenderData {
public:
    // Registers itself with the owner, so that the renderer's destructor can find the uploads
    // still alive.
    SdlTextureData(SdlRenderer* owner, SDL_Texture* texture) : owner_(owner), texture_(texture) {
        owner_->uploads_.insert(this);
    }
    // A null owner_ means detach() has run: the SDL texture is already freed and the renderer may
    // no longer exist, so neither is touched.
    ~SdlTextureData() override {
        if (owner_ == nullptr) return;
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        owner_->uploads_.erase(this);
    }
    // Called while the renderer is being destroyed. It leaves uploads_ alone because the caller is
    // walking that set.
    void detach() {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        owner_ = nullptr;
    }

    // Not owned; null once the renderer has gone.
    SdlRenderer* owner_;
    SDL_Texture* texture_;  // null when the upload failed: not tried again by this renderer
};

namespace {
// The frame's and the uploads' pixel layout: SDL's software blitters have fast paths for it
// (blending, colour and alpha modulation), where the pictures' RGBA byte order has none.
constexpr Uint32 kFramePixels = SDL_PIXELFORMAT_ARGB8888;

// Larger frames are refused rather than half made.
constexpr int kMaxFrameSide = 16384;

// Both sides must lie in 1..kMaxFrameSide. The limit also keeps width * 4, used as a row length in
// bytes, far from overflowing an int.
bool checkSize(int width, int height, std::string* error) {
    if (width > 0 && height > 0 && width <= kMaxFrameSide && height <= kMaxFrameSide) return true;
    if (error) *error = "frame size " + std::to_string(width) + "x" + std::to_string(height) + " is not drawable";
    return false;
}

// Call it straight after the failed SDL call: SDL keeps only the latest error text, and the
// cleanup that follows could replace it.
void fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
}
}  // namespace

// An early return destroys the half-built renderer, whose destructor frees just the parts that are
// not null. frame_ and window_ stay null here, which is how the other methods tell this mode from
// the window mode.
std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int width, int height, std::string* error) {
    if (!checkSize(width, height, error)) return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer(width, height));
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFramePixels);
    if (r->surface_ == nullptr) {
        fail(error, "cannot make the frame surface");
        return nullptr;
    }
    // The software renderer draws straight into surface_ and does not own it, so the surface has
    // to outlive it.
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (r->renderer_ == nullptr) {
        fail(error, "cannot make the software renderer");
        return nullptr;
    }
    r->vertices_.reserve(64);
    return r;
}

// A positive, finite scale is used as given; any other value, NaN included, means fitting the
// window to the display. The scale changes the window only: the frame keeps width x height.
std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(int width, int height, float scale, std::string* error) {
    if (!checkSize(width, height, error)) return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer(width, height));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail(error, "no display for a window");
        return nullptr;
    }
    // Set only after a successful start, so that the destructor's SDL_QuitSubSystem matches it one
    // for one.
    r->videoStarted_ = true;
    if (!(scale > 0) || !std::isfinite(scale)) {
        SDL_Rect usable{0, 0, width, height};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, width, height};
        // The 1.0 keeps a small frame from being enlarged. A 1920x1080 frame on a usable area of
        // 1280x1000 gives min(1, 0.667, 0.926) = 0.667, hence a 1280x720 window.
        scale = std::min({1.0f, static_cast<float>(usable.w) / static_cast<float>(width),
                          static_cast<float>(usable.h) / static_cast<float>(height)});
    }
    // At least one pixel, as a tiny scale would otherwise round a side to 0.
    const int windowWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int windowHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    r->window_ = SDL_CreateWindow("zorvi", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                  windowHeight, SDL_WINDOW_SHOWN);
    if (r->window_ == nullptr) {
        fail(error, "cannot open a window");
        return nullptr;
    }
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (r->renderer_ == nullptr) {
        log("SdlRenderer: no accelerated renderer (%s); drawing in software", SDL_GetError());
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (r->renderer_ == nullptr) {
        fail(error, "cannot make a renderer for the window");
        return nullptr;
    }
    // Mouse events arrive in frame points.
    SDL_RenderSetLogicalSize(r->renderer_, width, height);
    // Must be a target texture, because drawFrame() and captureFrame() make it the render target.
    r->frame_ = SDL_CreateTexture(r->renderer_, kFramePixels, SDL_TEXTUREACCESS_TARGET, width, height);
    if (r->frame_ == nullptr) {
        fail(error, "cannot make the frame texture");
        return nullptr;
    }
    // Smooths the picture when present() stretches the frame to a window of another size.
    SDL_SetTextureScaleMode(r->frame_, SDL_ScaleModeLinear);
    r->vertices_.reserve(64);
    return r;
}

// The order matters. Textures go before the renderer, since SDL_DestroyRenderer frees the textures
// it still has and their pointers would then dangle; the renderer goes before the surface or
// window it draws on, and the video subsystem last.
SdlRenderer::~SdlRenderer() {
    // Textures that outlive the renderer keep an empty upload.
    const auto uploads = std::move(uploads_);
    for (SdlTextureData* data : uploads) data->detach();
    if (frame_ != nullptr) SDL_DestroyTexture(frame_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Clears to opaque black, draws the scene, then the web views over it. SDL's clip and clipEmpty_
// are reset together each time: a clip left by the scene would cut the web views, and a clipEmpty_
// left true would make drawTriangles() skip them.
void SdlRenderer::drawFrame(Node* scene) {
    if (frame_ != nullptr) SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipEmpty_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    context_.drawTree(scene);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipEmpty_ = false;
    WebView::getShownViews(webViews_);
    for (WebView* view : webViews_) view->draw(context_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipEmpty_ = false;
    // SDL may hold drawing commands back in a batch; this carries them out while the frame is
    // still the target.
    SDL_RenderFlush(renderer_);
    // Back to the window, where present() expects to draw.
    if (frame_ != nullptr) SDL_SetRenderTarget(renderer_, nullptr);
}

// Does nothing when headless. The clear comes first because the logical size keeps the frame's
// proportions, which can leave bars beside it in the window.
void SdlRenderer::present() {
    if (window_ == nullptr) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

// Reads the frame itself, not the window, so the image is width_ x height_ whatever the window's
// scale. Returns null, after logging, when the image cannot be made or the pixels cannot be read.
RefPtr<Image> SdlRenderer::captureFrame() {
    RefPtr<Image> image(Image::createFilled(width_, height_, Color4B(0, 0, 0, 255)));
    if (!image) {
        log("SdlRenderer: no memory for a %dx%d capture", width_, height_);
        return nullptr;
    }
    if (frame_ != nullptr) SDL_SetRenderTarget(renderer_, frame_);
    const int status = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image->getData(), width_ * 4);
    if (frame_ != nullptr) SDL_SetRenderTarget(renderer_, nullptr);
    if (status != 0) {
        log("SdlRenderer: cannot read the frame back: %s", SDL_GetError());
        return nullptr;
    }
    // The frame is what a player sees: opaque, whatever a copied picture's alpha left there.
    unsigned char* pixels = image->getData();
    // Alpha is the fourth byte of each RGBA pixel, at offsets 3, 7, 11 and so on.
    for (std::size_t i = 3; i < image->getDataLength(); i += 4) pixels[i] = 255;
    return image;
}

Size SdlRenderer::getFrameSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

// Returns this renderer's upload of the texture, making it on first use. Render data of another
// type or from another renderer does not count and is replaced by a new upload. Null means that
// the upload failed, now or earlier, and the caller skips the drawing.
SDL_Texture* SdlRenderer::textureFor(Texture2D* texture) {
    auto* data = dynamic_cast<SdlTextureData*>(texture->getRenderData());
    if (data != nullptr && data->owner_ == this) return data->texture_;
    const Image* image = texture->getImage();
    SDL_Texture* uploaded = nullptr;
    if (image != nullptr) {
        const int w = image->getWidth(), h = image->getHeight();
        uploaded = SDL_CreateTexture(renderer_, kFramePixels, SDL_TEXTUREACCESS_STATIC, w, h);
        // Converted once, here, into the frame's layout.
        std::vector<unsigned char> pixels(image->getDataLength());
        // Both steps take rows as tightly packed, w * 4 bytes each. If either fails the SDL
        // texture is dropped, so a texture with undefined content is never drawn.
        if (uploaded != nullptr &&
            (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, image->getData(), w * 4, kFramePixels, pixels.data(),
                               w * 4) != 0 ||
             SDL_UpdateTexture(uploaded, nullptr, pixels.data(), w * 4) != 0)) {
            SDL_DestroyTexture(uploaded);
            uploaded = nullptr;
        }
    }
    if (uploaded == nullptr) {
        log("SdlRenderer: cannot upload texture [%s] (%dx%d): %s", texture->getKey().c_str(),
            texture->getPixelsWide(), texture->getPixelsHigh(), SDL_GetError());
    }
    // Stored even when null, so a failing texture costs one attempt and one log line instead of
    // one per draw.
    texture->setRenderData(std::make_unique<SdlTextureData>(this, uploaded));
    return uploaded;
}

// Maps the factor pairs that SDL has a mode for. Any other pair, ALPHA_PREMULTIPLIED among them,
// falls back to alpha blending.
SDL_BlendMode SdlRenderer::blendModeFor(const BlendFunc& blend) {
    if (blend == BlendFunc::ALPHA_NON_PREMULTIPLIED) return SDL_BLENDMODE_BLEND;
    if (blend == BlendFunc::ADDITIVE) return SDL_BLENDMODE_ADD;
    if (blend == BlendFunc::DISABLE) return SDL_BLENDMODE_NONE;
    if (blend == BlendFunc{BlendFunc::DST_COLOR, BlendFunc::ZERO}) return SDL_BLENDMODE_MOD;
    // insert().second is true only for a pair not met before, which limits the log to one line per
    // pair.
    if (reportedBlends_.insert({blend.src, blend.dst}).second) {
        log("SdlRenderer: blend function (0x%x, 0x%x) has no SDL mode; drawn as alpha blending", blend.src,
            blend.dst);
    }
    return SDL_BLENDMODE_BLEND;
}

void SdlRenderer::drawTriangles(Texture2D* texture, const CanvasVertex* vertices, int vertexCount,
                                const int* indices, int indexCount, const BlendFunc& blend) {
    // SDL's own clip is out of date while clipEmpty_ is set, so drawing has to stop here.
    if (clipEmpty_ || vertexCount <= 0 || indexCount <= 0) return;
    SDL_BlendMode mode = blendModeFor(blend);
    if (mode == SDL_BLENDMODE_BLEND && (texture == nullptr || !texture->hasAlpha())) {
        // Opaque pixels at full alpha blend to themselves: a copy gives the same and is faster.
        bool opaque = true;
        // One vertex below 255 is enough to keep blending, since colours are interpolated across
        // the triangle.
        for (int i = 0; i < vertexCount && opaque; ++i) opaque = vertices[i].color.a == 255;
        if (opaque) mode = SDL_BLENDMODE_NONE;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture != nullptr) {
        sdlTexture = textureFor(texture);
        if (sdlTexture == nullptr) return;
        // SDL takes the mode from the texture when there is one and from the renderer otherwise.
        // It is set on each draw because the same texture may be drawn with different modes.
        SDL_SetTextureBlendMode(sdlTexture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    vertices_.clear();
    const float height = static_cast<float>(height_);
    for (int i = 0; i < vertexCount; ++i) {
        const CanvasVertex& v = vertices[i];
        SDL_Vertex out;
        // The canvas has y running up and SDL has it running down: in a frame 600 high, y = 100
        // becomes 500.
        out.position = SDL_FPoint{v.position.x, height - v.position.y};
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord = SDL_FPoint{v.texCoord.x, v.texCoord.y};
        vertices_.push_back(out);
    }
    int status = 0;
    // Four vertices and six indices are taken as a quad with its corners listed in turn around the
    // edge; `indices` itself is not used on this path.
    if (sdlTexture != nullptr && vertexCount == 4 && indexCount == 6) {
        status = drawTexturedQuad(sdlTexture);
    } else {
        status = SDL_RenderGeometry(renderer_, sdlTexture, vertices_.data(), vertexCount, indices, indexCount);
    }
    if (status != 0 && !reportedGeometryError_) {
        // Logged once in the renderer's life, as a lasting error would otherwise repeat with every
        // draw.
        reportedGeometryError_ = true;
        log("SdlRenderer: cannot draw triangles: %s", SDL_GetError());
    }
}

// SDL's software renderer copies a textured quad that is a frame-aligned rectangle as a
// rectangle blit, which is fast, but it reads the picture the right way only when the quad's
// first corner is its top-left and the picture is not turned a quarter. Such quads are handed
// over in that order; any other quad goes as two triangles of their own, which it draws as
// triangles.
int SdlRenderer::drawTexturedQuad(SDL_Texture* texture) {
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_Vertex* v = vertices_.data();
    // Corners in the order top-left, top-right, bottom-right, bottom-left (rows from the top).
    int order[4] = {-1, -1, -1, -1};
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int k = 1; k < 4; ++k) {
        minX = std::min(minX, v[k].position.x);
        maxX = std::max(maxX, v[k].position.x);
        minY = std::min(minY, v[k].position.y);
        maxY = std::max(maxY, v[k].position.y);
    }
    bool aligned = true;
    for (int k = 0; k < 4 && aligned; ++k) {
        // Exact comparison works because the minimum and maximum are copies of these same values.
        // A corner turned even slightly matches no slot.
        const bool left = v[k].position.x == minX, right = v[k].position.x == maxX;
        const bool top = v[k].position.y == minY, bottom = v[k].position.y == maxY;
        const int slot = top && left ? 0 : top && right ? 1 : bottom && right ? 2 : bottom && left ? 3 : -1;
        // A slot taken twice means a quad without width or height, or with repeated corners.
        // Corners (10,50), (40,50), (40,20), (10,20) fill slots 3, 2, 1, 0, so order becomes {3,
        // 2, 1, 0}.
        if (slot < 0 || order[slot] >= 0) aligned = false;
        else order[slot] = k;
    }
    if (aligned) {
        const SDL_Vertex& tl = v[order[0]];
        const SDL_Vertex& tr = v[order[1]];
        const SDL_Vertex& br = v[order[2]];
        const SDL_Vertex& bl = v[order[3]];
        // Each side of the quad must keep to one texture column or row. A mirrored picture passes;
        // one turned a quarter does not, as its u changes down the left side.
        aligned = tl.tex_coord.x == bl.tex_coord.x && tr.tex_coord.x == br.tex_coord.x &&
                  tl.tex_coord.y == tr.tex_coord.y && bl.tex_coord.y == br.tex_coord.y;
    }
    if (aligned) {
        const SDL_Vertex quad[4] = {v[order[0]], v[order[1]], v[order[2]], v[order[3]]};
        return SDL_RenderGeometry(renderer_, texture, quad, 4, kQuad, 6);
    }
    const int first = SDL_RenderGeometry(renderer_, texture, v, 4, kQuad, 3);
    const int second = SDL_RenderGeometry(renderer_, texture, v, 4, kQuad + 3, 3);
    // Both halves are attempted, and the first failure is the one returned.
    return first != 0 ? first : second;
}

// Null removes the clip. The rectangle comes with y running up, like the vertices.
void SdlRenderer::setClipRect(const Rect* rect) {
    if (rect == nullptr) {
        clipEmpty_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Whole pixels; the frame's rows run from the top.
    const int x0 = static_cast<int>(std::lround(rect->getMinX()));
    const int x1 = static_cast<int>(std::lround(rect->getMaxX()));
    const int top = static_cast<int>(std::lround(static_cast<float>(height_) - rect->getMaxY()));
    const int bottom = static_cast<int>(std::lround(static_cast<float>(height_) - rect->getMinY()));
    clipEmpty_ = x1 <= x0 || bottom <= top;
    if (clipEmpty_) return;
    const SDL_Rect clip{x0, top, x1 - x0, bottom - top};
    SDL_RenderSetClipRect(renderer_, &clip);
}

}  // namespace zorvi
