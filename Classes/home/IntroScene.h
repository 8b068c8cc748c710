#pragma once
// The name entry screen, in two forms:
// - first run (fromMenu false, from the opening): creating the screen resets the saved
//   progress to a new game and offers a random given name; OK stores the name and starts the
//   prologue through a fade. The back key opens the Java side's exit dialog.
// - name change (fromMenu true, from the menu): the stored name is offered; OK stores the
//   changed name and confirms it in a message, and the screen stays. The back button and the
//   back key return to the title of the current mode.
//
// The typed name is cleaned when editing ends: ideographic spaces become ASCII spaces, spaces,
// line ends, quotes and semicolons are trimmed from both ends, and the name is cut to
// MAX_NAME_CHARS characters (a message tells the player when it was cut). OK refuses an empty
// name with a message and stores nothing.
//
// Node tags: NAME_PANEL_TAG > INNER_PANEL_TAG > FIRST_NAME_TAG > EDIT_BOX_TAG hold the box.
// Rendering thread.
#include <string>

#include "Classes/home/BackToTitleLayer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/EditBoxDelegate.h"

class IntroScene : public BackToTitleLayer, public zorvi::EditBoxDelegate {
public:
    static constexpr int TAG = 10004;
    static constexpr int NAME_PANEL_TAG = 550;
    static constexpr int INNER_PANEL_TAG = 551;
    static constexpr int FIRST_NAME_TAG = 552;
    static constexpr int EDIT_BOX_TAG = 555;
    static constexpr int EMPTY_NAME_POPUP_TAG = 1000;
    static constexpr int MAX_NAME_CHARS = 10;
    static constexpr float PROLOGUE_FADE_DURATION = 0.5f;

    // A new scene holding the layer tagged TAG; null when it cannot be made.
    static zorvi::Scene* scene(bool fromMenu);
    static IntroScene* create(bool fromMenu);
    bool init(bool fromMenu);

    // Adds the bottom banner strip.
    void onEnter() override;

    // The text cleaned as editing ends leaves it, before the cut to MAX_NAME_CHARS.
    static std::string normalizeName(const std::string& typed);

    void editBoxEditingDidEnd(zorvi::EditBox* box) override;

    // The OK button: stores a non-empty name (see the top of this file).
    void onBtnEnter(zorvi::Ref* sender);
    // A message popup of the OK type over the scene, tagged EMPTY_NAME_POPUP_TAG.
    void showPopup(const std::string& text);

    bool isFromMenu() const { return m_fromMenu; }
    // The name's input box, or null.
    zorvi::EditBox* getEditBox() const;

private:
    // The first run starts a new game: owned hearts, daily count, positions and clear flags.
    static void resetProgress();
    void addNamePanel();
    // A message popup of the OK type showing `text` with no observer, added to `parent` at `z`.
    static zorvi::Node* addMessage(zorvi::Node* parent, const std::string& text, int z);

    bool m_fromMenu = false;
    std::string m_fontPath;
    zorvi::Size m_winSize;
};
