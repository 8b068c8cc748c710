#pragma once
// The character choice the title's character button opens: the four heroes, the one shown
// now marked and not choosable, every other one a button. A choice plays the OK sound, tells
// the listener (when set) and closes the popup; the close button plays the cancel sound and
// closes it.
#include "Classes/foundation/BasePopup.h"
#include "Classes/home/CharaSelectPopupListener.h"

class CharaSelectPopup : public BasePopup {
public:
    static constexpr int POPUP_HEIGHT = 608;

    ZORVI_CREATE_FUNC(CharaSelectPopup)

    // The hero shown now (0-3); -1 (the default) marks none.
    void setSelectedChara(int chara) { m_selectedChara = chara; }
    int getSelectedChara() const { return m_selectedChara; }
    // Not owned.
    void setListener(CharaSelectPopupListener* listener) { m_listener = listener; }

    void setPopupContent(zorvi::Node* frame) override;
    int popupHeight() override { return POPUP_HEIGHT; }
    bool withRectangleAD() override { return false; }

    // A hero row: ignored for no sender, a tag of -1 or the selected hero.
    void onClickBtnChara(zorvi::Ref* sender);
    void onClickBtnClose(zorvi::Ref* sender);

private:
    int m_selectedChara = -1;
    CharaSelectPopupListener* m_listener = nullptr;
};
