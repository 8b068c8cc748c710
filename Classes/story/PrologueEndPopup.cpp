#include "Classes/story/PrologueEndPopup.h"

#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/foundation/PopupSupport.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/story/PrologueEndPopupCallback.h"
#include "engine/base/Log.h"

using namespace zorvi;

namespace {

// The message for an event's prologue: its short name put into the localised sentence. The
// name goes in by plain substitution of "%s", so a strings file cannot steer a format.
std::string eventPrologueMessage(int event_id) {
    std::string name = "none";
    if (event_id >= 0 && event_id < EVENT_NUM) {
        name = LanguageManager::LocalizedString(g_event_short_name[event_id], "none");
    } else {
        log("PrologueEndPopup::init: no event %d", event_id);
    }
    return fillInOrder(LanguageManager::LocalizedString("%s\nのプロローグを読み終えました！", "none"), "%s", {name});
}

}  // namespace

PrologueEndPopup* PrologueEndPopup::create(int mode, int event_id) {
    return createAutoreleased<PrologueEndPopup>(mode, event_id);
}

PrologueEndPopup::~PrologueEndPopup() = default;

bool PrologueEndPopup::onTouchBegan(Touch*) { return true; }

bool PrologueEndPopup::init(int mode, int event_id) {
    if (!Layer::init()) return false;
    m_mode = mode;
    m_eventId = event_id;

    // Modal: nothing below (the story and its skip button) takes a touch while it is shown.
    popup_support::prepareModal(this, Color4B(0, 0, 0, 128));

    PopupModalLayer* message = PopupModalLayer::create();
    if (!message) {
        log("PrologueEndPopup::init: no message popup");
        return true;
    }
    if (event_id == -1) {
        message->setText(LanguageManager::LocalizedString(
            "プロローグを読み終わりました\n遊び方を確認してから\n彼との恋愛を楽しんでね♪", "none"));
        message->setBtnFlash(true);
    } else {
        message->setText(eventPrologueMessage(event_id));
        message->setBtnFlash(false);
    }
    message->setType(E_POPUP_TYPE_OK);
    message->setFontSize(24);
    message->setCallBack(new PrologueEndPopupCallback(this));
    addChild(message, MESSAGE_Z);
    message->exec();
    return true;
}
