#pragma once
// The store-review prompt: a framed popup 652 high without the rectangle advert.
//
// Content: the thank-you line, the balloon, the sample box (tag 100) with its title, the
// change-text and copy buttons over their pictures, the sample field (tag 101) holding the
// sample text label (tag 102) and the hint; the stars, the review button, the contact line
// and the close button.
//
// Buttons: change text (OK sound) shows the next sample text of the selected hero
// (ReviewMsgManager); copy (OK sound) copies the shown text ("" when none) to the clipboard,
// records the review, opens the store page and closes; review (OK sound) records the review,
// opens the store page and closes; the contact line (OK sound) hands the support mail to the
// Java side and the prompt stays; close (cancel sound) postpones the prompt and closes. The
// rectangle buttons over the change-text and copy pictures and the contact line play the OK
// sound of their own before their handler's.
//
// Each frame once the content is built: when `is_dismiss` is set (the Java side reported the
// mail as sent), it is cleared and the prompt closes. The content clears it first, so a result
// that came while no prompt was open does not close the next one.
//
// Rendering thread.
#include <string>

#include "Classes/foundation/BasePopup.h"

class ReviewPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 652;
    static constexpr int SAMPLE_BOX_TAG = 100;
    static constexpr int SAMPLE_FIELD_TAG = 101;
    static constexpr int SAMPLE_TEXT_TAG = 102;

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
    void onExit() override;
    void update(float dt) override;

    // Replaces the sample field's text; nothing when the box or the field is missing.
    void updateReviewSampleText(const std::string& text);
    // The sample label's text; "" when there is none.
    std::string getReviewSampleText() const;

    void onClickBtnUpdateText(zorvi::Ref* sender);
    void onClickBtnCopy(zorvi::Ref* sender);
    void onClickBtnGoReviewPage(zorvi::Ref* sender);
    void onClickBtnContact(zorvi::Ref* sender);
    void onClickBtnClose(zorvi::Ref* sender);

private:
    zorvi::Node* sampleField() const;
    // The review counts as given; the store page opens and the prompt closes.
    void reviewAndClose();

    int m_charaId = 0;
};
