#pragma once
// The opening scene, so far only the hand-over of the Java side's movie end: the entry point
// `openingMovieEnd` raises isMovieEnd (release) on the Java side's thread and the scene's
// per-frame update reads it (acquire). The screen itself comes with the first run.
#include <atomic>

#include "engine/scene/Layer.h"

class OpeningScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10009;

    // The opening movie is over (or no movie is played).
    static std::atomic<bool> isMovieEnd;

    // Logs "OpeningScene::onOpeningMovieEnd()" and raises isMovieEnd. Any thread.
    static void onOpeningMovieEnd();
};
