#pragma once
// The store-review prompt: a framed popup 652 high. So far its frame and its close button,
// which plays the cancel sound, postpones the prompt (ReviewManager::onLater) and closes it;
// the sample review text and the store and mail buttons come with the prompt's own work.
#include "Classes/foundation/BasePopup.h"

class ReviewPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 652;

    ZORVI_CREATE_FUNC(ReviewPopup)

    // The hero whose sample texts the prompt offers.
    void setSelectedCharaId(int chara) { m_charaId = chara; }
    int getSelectedCharaId() const { return m_charaId; }

    // Set when the Java side reports the support mail as sent; the open prompt clears it and
    // closes itself on its next frame.
    static bool is_dismiss;

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override { return POPUP_HEIGHT; }
    bool withRectangleAD() override { return false; }

    void onClickBtnClose(zorvi::Ref* sender);

private:
    int m_charaId = 0;
};
