/*
 * Owns the renderer and turns scenes into window frames or PNG files. open() comes first and picks
 * the renderer: a window, a headless frame when only a screenshot folder is given, or none. The
 * save calls share one path that draws the scene again before capturing it, so they work with or
 * without a window.
 */
#include "host/HostDisplay.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/render/Renderer.h"
#include "engine/scene/Image.h"
#include "engine/scene/Node.h"

namespace zorvi {
namespace host {

// Defined here, where Renderer is complete, because the header only declares it and unique_ptr
// must be able to delete it.
HostDisplay::HostDisplay() = default;
HostDisplay::~HostDisplay() = default;

bool HostDisplay::open(const HostOptions& options, std::string& error) {
    if (!options.screenshotDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.screenshotDir, ec);
        // Tests the result rather than the creation call, which also returns false when the folder
        // already exists.
        if (!std::filesystem::is_directory(options.screenshotDir, ec)) {
            error = "cannot make the screenshot folder " + options.screenshotDir;
            return false;
        }
        folder_ = options.screenshotDir;
    }
    std::string why;
    if (options.window) {
        renderer_ = Renderer::createWindow(options.width, options.height, options.windowScale, &why);
        if (!renderer_) {
            windowFailed_ = true;
            error = "cannot open a window: " + why;
            return false;
        }
        window_ = true;
    } else if (!folder_.empty()) {
        renderer_ = Renderer::createHeadless(options.width, options.height, &why);
        if (!renderer_) {
            error = "cannot make the frame for screenshots: " + why;
            return false;
        }
    }
    return true;
}

void HostDisplay::showFrame(Node* scene) {
    // window_ is set only once the renderer exists, so no null check is needed below.
    if (!window_) return;
    renderer_->drawFrame(scene);
    renderer_->present();
}

std::string HostDisplay::nextNumbered(const std::string& what) {
    char number[16];
    // Counts before formatting, so the first name starts with 0001-; the number is used up even if
    // the write then fails.
    std::snprintf(number, sizeof number, "%04d-", ++shots_);
    return number + what + ".png";
}

bool HostDisplay::saveSceneShot(Node* scene, const std::string& layerClass, std::string& error) {
    return save(scene, nextNumbered(layerClass), error);
}

bool HostDisplay::saveEndShot(Node* scene, std::string& error) {
    return save(scene, nextNumbered("end"), error);
}

bool HostDisplay::saveNamedShot(Node* scene, const std::string& name, std::string& error) {
    return save(scene, name + ".png", error);
}

bool HostDisplay::save(Node* scene, const std::string& fileName, std::string& error) {
    // Joined without a separator, so the folder must already end in a slash, as the option parser
    // ensures.
    const std::string path = folder_ + fileName;
    if (folder_.empty() || !renderer_) {
        error = "no --screenshot folder was given";
        return false;
    }
    renderer_->drawFrame(scene);
    RefPtr<Image> picture = renderer_->captureFrame();
    if (!picture || !picture->saveToFile(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace host
}  // namespace zorvi
