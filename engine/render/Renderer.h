#pragma once
// Drawing of the running scene into a frame of pixels.
//
// The frame is width x height points and a point is a pixel of the frame (a window may show
// the frame's pixels scaled). The origin is bottom-left, as the scene graph's. One drawing
// path serves both kinds of renderer: every node draws itself through Node::draw with a
// DrawContext, which hands triangles, clip rectangles and blend modes to the backend
// (sdl/: SDL2's 2D renderer, software into a surface when headless, accelerated in a window).
//
// Textures are uploaded once per renderer on first use and released with their texture (or
// with the renderer, whichever goes first). A frame that changes nothing allocates nothing.
//
// Render thread only. Director::mainLoop never draws: the host calls drawFrame after it.
#include <memory>
#include <string>

#include "engine/base/Ref.h"

namespace zorvi {

class Node;
class Image;

class Renderer {
public:
    // Software drawing into a surface of width x height pixels; needs no display or video
    // driver. Null, with *error set when given, on failure.
    static std::unique_ptr<Renderer> createHeadless(int width, int height, std::string* error = nullptr);
    // A desktop window showing the width x height point frame, its pixels scaled by `scale`
    // (<= 0: the largest scale up to 1 that fits the desktop), accelerated renderer. The frame
    // stays width x height points: mouse events that SDL delivers for it are already in frame
    // points, origin top-left (the renderer sets SDL's logical size). Null with *error set when
    // no window can be made (no display).
    static std::unique_ptr<Renderer> createWindow(int width, int height, float scale, std::string* error);
    virtual ~Renderer() = default;
    // Clears the frame to black, draws `scene` (the running scene, a transition with its two
    // scenes included; null draws nothing more) and then every live shown web view.
    virtual void drawFrame(Node* scene) = 0;
    // Window: shows the frame drawn last. Headless: nothing.
    virtual void present() = 0;
    // The frame drawn last as a new picture: width x height straight RGBA pixels, rows from
    // the top. Null (logged) on failure.
    virtual RefPtr<Image> captureFrame() = 0;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
};

}  // namespace zorvi
