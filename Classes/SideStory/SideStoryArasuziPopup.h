#pragma once
// The synopsis picture of one side story with one bottom button (back, or go to the side
// story) and the close cross. Each button plays its sound, tells the listener (not owned; may
// be none) and dismisses the popup. The content is built when the 0.2 s scale-in ends.
//
// Set the listener, the side story and the go-to choice before show(); with no parent the
// popup goes onto the running scene at z 100.
#include "Classes/SideStory/SideStoryArasuziPopupListener.h"
#include "Classes/SideStory/SideStoryTables.h"
#include "Classes/foundation/BasePopup.h"

class SideStoryArasuziPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 680;

    ZORVI_CREATE_FUNC(SideStoryArasuziPopup)
    ~SideStoryArasuziPopup() override;

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override;
    bool withRectangleAD() override;

    void setListener(SideStoryArasuziPopupListener* listener) { m_listener = listener; }
    void setSideStoryId(_e_side_story_id side) { m_sideStoryId = side; }
    // True: the bottom button goes to the side story; false: it is a back button.
    void setGotoCharaSelect(bool gotoCharaSelect) { m_gotoCharaSelect = gotoCharaSelect; }

    int getSideStoryId() const { return m_sideStoryId; }
    bool isGotoCharaSelect() const { return m_gotoCharaSelect; }

    void onClickBtnBack(zorvi::Ref* sender);
    void onClickBtnClose(zorvi::Ref* sender);

private:
    SideStoryArasuziPopupListener* m_listener = nullptr;
    int m_sideStoryId = -1;
    bool m_gotoCharaSelect = false;
};
