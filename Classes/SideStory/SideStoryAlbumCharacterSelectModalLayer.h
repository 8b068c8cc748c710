#pragma once
// The choice of one of a side story's heroes: the albums' hero choice popup (a framed
// selector popup that claims and swallows every touch at priority -128 while it is in the
// scene graph) with the header "Album/CharaSelect/zorviforeign_side_header_album_chara.png"
// and the close cross. Hero i's row shows "Album/CharaSelect/zorviforeign_album_chara_<i + 1>.png"
// with the lock-state icon of his chapters when he has the side story, else the disabled
// picture "..._chara_disable_<i + 1>.png", whose press shows nothing and does nothing. An
// enabled hero plays the OK sound, the popup goes and the running scene fades in 0.3 s to his
// side-story album, reached through this popup. Close: cancel sound, the popup goes, the
// screen under it stays.
//
// The opener adds it at z-order 1000 to its parent and calls exec().
#include <string>

#include "Classes/Album/CharacterSelectModalLayer.h"
#include "Classes/SideStory/SideStoryTables.h"

class SideStoryAlbumCharacterSelectModalLayer : public CharacterSelectModalLayer {
public:
    static constexpr float FADE_DURATION = 0.3f;
    static constexpr int LOCK_ICON_TAG = 102;

    // Autoreleased, null when the set-up fails or the side story is outside 0-12.
    static SideStoryAlbumCharacterSelectModalLayer* create(_e_side_story_id side_story_id);

    virtual bool init(_e_side_story_id side_story_id);
    // Logs "SideStoryAlbumCharacterSelectModalLayer::exec() side_story_id=%d", then builds and
    // shows the window.
    void exec();

    _e_side_story_id getSideStoryId() const { return m_sideStoryId; }

    // "Album/SideSelect/zorviforeign_icon_lock_<state>.png": the icon of a lock-state number
    // (1 all locked, 2 all unlocked, 3 partly), shared with the side-story list.
    static std::string lockIconPicture(int state);

protected:
    CustomMenu* makeHeroButton(int hero) override;
    void holdRowExtras() override;
    void chooseHero(int hero) override;

private:
    _e_side_story_id m_sideStoryId = E_SIDE_STORY_TEPPEI_BIRTHDAY;
};
