#pragma once
// The opener of the event detail popup.
class EventDetailPopupListener {
public:
    virtual void onBtnClickToEvent() = 0;
    virtual void onBtnCloseEvent() = 0;

protected:
    ~EventDetailPopupListener() = default;
};
