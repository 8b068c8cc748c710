#pragma once
// One opened still of a side story full screen, with saving into the gallery folder: the
// still viewer (StillDetailLayer) showing "Album/Side/Still/zorviforeign_<hero>_<folder>_<still>.jpg"
// (folder = side story + 1), saving the English high-definition picture of that name as
// "SideStory_<hero>_<folder>_<still>.jpg" and going back to the side-story album of the same
// side story, hero and come-from mode, on its still tab. Its save result waits in its own slot.
#include "Classes/Album/StillDetailLayer.h"
#include "Classes/SideStory/SideStoryAlbumScene.h"
#include "Classes/SideStory/SideStoryTables.h"

class SideStoryAlbumStillDetailScene : public StillDetailLayer {
public:
    // The result of the last save press of a side-story viewer that no frame has shown yet.
    static StillSaver::Result isShowPopup;

    // A new scene holding create(side, chara, mode) tagged 10007 with still `still` (from 1);
    // the scene is empty when the layer cannot be made.
    static zorvi::Scene* scene(_e_side_story_id side, int chara, int still, _e_side_story_comefrom_mode mode);
    // Null when init fails (a side story outside 0-12 or a hero outside 0-3).
    static SideStoryAlbumStillDetailScene* create(_e_side_story_id side, int chara, _e_side_story_comefrom_mode mode);
    bool init(_e_side_story_id side, int chara, _e_side_story_comefrom_mode mode);

    // Only logs; no button is bound to it.
    void onBtnGoFaq(zorvi::Ref* sender);

    _e_side_story_id getSideStoryId() const { return m_side; }
    _e_side_story_comefrom_mode getComeFromMode() const { return m_mode; }

protected:
    const char* logName() const override { return "SideStoryAlbumStillDetailScene"; }
    std::string stillPicture() const override;
    std::string savedSource() const override;
    std::string savedFileName() const override;
    zorvi::Scene* albumScene() const override;
    StillSaver::Result& pendingResult() const override { return isShowPopup; }

private:
    // "<hero>_<folder>_<still>".
    std::string stillName() const;

    _e_side_story_id m_side = E_SIDE_STORY_TEPPEI_BIRTHDAY;
    _e_side_story_comefrom_mode m_mode = E_SIDE_STORY_COMEFROM_SIDE_SELECT;
};
