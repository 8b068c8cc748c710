/*
 * Asks the player for a store review and offers sample texts to copy. setPopupContent() builds a
 * box holding a field holding the text label, and later calls find these again by tag instead of
 * keeping pointers. Copying or reviewing ends in reviewAndClose(), while closing postpones the
 * prompt through ReviewManager. A support mail takes a longer way: its result reaches
 * ReviewManager::onSendMail(), which sets is_dismiss, and update() closes the prompt on a later
 * frame.
 */
#include "Classes/home/ReviewPopup.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/BrowserLauncher.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/GameHosts.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/home/ContactScene.h"
#include "Classes/home/HomePopupParts.h"
#include "Classes/home/ReviewBridge.h"
#include "Classes/home/ReviewManager.h"
#include "Classes/transfer/ReviewMsgManager.h"
#include "Classes/transfer/TakeoverPopup.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

// Static because the mail result comes back without a pointer to the prompt that sent it.
bool ReviewPopup::is_dismiss = false;

namespace {

Label* addLabel(Node* parent, const std::string& key, float size, TextHAlignment align, const Color3B& colour,
                const Vec2& anchor, const Vec2& position) {
    // The Japanese text itself is the key for the localized string.
    Label* label = Label::create(LanguageManager::LocalizedString(key, "none"), "", size, Size(), align,
                                 TextVAlignment::CENTER);
    label->setColor(colour);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

void addPicture(Node* parent, const char* name, const Vec2& anchor, const Vec2& position, int tag = -1) {
    Sprite* picture = Sprite::create(name);
    // A missing picture adds no child, so a tag meant for it finds nothing later; sampleField()
    // relies on this.
    if (!picture) return;
    picture->setAnchorPoint(anchor);
    picture->setPosition(position);
    parent->addChild(picture, 0, tag);
}

// A picture at `position` (anchor (0, 0)) covered by a rectangle button of its size: white at
// opacity 0 with a dark veil, its own OK sound.
void addPictureButton(Node* parent, const char* name, const Vec2& position, ReviewPopup* target,
                      void (ReviewPopup::*handler)(Ref*)) {
    Sprite* picture = Sprite::create(name);
    if (!picture) return;
    picture->setAnchorPoint(Vec2(0, 0));
    picture->setPosition(position);
    parent->addChild(picture);
    // The button is a sibling of the picture, not its child. The same anchor, position and size
    // make the two coincide, and adding it second puts it on top.
    if (CustomMenu* button = CustomMenu::create(picture->getContentSize(), target, menuSelector(target, handler),
                                                Color4B(0, 0, 0, 128), true)) {
        button->setAnchorPoint(Vec2(0, 0));
        button->setPosition(position);
        parent->addChild(button->getMenu());
    }
}

}  // namespace

void ReviewPopup::setPopupContent(Node* frame) {
    // A mail result that came while no prompt was open is not this prompt's; the watch for
    // the next one starts with the content.
    is_dismiss = false;
    // Starts the calls to update() that watch is_dismiss.
    scheduleUpdate();
    const float s = m_scale;
    addLabel(frame, "いつもご利用いただきありがとうございます", 24 * s, TextHAlignment::CENTER, Color3B(255, 255, 255),
             Vec2(0.5f, 0), Vec2(282 * s, 596 * s));
    addPicture(frame, "Title/Review/zorviforeign_review_balloon.png", Vec2(0.5f, 0), Vec2(282 * s, 407 * s));

    LayerColor* box = LayerColor::create(Color4B(241, 241, 241, 255), 500 * s, 194 * s);
    box->setPosition(32 * s, 193 * s);
    frame->addChild(box, 0, SAMPLE_BOX_TAG);
    // Children of the box are placed from its lower-left corner: this title at (19, 151) appears
    // at (51, 344) in the frame, as the box stands at (32, 193).
    addLabel(box, "★レビュー例文", 20 * s, TextHAlignment::RIGHT, Color3B(45, 45, 45), Vec2(0, 0), Vec2(19 * s, 151 * s));
    addPictureButton(box, "Title/Review/zorviforeign_review_update_btn.png", Vec2(233 * s, 146 * s), this,
                     &ReviewPopup::onClickBtnUpdateText);
    addPictureButton(box, "Title/Review/zorviforeign_review_copy_btn.png", Vec2(359 * s, 146 * s), this,
                     &ReviewPopup::onClickBtnCopy);
    // This picture is also the parent of the sample text, so without it the prompt shows no sample
    // and copies "".
    addPicture(box, "Title/Review/zorviforeign_review_sample_field.png", Vec2(0, 0), Vec2(18 * s, 34 * s),
               SAMPLE_FIELD_TAG);
    addLabel(box, "※「内容更新」をタップするとレビュー例文が変わります。", 14 * s, TextHAlignment::RIGHT,
             Color3B(138, 138, 138), Vec2(0, 0), Vec2(19 * s, 12 * s));
    // Must follow the box and the field, because the text's place is looked up by tag through
    // m_frame and not through the `frame` parameter. If m_frame did not hold them yet, the text
    // would be dropped silently.
    updateReviewSampleText(ReviewMsgManager::getInstance()->getReviewSampleText(static_cast<_e_chara_id>(m_charaId)));

    addPicture(frame, "Title/Review/zorviforeign_review_star.png", Vec2(0.5f, 0), Vec2(282 * s, 148 * s));
    if (CustomMenu* review = CustomMenu::create("Title/Review/zorviforeign_review_action_btn.png", this,
                                                menuSelector(this, &ReviewPopup::onClickBtnGoReviewPage))) {
        review->setAnchorPoint(Vec2(0.5f, 0));
        review->setPosition(282 * s, 59 * s);
        frame->addChild(review->getMenu());
    }
    Label* contact = addLabel(frame, "ご意見ご要望はこちら", 22 * s, TextHAlignment::CENTER, Color3B(255, 240, 146),
                              Vec2(0.5f, 0.5f), Vec2(282 * s, 41 * s));
    // Sized from the label and centred on the same point, the button covers the contact text
    // whatever its length in the current language.
    if (CustomMenu* line = CustomMenu::create(contact->getContentSize(), this,
                                              menuSelector(this, &ReviewPopup::onClickBtnContact),
                                              Color4B(255, 255, 255, 64), true)) {
        line->setAnchorPoint(Vec2(0.5f, 0.5f));
        line->setPosition(282 * s, 41 * s);
        frame->addChild(line->getMenu());
    }
    home_popup::addCloseButton(frame, m_width, m_height, this, menuSelector(this, &ReviewPopup::onClickBtnClose));
}

void ReviewPopup::onExit() {
    // Covers the closings that do not come from update(), such as the buttons, so that no update
    // stays scheduled for a prompt that has left the scene.
    unscheduleUpdate();
    BasePopup::onExit();
}

void ReviewPopup::update(float) {
    if (!is_dismiss) return;
    // The flag is cleared and the update stopped before dismiss(), so one mail result closes one
    // prompt and dismiss() is not called again from here on the next frame.
    is_dismiss = false;
    unscheduleUpdate();
    dismiss();
}

Node* ReviewPopup::sampleField() const {
    // Either step can fail: there may be no frame yet, or no child with the tag. Both callers
    // accept null.
    Node* box = m_frame ? m_frame->getChildByTag(SAMPLE_BOX_TAG) : nullptr;
    return box ? box->getChildByTag(SAMPLE_FIELD_TAG) : nullptr;
}

void ReviewPopup::updateReviewSampleText(const std::string& text) {
    Node* field = sampleField();
    if (!field) return;
    // The old label has to go first; otherwise two children would carry SAMPLE_TEXT_TAG and
    // getReviewSampleText() could return the outdated text.
    field->removeAllChildrenWithCleanup(true);
    const float s = m_scale;
    // The width wraps the text at 426 design units, and height 0 leaves its length open.
    Label* label = Label::create(text, "", 20 * s, Size(426 * s, 0), TextHAlignment::LEFT, TextVAlignment::TOP);
    label->setAnchorPoint(Vec2(0, 1));
    label->setColor(Color3B(45, 45, 45));
    // With the anchor at the top left, this point is the text's upper corner, and longer samples
    // grow downwards from it.
    label->setPosition(20 * s, 98 * s);
    field->addChild(label, 0, SAMPLE_TEXT_TAG);
}

std::string ReviewPopup::getReviewSampleText() const {
    Node* field = sampleField();
    // The cast also gives null for a missing child or a node that is not a label, which leads to
    // the empty string.
    auto* label = field ? dynamic_cast<Label*>(field->getChildByTag(SAMPLE_TEXT_TAG)) : nullptr;
    return label ? label->getString() : std::string();
}

void ReviewPopup::onClickBtnUpdateText(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The new text replaces the shown one, so a later copy takes what the player sees.
    updateReviewSampleText(ReviewMsgManager::getInstance()->getReviewSampleText(static_cast<_e_chara_id>(m_charaId)));
}

void ReviewPopup::onClickBtnCopy(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The text is read while the prompt still holds its label, before reviewAndClose() dismisses
    // it.
    ReviewBridge::copyToClipBoard(getReviewSampleText());
    reviewAndClose();
}

void ReviewPopup::onClickBtnGoReviewPage(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    reviewAndClose();
}

void ReviewPopup::reviewAndClose() {
    // The answer is stored and flushed before the browser is launched, so it does not depend on
    // the player coming back to the game.
    ReviewManager::onReview();
    BrowserLauncher::launchUrl(TakeoverPopup::storePageUrl().c_str());
    dismiss();
}

void ReviewPopup::onClickBtnContact(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // Nothing is recorded here: the review counts as finished once the mail is reported as sent.
    // The subject and body are temporaries that live until sendMail() returns, and it makes its
    // Java strings from them before that.
    ReviewBridge::sendMail(game_hosts::kSupportMailAddress, ContactScene::mailSubject().c_str(),
                           ContactScene::mailBody().c_str());
}

void ReviewPopup::onClickBtnClose(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    // Sets the counter to 0, so isShowReviewPopup() refuses until updateReviewLaterCounter() has
    // run three times.
    ReviewManager::onLater();
    dismiss();
}
