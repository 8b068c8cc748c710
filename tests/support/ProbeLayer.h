#pragma once
// A layer that writes what happens to it into a journal: "<name>.enter", ".done" (enter
// transition finished), ".exitStart", ".exit", ".began", ".moved", ".ended", ".cancelled",
// ".back", and "<name>~" when it is destroyed. Tests hang extra behaviour on the callbacks.
#include <functional>
#include <string>

#include "engine/scene/Layer.h"
#include "tests/support/DirectorFixture.h"

namespace zorvi::testing {

class ProbeLayer : public Layer {
public:
    using Hook = std::function<void(ProbeLayer*)>;

    static ProbeLayer* create(Journal& journal, const std::string& name) {
        return createAutoreleased<ProbeLayer>(&journal, name);
    }
    bool init(Journal* journal, const std::string& name) {
        journal_ = journal;
        name_ = name;
        return Layer::init();
    }
    ~ProbeLayer() override { note("~"); }

    void onEnter() override {
        note(".enter");
        Layer::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note(".done");
        Layer::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note(".exitStart");
        Layer::onExitTransitionDidStart();
    }
    void onExit() override {
        note(".exit");
        Layer::onExit();
    }
    bool onTouchBegan(Touch*) override {
        note(".began");
        if (onBegan) onBegan(this);
        return claims;
    }
    void onTouchMoved(Touch*) override { note(".moved"); }
    void onTouchEnded(Touch*) override {
        note(".ended");
        if (onEnded) onEnded(this);
    }
    void onTouchCancelled(Touch*) override { note(".cancelled"); }
    void keyBackClicked() override {
        note(".back");
        if (onBack) onBack(this);
    }
    void update(float) override {
        if (onUpdate) onUpdate(this);
    }

    // Writes "<name><what>" unless quiet.
    void note(const std::string& what) {
        if (!quiet) journal_->add(name_ + what);
    }

    const std::string& name() const { return name_; }

    bool claims = true;
    bool quiet = false;
    Hook onBegan, onEnded, onBack, onUpdate;

private:
    Journal* journal_ = nullptr;
    std::string name_;
};

}  // namespace zorvi::testing
