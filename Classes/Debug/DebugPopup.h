#pragma once
// The debug screens' one-line message popup: the message over an OK button that plays the
// cancel sound and closes the popup.
//
// Callers create it with the message and show() it with no parent node, so it goes onto the
// running scene at z 100 (BasePopup's protocol). OK has no guard of its own: its first
// press removes the popup with its button.
#include <string>

#include "Classes/foundation/BasePopup.h"

class DebugPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 336;

    // Null when the base set-up fails.
    static DebugPopup* create(const std::string& message);
    // The base set-up, then the message stored.
    bool init(const std::string& message);

    ~DebugPopup() override;
    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override;
    bool withRectangleAD() override;

    void onClickOk(zorvi::Ref* sender);

    const std::string& getMessage() const { return m_message; }

private:
    using BasePopup::init;

    std::string m_message;
};
