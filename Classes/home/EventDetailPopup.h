#pragma once
// The framed popup of the current monthly event: its picture and either a button to the event
// page (with a listener) or its closing date (without one), optionally under a header picture
// that announces an opened or a new event.
#include "Classes/foundation/BasePopup.h"
#include "Classes/home/EventDetailPopupListener.h"
#include "engine/base/Ref.h"

enum _e_event_detail_popup_header_type_ : int {
    E_EVENT_DETAIL_HEADER_NONE = 0,
    E_EVENT_DETAIL_HEADER_EVENT_OPEN = 1,
    E_EVENT_DETAIL_HEADER_NEW_EVENT = 2,
};

class EventDetailPopup : public BasePopup {
public:
    ZORVI_CREATE_FUNC(EventDetailPopup)

    void setHeaderType(_e_event_detail_popup_header_type_ type) { m_headerType = type; }
    _e_event_detail_popup_header_type_ getHeaderType() const { return m_headerType; }
    // The opener; not owned. Also selects the layout.
    void setListener(EventDetailPopupListener* listener) { m_listener = listener; }
    EventDetailPopupListener* getListener() const { return m_listener; }

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override { return 680; }
    bool withRectangleAD() override { return false; }
    // The window moves down to leave room for the header.
    int popupHeightOffset() override;

    void onClickBtnToEvent(zorvi::Ref* sender);
    void onClickBtnClose(zorvi::Ref* sender);

    // The closing text of the current event ("開催期間： %s まで" filled, localised).
    static std::string closingText();

private:
    EventDetailPopupListener* m_listener = nullptr;
    _e_event_detail_popup_header_type_ m_headerType = E_EVENT_DETAIL_HEADER_NONE;
};
