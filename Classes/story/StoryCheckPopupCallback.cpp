/*
 * Closes the question's message and removes the layer holding it, whichever button was pressed.
 */
#include "Classes/story/StoryCheckPopupCallback.h"

#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/story/StoryCheckPopup.h"
#include "engine/base/Log.h"

using namespace zorvi;

StoryCheckPopupCallback::~StoryCheckPopupCallback() = default;

void StoryCheckPopupCallback::onClickButton(PopupModalLayer* popup, _e_onclick_event_ event) {
    log("  ----- onclick() event=%d", event);
    // Read before close(), so the removal afterwards needs none of this observer's fields.
    StoryCheckPopup* owner = m_owner;
    popup->close();
    owner->removeFromParentAndCleanup(true);
}
