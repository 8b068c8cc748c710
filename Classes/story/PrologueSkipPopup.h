#pragma once
// "Skip the rest of the prologue?" with OK and Cancel. The opener creates it, then show()s it
// (BasePopup's protocol); the buttons dismiss the popup and then tell the listener. In an album
// replay the question has one line; in normal play a second line says the prologue can be read
// again from the album.
#include "Classes/foundation/BasePopup.h"
#include "Classes/story/PrologueSkipPopupListener.h"

class PrologueSkipPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 336;

    // Null when the base set-up fails. The listener is not owned and may be null.
    static PrologueSkipPopup* create(PrologueSkipPopupListener* listener, bool fromAlbum);

    ~PrologueSkipPopup() override;
    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override;
    bool withRectangleAD() override;

    void onClickOk(zorvi::Ref* sender);
    void onClickCancel(zorvi::Ref* sender);

    bool isFromAlbum() const { return m_fromAlbum; }

private:
    PrologueSkipPopupListener* m_listener = nullptr;
    bool m_fromAlbum = false;
};
