/*
 * Builds the continue question: init fills a PopupModalLayer with the text, the red notes and an
 * observer for its buttons, then ticket_popup_support places it on this layer and later finds it
 * again for getMessage.
 */
#include "Classes/story/StoryCheckPopup.h"

#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/story/StoryCheckPopupCallback.h"
#include "Classes/story/TicketPopupSupport.h"

using namespace zorvi;

StoryCheckPopup* StoryCheckPopup::create(_e_popup_type type, const std::string& text) {
    return createAutoreleased<StoryCheckPopup>(type, text);
}

StoryCheckPopup* StoryCheckPopup::create(_e_popup_type type) {
    return create(type, "ストーリーの続きから\n読みますか？");
}

StoryCheckPopup::~StoryCheckPopup() = default;

bool StoryCheckPopup::onTouchBegan(Touch*) { return true; }

bool StoryCheckPopup::init(_e_popup_type type, const std::string& text) {
    if (!Layer::init()) return false;
    PopupModalLayer* message = PopupModalLayer::create();
    message->setText(text);
    // The inner replace turns "第 %d 話" into "第 1 話", and the outer one puts that in place of %s.
    // Both are text replacements, so the number is passed as a string.
    message->setSubText(replace("%s\n\n※ いいえを選択すると最初から始まります\n※ チケットは消費しません", "%s",
                                replace("第 %d 話", "%d", "1")));
    message->setSubFontColor(Color3B(255, 32, 32));
    message->setSubFontSize(18);
    message->setType(type);
    message->setCallBack(new StoryCheckPopupCallback(this));
    ticket_popup_support::present(this, message);
    return true;
}

PopupModalLayer* StoryCheckPopup::getMessage() const { return ticket_popup_support::messageOf(this); }
