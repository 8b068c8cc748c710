#pragma once
// What the main-story and event-story scenes share beyond the script protocol: the prologue
// (its skip button and popup, its episodes played one after another in one layer), the end of
// a hero's episode (read status, progress, play count, popup or title screen, or the album
// after a replay) and the side-story notice's buttons. The two scenes supply their keys,
// tables and screens through the hooks below.
//
// End of a hero's episode, in this order: the advert facade learns that a story ended; after
// an album replay "album_story_flag" is emptied, the album-replay end is counted,
// "album_old_tab" = 0 and the album's episode list fades in (0.5 s), and nothing is recorded.
// In normal play: the read status and progress are written (recordEpisodeRead), the day's
// story play count goes up by one, and the route-end popup (when the episode completed a
// route or event), else the still popup (when it opened stills), else the side-story notice
// is shown; the story end is counted; with no popup the title screen fades in (0.5 s).
//
// Prologue (chara_id 4): when an episode ends before the last, the next one plays in the same
// layer and engine from "label1" of scene 1; after the last one, or OK in the skip popup,
// a replay goes back to the album and normal play ends the prologue (onClickOk) with the
// prologue-end popup. While that popup is shown the layer takes no touches, the skip button is
// off, and a second one is never added (the skip's OK and the last episode's end both ask).
//
// After a failed scene file (see StoryScriptLayer) the skip button is off too, and the failure
// popup's OK leaves as the side-story notice's close does, recording nothing: to the title
// screen (the event's, for an event story); an album replay goes back to the album screen its
// end would go to, as the replay's end does, without counting a story end.
#include "Classes/SideStory/SideStoryArasuziPopupListener.h"
#include "Classes/SideStory/SideStoryTables.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/story/PrologueSkipPopupListener.h"
#include "Classes/story/StoryScriptLayer.h"

class RecordedStoryLayer : public StoryScriptLayer,
                           public PrologueSkipPopupListener,
                           public SideStoryArasuziPopupListener {
public:
    static constexpr int SKIP_BUTTON_Z = 5000;
    static constexpr int END_POPUP_Z = 100;
    static constexpr const char* SKIP_BUTTON_PICTURE = "Common/zorviforeign_btn_skip.png";

    // The prologue skip button: asks whether to skip the rest of the prologue.
    void onGotoFinishBtn(zorvi::Ref* sender);
    // Skip popup: Cancel sets the content scale factor to 480 / window width; play goes on.
    void onClickCancel() override;
    // Side-story notice: go to the side story (its album for a single-hero side story, else
    // the hero choice), or close (back to the main story's title screen).
    void onClickBtnBack() override;
    void onClickBtnClose() override;

    // After a prologue replay: back to the album screen it came from.
    void gotoAlbumForPrologue();

    int getScenarioSubNum() const { return m_scenarioSubNum; }
    bool isAlbum() const { return m_isAlbum; }
    int getAlbumChara() const { return m_albumChara; }
    _e_side_story_id getSideStoryId() const { return m_sideStoryId; }

protected:
    const char* scriptStateKey() const override;
    void onScriptsReady() override;
    void onEpisodeEnd() override;
    void onScriptFailed() override;
    void leaveAfterFailure() override;

    // Episodes of the prologue this scene plays.
    virtual int prologueEpisodeNum() const = 0;
    // The event the popups and the title screen are for; -1 for the main story.
    virtual int endEventId() const { return -1; }
    // Before the end of a hero's episode is handled.
    virtual void prepareEpisodeEnd() {}
    // Writes the read status and the progress; true when a route or event was completed.
    virtual bool recordEpisodeRead() = 0;
    // The comma list of the stills the episode opens.
    virtual std::string openedStills() const = 0;
    // The album's episode list after a replay.
    virtual zorvi::Scene* albumStoryListScene() const = 0;
    // The album screen after a prologue replay.
    virtual zorvi::Scene* prologueAlbumScene() const = 0;

    // Adds the prologue-end popup (mode, this scene's event) to the running scene at z, once:
    // later calls are logged and ignored. The story's touches and the skip button go off.
    void showPrologueEndPopup(int mode, int z);
    bool isPrologueEndShown() const { return m_prologueEndShown; }

    // The set-up values the main and event scenes share.
    void setEpisode(int scenario_sub_num, int story_num, int scene_num, int love_point,
                    bool is_album, int album_chara) {
        m_scenarioSubNum = scenario_sub_num;
        m_storyNum = story_num;
        m_sceneNum = scene_num;
        m_lovePoint = love_point;
        m_isAlbum = is_album;
        m_albumChara = album_chara;
    }

    int m_scenarioSubNum = 1;  // the route, or the event's sub number
    bool m_isAlbum = false;
    int m_albumChara = 0;
    _e_side_story_id m_sideStoryId = static_cast<_e_side_story_id>(-1);
    // The skip button's holder (its menu is a child of this layer), or null.
    zorvi::RefPtr<CustomMenu> m_skipButton;
    bool m_prologueEndShown = false;

private:
    void endHeroEpisode();
    // The story's own touches and the skip button go off.
    void stopStoryInput();
    // The stores shared by every way back to an album, then the fade to `scene`.
    void leaveForAlbum(zorvi::Scene* scene);
};
