#pragma once
// The choice of one of a side story's heroes: the albums' hero choice popup (a framed
// selector popup that claims and swallows every touch at priority -128 while it is in the
// scene graph) with the header "Album/CharaSelect/zorviforeign_side_header_album_chara.png"
// and the close cross. Its hero rows (enabled or disabled pictures, lock icons, the way to
// the side-story album) come with the side-story screens; until then the rows are empty.
//
// The opener adds it at z-order 1000 to its parent and calls exec().
#include "Classes/Album/CharacterSelectModalLayer.h"
#include "Classes/SideStory/SideStoryTables.h"

class SideStoryAlbumCharacterSelectModalLayer : public CharacterSelectModalLayer {
public:
    // Autoreleased, null when the set-up fails.
    static SideStoryAlbumCharacterSelectModalLayer* create(_e_side_story_id side_story_id);

    virtual bool init(_e_side_story_id side_story_id);
    // Logs "SideStoryAlbumCharacterSelectModalLayer::exec() side_story_id=%d", then builds and
    // shows the window.
    void exec();

    _e_side_story_id getSideStoryId() const { return m_sideStoryId; }

protected:
    CustomMenu* makeHeroButton(int hero) override;
    void chooseHero(int hero) override;

private:
    _e_side_story_id m_sideStoryId = E_SIDE_STORY_TEPPEI_BIRTHDAY;
};
