#pragma once
// The title's menu: profiles, name change, how to play, language and contact, a footer with
// the version ("バージョン %d", localised, filled with the version code by plain
// substitution) and a close button. Every entry plays the OK sound; the profile entry opens
// the profile choice (or, where the language offers a single hero, that hero's profile) and
// closes the menu; the other entries replace the title through a 0.5 s fade by their screens,
// which lead back to the title. Close plays the cancel sound and closes the menu.
#include <string>

#include "Classes/foundation/BasePopup.h"

class MenuPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 700;

    ZORVI_CREATE_FUNC(MenuPopup)

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override { return POPUP_HEIGHT; }
    bool withRectangleAD() override { return false; }

    void onClickBtnProfile(zorvi::Ref* sender);
    void onClickBtnNameChange(zorvi::Ref* sender);
    void onClickBtnHowto(zorvi::Ref* sender);
    void onClickBtnLangChange(zorvi::Ref* sender);
    void onClickBtnContact(zorvi::Ref* sender);
    void onClickBtnClose(zorvi::Ref* sender);

    // The footer text.
    static std::string versionText();
};
