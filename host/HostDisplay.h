#pragma once
// What the host draws: the desktop window (every frame) and the screenshots.
//
// Headless, nothing is drawn unless a picture is due, and the software frame is made only when
// a screenshot folder is given. Screenshots are PNGs of the whole frame, written whole or not
// at all: NNNN-<layer class>.png for each scene shown (NNNN counts from 0001), NNNN-end.png for
// the last frame of the run (numbered on from the scenes), and NAME.png for the script's `shot`.
#include <memory>
#include <string>

#include "host/HostOptions.h"

namespace zorvi {

class Node;
class Renderer;

namespace host {

class HostDisplay {
public:
    HostDisplay();
    ~HostDisplay();

    // Opens the window (--window) or, with a screenshot folder, a software frame, and makes
    // that folder. False with a message for the user in `error`; `windowFailed()` then tells
    // whether it was the window.
    bool open(const HostOptions& options, std::string& error);
    bool windowFailed() const { return windowFailed_; }

    bool isWindow() const { return window_; }
    bool hasScreenshotFolder() const { return !folder_.empty(); }
    const std::string& screenshotFolder() const { return folder_; }

    // Window: draws `scene` and shows it. Headless: nothing.
    void showFrame(Node* scene);

    // Each draws `scene` and writes the picture; false with the reason in `error`. The numbered
    // ones count on even when a write fails, so later names do not shift.
    bool saveSceneShot(Node* scene, const std::string& layerClass, std::string& error);
    bool saveEndShot(Node* scene, std::string& error);
    bool saveNamedShot(Node* scene, const std::string& name, std::string& error);

private:
    bool save(Node* scene, const std::string& fileName, std::string& error);
    std::string nextNumbered(const std::string& what);

    std::unique_ptr<Renderer> renderer_;
    std::string folder_;
    int shots_ = 0;
    bool window_ = false;
    bool windowFailed_ = false;
};

}  // namespace host
}  // namespace zorvi
