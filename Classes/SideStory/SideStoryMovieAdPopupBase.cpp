/*
 * Holds what the side-story movie popups share: the story data, the one-shot press and the
 * builders for their common parts. addNeedPiecePanel combines the other builders and places the
 * views and the title from the panel's edges; subclasses call it, or single builders, from
 * setPopupContent. The builders read the members as they run, so the setters must come first.
 */
#include "Classes/SideStory/SideStoryMovieAdPopupBase.h"

#include <string>

#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/SideStory/SideStoryMovieAdNumberCreater.h"
#include "Classes/foundation/AppConfigUtils.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/foundation/TextHelpers.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

std::string fillNumbersInOrder(std::string text, std::initializer_list<int> numbers) {
    // Each pass fills in one number, so the order of the list is the order of the places: "%d /
    // %d" with 3 and 5 becomes "3 / 5".
    for (int number : numbers) text = fillInOrder(std::move(text), "%d", {std::to_string(number)});
    return text;
}

SideStoryMovieAdPopupBase::~SideStoryMovieAdPopupBase() = default;

bool SideStoryMovieAdPopupBase::withRectangleAD() { return false; }

void SideStoryMovieAdPopupBase::setStoryData(int chara, _e_side_story_id side, int chapter) {
    m_charaId = chara;
    m_sideStoryId = side;
    m_chapter = chapter;
}

bool SideStoryMovieAdPopupBase::press() {
    // Nothing in this class clears the flag, so one popup accepts a single press, whichever button
    // it comes from.
    if (m_pressed) return false;
    m_pressed = true;
    return true;
}

Sprite* SideStoryMovieAdPopupBase::addPanel(Node* frame, int n, const Vec2& at) {
    const std::string path = "Album/Story/SideTicket/Popup/zorviforeign_side_popup_msg_" + std::to_string(n) + ".png";
    Sprite* panel = Sprite::create(path);
    if (!panel) {
        log("SideStoryMovieAdPopup: %s could not be loaded", path.c_str());
        return nullptr;
    }
    panel->setPosition(at);
    frame->addChild(panel);
    return panel;
}

void SideStoryMovieAdPopupBase::addNeedPiecePanel(Node* frame) {
    const float s = m_scale;
    const float centreX = static_cast<float>(m_width) / 2;
    const float centreY = static_cast<float>(m_height) / 2;
    Sprite* panel = addPanel(frame, 1, Vec2(centreX, centreY));
    // The number, the views and the title are all placed from the panel's size, so without it none
    // of them is added.
    if (!panel) return;
    Layer* number = SideStoryMovieAdNumberCreater::createNum(m_needPieceNum);
    const Size size = number->getContentSize();
    // Pins the right edge at 227 units from the panel's left: at scale 1 a number 40 wide starts
    // at 187, and one or two digits end at the same place.
    number->setPosition(Vec2(227 * s - size.width, (panel->getContentSize().height - size.height) / 2));
    panel->addChild(number);
    const float half = panel->getContentSize().height / 2;
    addRemainingViews(frame, Vec2(0.5f, 0), Vec2(centreX, centreY - half - 8 * s));
    // The box starts 10 units below the panel's top edge and is 100 high, so 90 units stand above
    // it; 250 is half its width, which centres it.
    addTitleBox(frame, Vec2(centreX - 250 * s, centreY + half - 10 * s));
}

void SideStoryMovieAdPopupBase::addRemainingViews(Node* frame, const Vec2& anchor, const Vec2& at) {
    const int limit = AppConfigUtils::getSideStoryMaxMoviePlayCount();
    // Uses the controller's cached count. With a limit of 5 and 2 movies watched, the text gets 3
    // and 5.
    const int watched = SideStoryMovieAdController::getInstance()->getNowMoviePlayCount();
    const std::string text = fillNumbersInOrder(
        LanguageManager::LocalizedString("本日の残り視聴回数  %d / %d", "none"), {limit - watched, limit});
    if (Label* label = Label::create(text, "arial", 24 * m_scale)) {
        label->setColor(Color3B::WHITE);
        label->setAnchorPoint(anchor);
        label->setPosition(at);
        frame->addChild(label, 1);
    }
}

void SideStoryMovieAdPopupBase::addTitleBox(Node* frame, const Vec2& corner) {
    LayerColor* box = LayerColor::create(Color4B(0, 0, 0, 76), 500 * m_scale, 100 * m_scale);
    if (!box) return;
    box->setPosition(corner);
    frame->addChild(box, 1);
    // These values index the name and title tables below, so one out of range leaves the box empty
    // instead of reading past a table.
    const bool known = m_sideStoryId >= 0 && m_sideStoryId < SIDE_STORY_NUM && m_charaId >= 0 && m_charaId < 4 &&
                       m_chapter >= 1 && m_chapter <= SIDE_STORY_CHAPTER_MAX;
    if (!known) {
        log("SideStoryMovieAdPopup: no chapter %d/%d/%d for the title", m_charaId, m_sideStoryId, m_chapter);
        return;
    }
    // Chapters count from 1 and the title table from 0, so chapter 1 reads entry 0. The story's
    // short name and the character's name form the first line, the chapter title the second.
    const std::string text =
        LanguageManager::LocalizedString(g_side_story_short_name[m_sideStoryId], "none") + " " +
        getJapaneseCharaNames(static_cast<_e_chara_id>(m_charaId)) + "\n" +
        LanguageManager::LocalizedString(g_side_story_title[m_charaId][m_sideStoryId][m_chapter - 1], "none");
    if (Label* label = Label::create(text, "arial", 24 * m_scale, Size(), TextHAlignment::CENTER)) {
        label->setColor(Color3B::WHITE);
        // Relative to the box, the label's parent: the middle of its 500 by 100 units.
        label->setPosition(Vec2(250 * m_scale, 50 * m_scale));
        box->addChild(label, 1);
    }
}
