#pragma once
// What the three side-story movie popups (offer, finish, add-ticket) share: the chapter they
// speak of, the missing pieces, the guard that lets only the first button press act, and the
// pieces of their contents. Positions are design units times k (the popup's scale) in the
// frame, whose lower-left corner is (0, 0).
#include "Classes/SideStory/SideStoryTables.h"
#include "Classes/foundation/BasePopup.h"

namespace zorvi {
class Sprite;
}

class SideStoryMovieAdPopupBase : public BasePopup {
public:
    ~SideStoryMovieAdPopupBase() override;

    bool withRectangleAD() override;

    void setNeedPieceNum(int pieces) { m_needPieceNum = pieces; }
    void setStoryData(int chara, _e_side_story_id side, int chapter);

    int getNeedPieceNum() const { return m_needPieceNum; }
    int getCharaId() const { return m_charaId; }
    int getSideStoryId() const { return m_sideStoryId; }
    int getChapter() const { return m_chapter; }

protected:
    // True on the first press only; later presses do nothing.
    bool press();

    // "Album/Story/SideTicket/Popup/zorviforeign_side_popup_msg_<n>.png" centred at `at`; null
    // (logged) when missing.
    zorvi::Sprite* addPanel(zorvi::Node* frame, int n, const zorvi::Vec2& at);
    // Panel 1 at the centre with the missing pieces (right edge at x 227 of the panel, centred
    // vertically), the remaining views under it and the title box over its top edge.
    void addNeedPiecePanel(zorvi::Node* frame);
    // "本日の残り視聴回数  %d / %d" filled with (limit - today's count, limit), white arial 24,
    // at z 1 with that anchor.
    void addRemainingViews(zorvi::Node* frame, const zorvi::Vec2& anchor, const zorvi::Vec2& at);
    // A black box of opacity 76, 500 x 100, its lower-left corner at `corner`, at z 1, holding
    // "<side story> <hero>\n<chapter title>" centred.
    void addTitleBox(zorvi::Node* frame, const zorvi::Vec2& corner);

    int m_needPieceNum = 0;
    int m_charaId = -1;
    int m_sideStoryId = -1;
    int m_chapter = 0;
    bool m_pressed = false;
};

// "%d" replaced by each number in turn (texts are never used as formats).
std::string fillNumbersInOrder(std::string text, std::initializer_list<int> numbers);
