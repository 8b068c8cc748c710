#pragma once
// The game's application object: one per process. The game derives from it; the host (or,
// on a phone, the platform glue) constructs it once and calls its handlers:
// applicationDidFinishLaunching the first time the window is ready, then
// applicationDidEnterBackground / applicationWillEnterForeground as the app is hidden and
// shown again. The handlers run on the render thread.
namespace zorvi {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Sets up the director and runs the first scene; false ends the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // What the launch sets for the window and the frame loop (view, projection, frame
    // interval, content scale factor), and nothing else of the launch. The game's launch
    // handler applies it first; a host that starts at a named scene instead of launching
    // calls it before that scene is made, so the scene sees the window as a player's game
    // does. Needs the director's window size. The default sets nothing.
    virtual void applyWindowSettings();

    // The application of this process, or null when none exists. A second application made
    // while one exists is logged and does not replace it.
    static Application* getInstance();
};

}  // namespace zorvi
