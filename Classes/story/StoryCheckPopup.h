#pragma once
// "Continue the story from where it stopped?", with the episode ("第 1 話") and two notes in
// red below. No screen opens it yet. Its texts are shown as given, not localised. Every
// button closes the message and removes the popup.
//
// A layer dimming the screen with a message popup on it (z MESSAGE_Z), modal like
// TicketPopup: it swallows every touch at priority -128 while in the scene graph.
#include <string>

#include "Classes/foundation/PopupObserver.h"
#include "Classes/story/TicketPopupSupport.h"
#include "engine/scene/Layer.h"

class PopupModalLayer;

class StoryCheckPopup : public zorvi::Layer {
public:
    static constexpr int MESSAGE_Z = ticket_popup_support::kMessageZ;

    static StoryCheckPopup* create(_e_popup_type type, const std::string& text);
    // With the question "ストーリーの続きから\n読みますか？".
    static StoryCheckPopup* create(_e_popup_type type);

    ~StoryCheckPopup() override;
    using zorvi::Layer::init;
    virtual bool init(_e_popup_type type, const std::string& text);
    bool onTouchBegan(zorvi::Touch* touch) override;

    // Null when it could not be made.
    PopupModalLayer* getMessage() const;
};
