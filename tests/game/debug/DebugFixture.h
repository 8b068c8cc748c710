#pragma once
// The debug screens with the Java stand-in and the stand-in servers (HomeJvmTest), a screen
// made and running on the director, the log captured, and the AdColony switch off before and
// after each test.
#include <string>

#include "Classes/foundation/DebugUtil.h"
#include "Classes/foundation/StoryTables.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/script/ScriptEngineManager.h"
#include "tests/game/home/HomeJvmFixture.h"

namespace debug_test {

class DebugFixture : public home_test::HomeJvmTest {
protected:
    void SetUp() override {
        HomeJvmTest::SetUp();
        DebugUtil::setAdColonyPlayMode(false);
        log_.clear();
    }
    void TearDown() override {
        DebugUtil::setAdColonyPlayMode(false);
        zorvi::Director::getInstance()->startAnimation();
        // A story scene a button started runs its scripts in the process's script engine.
        zorvi::ScriptEngineManager::destroyInstance();
        HomeJvmTest::TearDown();
    }

    // Runs `scene` in place of the empty one; its layer (the scene's child) is returned.
    template <class T>
    T* run(zorvi::Scene* scene) {
        if (!scene) return nullptr;
        zorvi::Director::getInstance()->replaceScene(scene);
        frame();
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    // The layer of the scene a started fade leads to, with the fade's duration; null
    // when no fade started.
    static zorvi::Node* fadeTarget(float& duration) {
        frame();
        auto* fade = dynamic_cast<zorvi::TransitionFade*>(zorvi::Director::getInstance()->getRunningScene());
        if (!fade || !fade->getInScene() || fade->getInScene()->getChildren().empty()) return nullptr;
        duration = fade->getDuration();
        return fade->getInScene()->getChildren().front();
    }

    // The text of the label tagged `tag` under `parent`; "<none>" without one.
    static std::string labelText(zorvi::Node* parent, int tag) {
        auto* label = dynamic_cast<zorvi::Label*>(parent->getChildByTag(tag));
        return label ? label->getString() : "<none>";
    }

    zorvi::LogCapture log_;
};

}  // namespace debug_test
