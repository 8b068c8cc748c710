#include "Classes/home/OpeningScene.h"

#include "engine/base/Log.h"

std::atomic<bool> OpeningScene::isMovieEnd{false};

void OpeningScene::onOpeningMovieEnd() {
    zorvi::log("OpeningScene::onOpeningMovieEnd()");
    isMovieEnd.store(true, std::memory_order_release);
}
