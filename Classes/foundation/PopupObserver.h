#pragma once
// What a message popup reports: which of its buttons was pressed.
class PopupModalLayer;

// Popup types: the window and its buttons.
enum _e_popup_type {
    E_POPUP_TYPE_CLOSE = 0,      // close button
    E_POPUP_TYPE_OK = 1,         // OK button
    E_POPUP_TYPE_OK_CANCEL = 3,  // OK above Cancel, taller window
    E_POPUP_TYPE_NO_BUTTON = 5,  // no button: a wait box its opener closes
};

// Button events.
enum _e_onclick_event_ {
    E_ONCLICK_EVENT_NONE = -1,
    E_ONCLICK_EVENT_CLOSE = 0,
    E_ONCLICK_EVENT_OK = 3,
    E_ONCLICK_EVENT_CANCEL = 4,
};

// Implemented by the opener, usually as a small heap object made for the one popup, which
// the popup then owns. An engine object (a layer, a popup: anything reference counted) may
// be its own observer; the popup never deletes such an observer.
class PopupObserver {
public:
    virtual ~PopupObserver() {}
    // The popup stays open; the observer normally calls popup->close().
    virtual void onClickButton(PopupModalLayer* popup, _e_onclick_event_ event) = 0;
};
