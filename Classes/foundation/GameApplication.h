#pragma once
// The game's application object. The engine makes it once per process (it is registered with
// the application factory) and calls its handlers on the rendering thread.
#include "engine/director/Application.h"

class GameApplication : public zorvi::Application {
public:
    GameApplication();
    ~GameApplication() override;

    // Sets up the director, the language and audio singletons and the version bookkeeping,
    // schedules the return reminder and runs the splash scene. Always true.
    bool applicationDidFinishLaunching() override;
    // The director's view, 2D projection, 1/60 s frames and a content scale factor of
    // 640 / window width; the launch starts with it.
    void applyWindowSettings() override;
    // Stops the frame loop and pauses the music.
    void applicationDidEnterBackground() override;
    // Asks the device language again; restarts the frame loop and the music and tells the
    // game, unless a full-screen movie advert is still on screen: then the foreground waits
    // for the movie's end.
    void applicationWillEnterForeground() override;

    // The end of a full-screen movie advert: when a foreground waited for it, runs that
    // foreground's wake-up now and answers true; otherwise false, and the caller wakes the game
    // itself. Call it with isPlayAdMovie already down. Rendering thread.
    static bool resumeDeferredForeground();
};
