#pragma once
// The framed popup in which the player types the transfer ID and password: register mode
// (the transfer screen's register panel; the boxes open with the ID and password entered
// last) or transfer mode (the execute panel; empty boxes).
//
// Execute checks the input and, when it is acceptable, hands mode, ID and password to the
// listener; it starts no request itself and stays open. The rules, in this order, and only the
// first failing one is reported (an OK message over the popup; the boxes keep their text):
// the ID at least 6 bytes of UTF-8, every ID byte an ASCII letter, digit or '_', then the same
// two for the password. The boxes hold at most 64 characters while typing.
//
// Close (sound effect 0): the listener's onInputIDPassPopupClose, the popup is dismissed and
// TakeoverScene::is_front is set again.
//
// Opener protocol: create(750), setParam(mode, listener), show() (BasePopup's). The listener
// is a plain pointer, never owned. Rendering thread only.
#include <string>

#include "Classes/foundation/BasePopup.h"
#include "engine/ui/EditBoxDelegate.h"

namespace zorvi {
class EditBox;
}

// The transfer screen's side of the popup.
class TakeoverInputIDPassPopupCallBack {
public:
    virtual ~TakeoverInputIDPassPopupCallBack() = default;
    virtual void onInputIDPassPopupInputFinish(bool isTransfer, std::string id, std::string password) = 0;
    virtual void onInputIDPassPopupClose() = 0;
};

class TakeoverInputIDPassPopup : public BasePopup, public zorvi::EditBoxDelegate {
public:
    static constexpr int ID_BOX_TAG = 500;
    static constexpr int PASSWORD_BOX_TAG = 600;
    static constexpr int MIN_LENGTH = 6;
    static constexpr int MAX_LENGTH = 64;

    // Null when the base set-up fails.
    static TakeoverInputIDPassPopup* create(int height);
    using BasePopup::init;
    bool init(int height);

    void setParam(bool isTransfer, TakeoverInputIDPassPopupCallBack* listener);
    bool isTransfer() const { return m_isTransfer; }

    // The message the rules give for this ID and password, localised; "" when they pass.
    static std::string checkInput(const std::string& id, const std::string& password);

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override { return m_popupHeight; }
    bool withRectangleAD() override { return false; }

    void editBoxEditingDidBegin(zorvi::EditBox*) override {}
    void editBoxEditingDidEnd(zorvi::EditBox*) override {}
    void editBoxTextChanged(zorvi::EditBox*, const std::string&) override {}
    void editBoxReturn(zorvi::EditBox*) override {}

    void onInputFinish(zorvi::Ref* sender);
    void onClickClose(zorvi::Ref* sender);

    // The boxes once the content is built; null before.
    zorvi::EditBox* getIdBox() const { return m_idBox; }
    zorvi::EditBox* getPasswordBox() const { return m_passwordBox; }

private:
    TakeoverInputIDPassPopup() = default;

    zorvi::EditBox* makeBox(zorvi::Node* frame, float y, const char* placeholder, int tag);

    int m_popupHeight = 750;
    TakeoverInputIDPassPopupCallBack* m_listener = nullptr;
    bool m_isTransfer = false;
    zorvi::EditBox* m_idBox = nullptr;        // children of the content
    zorvi::EditBox* m_passwordBox = nullptr;
};
