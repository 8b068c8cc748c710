#pragma once
// What every story scene shares: the scenario-script protocol. The scenes (StoryScene,
// EventStoryScene, SideStoryScene) differ only through the hooks at the bottom.
//
// Entering: the scene's music, the footer banner hidden, a fresh script engine made current
// (the previous one destroyed), "lua/story_setup.lua" run, the natives registered, then
// storySetupEx(layer, last_name, first_name, love_point, flag) called with the saved script
// state; its result N (a number or a numeric string, taken as an integer) gives
// scale = window width / N. No result, 0, a negative number, anything else or a failed call
// leaves scale 1.0 ("error=%s" is logged for a failure). When the entering transition has
// finished, scene file 1 with label "label1" runs.
//
// Scene files: "<lang>/lua/<chara>/<story folder>/<chapter>/<episode>/
// zorviforeign_story_<scene><label>.lua", looked up in the installed assets. When scene 1
// of "label1" has no file, scene 2 is played instead; this is tried once, and a missing
// scene 2 is reported by the script engine and stops the story (below). The layer's child with tag 10000 is removed
// before every file; everything else the scripts add stays for the whole episode.
//
// Natives, registered as globals in this order:
//   EndScript(label, skip_no, flag)   saves flag as the script state, then runs the next
//                                     file (label1 + 0: next scene; skip_no: that scene;
//                                     another label + 0: the same scene with that label)
//                                     before it returns, or ends the episode
//   MessageAnimationStart(tag, text)  a new typewriter label (tag 3) in the layer's child
//                                     `tag`, replacing the one there
//   MessageAnimationSkip(tag)         that label shows its whole text at once
//   StartAutoTouch(), StopAutoTouch() the scene's automatic touches (most scenes: none)
// They act on the running scene's child with tag 10001 when it is one of the story layers
// and do nothing otherwise. Arguments are the last ones the script passes; missing or
// mistyped ones raise a script error in the calling script.
//
// When a message label first shows its whole text, the script function
// messageAnimationEnd() is called (failures: "error=%s").
//
// Touches reach the scripts through the engine's script touch handler of this layer
// (layer:registerScriptTouchHandler, layer:setTouchEnabled): a touch that begins is handed to
// the script function as kind 0, and a true or non-zero answer claims it. The layer's own
// onTouchBegan claims nothing, so it never takes a touch away from the scripts.
//
// An EndScript after the episode has ended (a script that ends twice) is logged and changes
// nothing: the end is recorded once. When EndScript finds no file for the next scene, one
// line names the scene number and label that had none, then the episode ends: that is how
// every episode ends, and how a partial install or a mistyped label shows in the log.
//
// A scene file that cannot be run (missing, a syntax error, an error before it hands over to
// the next file, a call the script engine refuses) breaks the chain: the player would be left
// on a story screen with no way out. The failure is logged by the script engine; then the
// chain is dropped: its script engine is closed (its touch handlers and timed callbacks go
// with it), the layer takes no more touches, later EndScript calls are ignored, nothing is
// recorded and the script state is put back to what the scene started with. The next frame
// shows the message popup "The story could not be loaded." (localised), whose OK leaves the
// scene the way the scene's own hook says (leaveAfterFailure). A file that fails after an
// EndScript already ran a later file, or after the episode ended, is only logged. The set-up
// script's failure is only logged: play goes on.
//
// Nesting: each EndScript runs the next file inside the call, so the files of an episode nest
// in one another; the script engine refuses a call when the thread's stack runs short (or past
// its count cap), which is a failing file as above. An episode of 150 files plays. Scene
// replacements made meanwhile take effect on a later frame. Render thread only.
#include <string>

#include "Classes/foundation/PopupObserver.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace zorvi {
class LuaEngine;
}  // namespace zorvi

class StoryScriptLayer : public zorvi::Layer, public PopupObserver {
public:
    // Tag of the story layer in its scene; the natives find it by that tag.
    static constexpr int TAG = 10001;
    // The scripts' per-file node: removed before each scene file runs.
    static constexpr int SCENE_FILE_NODE_TAG = 10000;
    // The message label inside a message window.
    static constexpr int MESSAGE_LABEL_TAG = 3;
    static constexpr const char* SETUP_SCRIPT = "lua/story_setup.lua";
    static constexpr const char* FIRST_LABEL = "label1";
    static constexpr int FAILURE_POPUP_Z = 10000;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(zorvi::Touch* touch) override;
    // Shows the failure popup a frame after the chain failed.
    void update(float dt) override;
    // The failure popup's OK.
    void onClickButton(PopupModalLayer* popup, _e_onclick_event_ event) override;

