/*
 * Fills the monthly event popup and answers its buttons. The index from EventUtils picks both the
 * picture and the closing date, while the listener picks the layout: a tappable picture with a
 * page button, or a plain picture with the date. The listener and header type are read while the
 * content is built, so they have to be set before that. Both click handlers report to the listener
 * first and dismiss the popup last.
 */
#include "Classes/home/EventDetailPopup.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/foundation/TimeManager.h"
#include "Classes/home/HomePopupParts.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

// Returns -50 for the same two types that get a header in setPopupContent. A new type with a
// header has to be added in both places, or its picture gets no extra room above the frame.
int EventDetailPopup::popupHeightOffset() {
    return m_headerType == E_EVENT_DETAIL_HEADER_EVENT_OPEN ||
                   m_headerType == E_EVENT_DETAIL_HEADER_NEW_EVENT
               ? -50
               : 0;
}

std::string EventDetailPopup::closingText() {
    const int index = EventUtils::getEventIndex();
    // Stays empty when the event index is out of range; the sentence is then still returned, with
    // nothing in place of its "%s".
    std::string closing;
    if (index >= 0 && index < EVENT_NUM) {
        // The date reads day first in some languages; an entry missing from the strings
        // file still shows the date.
        closing = LanguageManager::LocalizedString(g_top_event_text_3[index], g_top_event_text_3[index]);
        if (index == E_EVENT_ID_FEBRUARY) {
            // tm_year counts from 1900, so a value of 124 means 2024.
            const int year = TimeManager::getInstance()->getTime().tm_year + 1900;
            closing = replace(closing, "%d", year % 4 == 0 ? "29" : "28");
        }
    }
    // Filled by substitution: the format comes from a strings file.
    return replace(LanguageManager::LocalizedString("開催期間： %s まで", "none"), "%s", closing);
}

void EventDetailPopup::setPopupContent(Node* frame) {
    const int w = m_width;
    const int h = m_height;
    // The picture files are numbered from 1 and the events from 0: event 0 loads
    // "zorviforeign_event_1.png".
    const int index = EventUtils::getEventIndex() + 1;
    const std::string eventPicture = "Title/EventDetail/zorviforeign_event_" + std::to_string(index) + ".png";

    if (m_headerType == E_EVENT_DETAIL_HEADER_EVENT_OPEN || m_headerType == E_EVENT_DETAIL_HEADER_NEW_EVENT) {
        const char* header = m_headerType == E_EVENT_DETAIL_HEADER_EVENT_OPEN
                                 ? "Title/EventDetail/zorviforeign_event_open.png"
                                 : "Title/EventDetail/zorviforeign_new_event.png";
        if (Sprite* sprite = Sprite::create(header)) {
            sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
            // The centre goes half the picture's height above the frame's top, so the lower edge
            // rests on it. With h = 680 and a picture 100 high, the centre is at 730 and the
            // picture spans 680 to 780.
            sprite->setPosition(w / 2, h + sprite->getContentSize().height / 2);
            frame->addChild(sprite);
        }
    }

    const MenuCallback toEvent = menuSelector(this, &EventDetailPopup::onClickBtnToEvent);
    if (m_listener) {
        CustomMenu* picture = CustomMenu::create(eventPicture.c_str(), this, toEvent, Color4B(0, 0, 0, 0));
        picture->setPosition(w / 2, h / 2);
        frame->addChild(picture->getMenu());
        CustomMenu* page = CustomMenu::create("Title/EventDetail/zorviforeign_btn_eventpage.png", this, toEvent);
        page->setAnchorPoint(Vec2(0.5f, 0.0f));
        page->setPosition(w / 2, 40 * m_scale);
        frame->addChild(page->getMenu());
    } else {
        if (Sprite* sprite = Sprite::create(eventPicture)) {
            sprite->setPosition(w / 2, h / 2);
            frame->addChild(sprite);
        }
        Label* label = Label::create(closingText(), "Helvetica", 32, Size(), TextHAlignment::CENTER,
                                     TextVAlignment::CENTER);
        // Anchored at its bottom edge, so a text of several lines grows upwards from the 40 unit
        // margin.
        label->setAnchorPoint(Vec2(0.5f, 0.0f));
        label->setPosition(w / 2, 40 * m_scale);
        label->setColor(Color3B(255, 255, 255));
        frame->addChild(label);
    }

    home_popup::addCloseButton(frame, w, h, this, menuSelector(this, &EventDetailPopup::onClickBtnClose));
}

void EventDetailPopup::onClickBtnToEvent(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    if (m_listener) m_listener->onBtnClickToEvent();
    // Comes last because the popup may be released here; no member should be read after it.
    dismiss();
}

void EventDetailPopup::onClickBtnClose(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    if (m_listener) m_listener->onBtnCloseEvent();
    dismiss();
}
