/*
 * Passes both factory calls on to SdlRenderer, so that code using Renderer.h need not include the
 * SDL backend's own header.
 */
#include "engine/render/Renderer.h"

#include "engine/render/sdl/SdlRenderer.h"

namespace zorvi {

std::unique_ptr<Renderer> Renderer::createHeadless(int width, int height, std::string* error) {
    return SdlRenderer::createHeadless(width, height, error);
}

std::unique_ptr<Renderer> Renderer::createWindow(int width, int height, float scale, std::string* error) {
    return SdlRenderer::createWindow(width, height, scale, error);
}

}  // namespace zorvi