    // Runs scene file n (0: the current scene number) with the label.
    void startScript(const std::string& label, int n);
    // The end of a scene file (the native EndScript).
    void endScript(const std::string& label, int skip_no, const std::string& flag);
    void messageAnimationStart(int tag, const std::string& text);
    void messageAnimationSkip(int tag);
    // Calls the script function messageAnimationEnd().
    void messageAnimationEnd();
    virtual void startAutoTouch() {}
    virtual void stopAutoTouch() {}

    // The scene-file path of scene `scene_num` and `label` at the current position.
    std::string scriptPath(int scene_num, const std::string& label) const;

    // The running scene's child with tag TAG when it is a story layer, else null.
    static StoryScriptLayer* runningStoryLayer();
    // The message labels' end function.
    static void onStoryMessageAnimationEnd();

    float getStoryScale() const { return m_storyScale; }
    int getCharaId() const { return m_charaId; }
    const std::string& getStoryType() const { return m_storyType; }
    int getScenarioNum() const { return m_scenarioNum; }
    int getStoryNum() const { return m_storyNum; }
    int getSceneNum() const { return m_sceneNum; }
    int getLovePoint() const { return m_lovePoint; }
    // The chain of scene files failed (see the top of this file).
    bool hasScriptFailed() const { return m_scriptFailed; }

protected:
    // A new scene holding a new T tagged TAG and given its position (T::setInitData); null
    // when either cannot be made.
    template <class T, class... Args>
    static zorvi::Scene* sceneWith(const Args&... args) {
        zorvi::Scene* scene = zorvi::Scene::create();
        T* layer = T::create();
        if (!scene || !layer) return nullptr;
        layer->setInitData(args...);
        scene->addChild(layer, 0, TAG);
        return scene;
    }

    // printf-style text, for settings keys and paths.
    static std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    // Tells the advert facade that a story has ended (its movie-shown flag).
    static void markStoryEndForAdverts();
    // Replaces the running scene through a fade; a null scene is logged and ignored.
    static void fadeTo(zorvi::Scene* scene, float duration);

    // Hooks of the three scenes.
    // Character folder of the scene-file path.
    virtual std::string scriptCharaFolder() const;
    // Settings key of the script state handed to storySetupEx and saved by EndScript.
    virtual const char* scriptStateKey() const = 0;
    // The love point handed to storySetupEx.
    virtual int setupLovePoint() const { return m_lovePoint; }
    // Music started on entering (an _e_bgm_ value), or -1 for none.
    virtual int bgmId() const;
    // The message label's size and x position in its window, in design units.
    virtual float messageFontSize() const { return 20; }
    virtual float messageX() const { return -210; }
    // After storySetupEx and the scale, before the base enter (the prologue's skip button).
    virtual void onScriptsReady() {}
    // No file for the next scene: the episode is over.
    virtual void onEpisodeEnd() = 0;
    // The chain failed and has been dropped (the prologue's skip button goes off).
    virtual void onScriptFailed() {}
    // The failure popup's OK: where the scene goes, recording nothing.
    virtual void leaveAfterFailure() = 0;

    zorvi::Size m_winSize;
    int m_charaId = 0;
    std::string m_storyType;
    int m_scenarioNum = 1;
    int m_storyNum = 1;
    int m_sceneNum = 1;
    int m_lovePoint = 100;
    float m_storyScale = 1.0f;

private:
    void setUpScripts(zorvi::LuaEngine* engine);
    void dropFailedChain(const std::string& path);
    void showFailurePopup();

    bool m_episodeOver = false;
    bool m_scriptFailed = false;
    bool m_failurePopupDue = false;
    // Counts the files started: a failing file matters only while it is the latest one.
    unsigned m_fileSerial = 0;
    // The script state the scene started with; put back when the chain fails.
    std::string m_startScriptState;
};
