#pragma once
// The choice of the hero whose album opens, for the main album (event -1) or one event's
// album (0-11): the hero choice popup with the header
// "Title/CharaSelect/album_chara_select_header_text.png" and the buttons
// "Title/CharaSelect/album_chara_select_<hero>.png" for all four heroes. A hero button plays
// no sound; the popup goes and the running scene is replaced through a 0.3 s fade by that
// hero's album: AlbumScene (main) or EventAlbumScene (the event). Close: cancel sound, the
// popup goes, the screen under it stays.
//
// The opener adds it at z 1000 to the parent of the screen or popup that opens it and calls
// exec().
#include "Classes/Album/CharacterSelectModalLayer.h"
#include "Classes/foundation/StoryTables.h"

class AlbumCharacterSelectModalLayer : public CharacterSelectModalLayer {
public:
    static constexpr float FADE_DURATION = 0.3f;

    // Null when init fails (an event outside -1 to 11).
    static AlbumCharacterSelectModalLayer* create(_e_event_id event);
    bool init(_e_event_id event);

    // Builds and shows the window; its content appears when the 0.2 s scale-in ends.
    void exec();

    _e_event_id getEventId() const { return m_eventId; }

protected:
    CustomMenu* makeHeroButton(int hero) override;
    void chooseHero(int hero) override;

private:
    _e_event_id m_eventId = E_EVENT_ID_NONE;
};
