/*
 * Acts on the OK of the prologue-end message: it stores what comes next, builds that scene, fades
 * to it and closes the message. The owner's event id picks the branch, with -1 for the common
 * prologue and another value for an event's.
 */
#include "Classes/story/PrologueEndPopupCallback.h"

#include "Classes/foundation/EventUtils.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/home/HowtoScene.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/PrologueEndPopup.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

PrologueEndPopupCallback::~PrologueEndPopupCallback() = default;

void PrologueEndPopupCallback::onClickButton(PopupModalLayer* popup, _e_onclick_event_ event) {
    if (event == E_ONCLICK_EVENT_OK) {
        const int event_id = m_owner->getEventId();
        Scene* next = nullptr;
        if (event_id == -1) {
            SettingsStore* settings = SettingsStore::getInstance();
            // The mode is stored before the next scene is built, so anything that scene reads
            // while being set up is already current; the event branch keeps the same order.
            EventUtils::setModeEvent(E_MODE_MAIN);
            // The first run is over.
            settings->setIntegerForKey("install_state", 1);
            settings->setBoolForKey("login_firsttime_inday", false);
            next = HowtoScene::scene(true);
        } else {
            EventUtils::setEnterEvent(event_id);
            EventUtils::setModeEvent(E_MODE_EVENT);
            next = TitleScene::scene(event_id);
        }
        // Without a next scene the current one stays, yet the message still closes below and the
        // settings already written remain.
        if (next) {
            Director::getInstance()->replaceScene(TransitionFade::create(0.3f, next));
        } else {
            log("PrologueEndPopupCallback::onClickButton: no scene to go to");
        }
    }
    // Last: closing the message may delete this observer.
    popup->close();
}
