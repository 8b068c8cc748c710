#pragma once
// The way back to the title shared by the screens the menu opens (profile, how-to, name
// entry, language, contact): the back key and the Java side's "EVENT_KEY_BACK" notice, and
// the back buttons that call onBtnBack, only raise a flag; the per-frame update, started when
// the enter transition has finished, acts on it once: it stops itself and replaces the scene
// through a 0.5 s fade by the title of the current mode (TitleScene::scene(-1) in the main
// story, TitleScene::scene(event id) in an event story). A key and a button in one frame
// therefore go back once.
//
// A screen of the first run (name entry, language choice before any title) passes
// toTitle = false: there the back key opens the Java side's exit dialog instead, as on every
// first-run screen.
//
// A subclass calls init(name, toTitle) from its own init; `name` starts the log lines
// ("<name>::onBtnBack"). Rendering thread.
#include "engine/scene/Layer.h"

class CustomMenu;
#include "engine/scene/Scene.h"

class BackToTitleLayer : public zorvi::Layer {
public:
    static constexpr float FADE_DURATION = 0.5f;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;
    // Logs "Backキーを押しました", then as onBtnBack.
    void keyBackClicked() override;

    // Logs "<name>::onBtnBack" and raises the flag.
    void onBtnBack(zorvi::Ref* sender);
    bool isBackPressed() const { return m_backPressed; }

    // The title of the current mode, as every screen reached from the title goes back to it.
    static zorvi::Scene* titleOfCurrentMode();

protected:
    bool init(const char* name, bool toTitle = true);
    // The screen's black colour background over the whole window at z 0, and the two black
    // banner strips of 100 design units at the bottom and top at z `barsZ`.
    void addBackgroundAndBars(int barsZ);
    // The back button "Common/btn_to_top.png" (press veil (134, 144, 253, 77), no sound)
    // centred at (W/2, 147) at z 10, calling onBtnBack; returns it (null when it cannot be made).
    CustomMenu* addBackButton();
    // Asks the advert facade for the text advert; the way back takes it down again
    // (showTextPopup(false) after the fade is asked for, the hide request when leaving).
    void showTextAdvert();
    // Runs just after the fade to the title has been asked for.
    virtual void onLeaveToTitle() {}

    float m_scale = 1.0f;

private:
    const char* m_name = "BackToTitleLayer";
    bool m_backPressed = false;
    bool m_toTitle = true;
    bool m_textAdvert = false;
};
