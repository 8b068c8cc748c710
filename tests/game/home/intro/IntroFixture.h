#pragma once
// Shared steps of the name entry and how-to tests: showing a screen as the running scene, and
// the one fade back to the main story's title that every way back ends in.
#include "Classes/home/TitleScene.h"
#include "tests/game/home/HomeFixture.h"

namespace intro_test {

class IntroFixture : public home_test::HomeFixture {
protected:
    // Runs the scene and answers its layer tagged `tag` as T (null when it is not one).
    template <class T>
    static T* show(zorvi::Scene* scene, int tag) {
        director()->replaceScene(scene);
        frames(2);
        zorvi::Scene* running = director()->getRunningScene();
        return running ? dynamic_cast<T*>(running->getChildByTag(tag)) : nullptr;
    }

    // After back presses in this frame: the screen's update fades to TitleScene::scene(-1),
    // and only one title is made however many presses came.
    void expectOneFadeToMainTitle() {
        frame();  // the screen's update acts on the flag
        const Fade fade = startedFade();
        auto* title = dynamic_cast<TitleScene*>(fade.layer);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getEventId(), -1);
        finishFade();
        EXPECT_EQ(countLines("TitleScene::scene("), 1);
    }
};

}  // namespace intro_test
