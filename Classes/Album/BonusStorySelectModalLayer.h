#pragma once
// The choice at a bonus point between the normal episode and its bonus story: a framed
// selector popup 564 x 716 laid over the title (story mode) or the album's episode tiles
// (album mode). Both choices start the story scene at once through a 0.5 s fade and neither
// spends the daily story count: an unopened normal episode ("story_<hero>_<chapter>_1_<episode>"
// 0) only counts as opened (1) from then on (in album mode the bonus choice writes nothing).
// The how-to button leads to the how-to screen; close (cancel sound) leaves the screen below
// as it was.
//
// At a position without a bonus story (no screen opens one there) the normal button pays as
// the title's story start does: an unopened episode costs one daily story count; with none
// left the story does not start and the heart refill choice (owned hearts) or the shop's
// warning opens instead.
//
// The title "Bonus/zorviforeign_text_bonusstory_1.png" shows for 1.0 s, then picture 2 for
// 0.5 s, over and over. When the exit transition starts the popup stops taking the back key
// and touches.
//
// The caller adds it at z 1000 and calls exec(). Rendering thread.
#include <string>

#include "Classes/Album/BonusStoryConfig.h"
#include "Classes/Album/FramedSelectModalLayer.h"

class BonusStorySelectModalLayer : public FramedSelectModalLayer {
public:
    static constexpr int WINDOW_HEIGHT = 716;
    static constexpr int STATE_TAG = 1000;
    static constexpr int BONUS_BUTTON_TAG = 1001;

    // Null when init fails.
    static BonusStorySelectModalLayer* create(_e_bonus_select_mode mode, int chara, int chapter, int episode);
    bool init(_e_bonus_select_mode mode, int chara, int chapter, int episode);

    // Builds and shows the window; its content appears when the 0.2 s scale-in ends.
    void exec();
    // The picture set the popup shows.
    int getImageId() const { return 3; }

    void onBtnBonusStorySelect(zorvi::Ref* sender);
    void onBtnNormalStorySelect(zorvi::Ref* sender);
    void onBtnHowtoText(zorvi::Ref* sender);
    // The shop's way in when no story count is left: the no-need notice, the shop itself for
    // a shortfall above 100 hearts, or the shop's warning.
    void onBtnShop(zorvi::Ref* sender);

    void onExitTransitionDidStart() override;

private:
    // "story_<hero>_<chapter>_1_<episode>".
    std::string statusKey() const;
    // "story_<hero>_<chapter>_1_<episode>" 0 becomes 1.
    void markNormalEpisodeOpened() const;
    // Outside a bonus point: an unopened episode costs one daily story count; false, with the
    // refill choice or the shop opened, when none is left.
    bool payEpisode();

    _e_bonus_select_mode m_mode = E_BONUS_SELECT_MODE_STORY;
    int m_chara = 0;
    int m_chapter = 1;
    int m_episode = 1;
};
