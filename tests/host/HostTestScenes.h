#pragma once
// Scenes the host's tests start by name: "taps TAG", a layer that records its taps, and
// "colours", a red quarter on black that fades to green on a tap.
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/SceneRegistry.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

namespace zorvi::testing {

// A node that shows a picture, as a sprite would.
struct PictureNode : Node {
    std::string picture;
    static PictureNode* make(const std::string& name, Vec2 pos) {
        auto* n = new PictureNode;
        n->picture = name;
        n->setContentSize(Size(100, 40));
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        n->setPosition(pos);
        n->autorelease();
        return n;
    }
    std::string getPictureName() const override { return picture; }
};

// Records the taps it gets; shows "Done/flag.png" after the third.
struct TapLayer : Layer {
    ZORVI_CREATE_FUNC(TapLayer)
    static inline std::vector<Vec2> taps;
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(Touch* touch) override {
        taps.push_back(touch->getLocation());
        if (taps.size() == 3) addChild(PictureNode::make("Done/flag.png", Vec2(5, 5)));
        return true;
    }
};

// "taps TAG": a TapLayer tagged TAG with "Common/ok.png" shown at (200, 300) and a hidden
// copy drawn above it at (400, 400).
inline void registerTapScene() {
    TapLayer::taps.clear();
    SceneRegistry::getInstance()->registerFactory(
        "taps", "TAG", [](const std::vector<std::string>& args, std::string& error) -> Scene* {
            if (args.size() != 1) {
                error = "one argument";
                return nullptr;
            }
            Scene* s = Scene::create();
            TapLayer* layer = TapLayer::create();
            layer->setTag(std::stoi(args[0]));
            layer->addChild(PictureNode::make("Common/ok.png", Vec2(200, 300)));
            PictureNode* hidden = PictureNode::make("Common/ok.png", Vec2(400, 400));
            hidden->setVisible(false);  // drawn last but hidden: not frontmost
            layer->addChild(hidden, 5);
            s->addChild(layer);
            return s;
        });
}

// Covers the frame in green.
struct GreenLayer : Layer {
    ZORVI_CREATE_FUNC(GreenLayer)
    bool init() override {
        if (!Layer::init()) return false;
        addChild(LayerColor::create(Color4B(0, 255, 0, 255)));
        return true;
    }
};

// Black with a red quarter at the bottom-left; a tap fades it (0.25 s) to a GreenLayer.
struct ColourLayer : Layer {
    ZORVI_CREATE_FUNC(ColourLayer)
    bool init() override {
        if (!Layer::init()) return false;
        const Size win = Director::getInstance()->getWinSize();
        addChild(LayerColor::create(Color4B(255, 0, 0, 255), win.width / 2, win.height / 2));
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(Touch*) override {
        Scene* next = Scene::create();
        next->addChild(GreenLayer::create());
        Director::getInstance()->replaceScene(TransitionFade::create(0.25f, next));
        return true;
    }
};

inline void registerColourScene() {
    SceneRegistry::getInstance()->registerFactory(
        "colours", "", [](const std::vector<std::string>&, std::string&) -> Scene* {
            Scene* s = Scene::create();
            s->addChild(ColourLayer::create());
            return s;
        });
}

}  // namespace zorvi::testing
