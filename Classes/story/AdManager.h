#pragma once
// The one object through which the game shows adverts. The networks are reached only through
// the Java bridge; which network shows each placement is drawn from the remote configuration
// at every call (AppConfigUtils), so with no configuration nothing is shown.
//
// A process-wide node: created and retained by the first getInstance(), never released and
// never placed in a scene. Rendering thread.
//
// Each placement call begins with a log line naming itself ("AdManager::showAdmobFooter()"),
// so that what the screens asked for can be read without a Java side.
//
// Reward-movie results come in through the Java bridge's result handlers, which the native
// entry points run on the rendering thread: the result pair (isMovieFinishedSuccess written
// first, isMovieFinished last) waits there for the per-frame update, and the wait counters
// rest a network after its movie. The per-frame update grants a heart piece for a movie
// watched to the end, lowers the busy flag in the first frame after the game came back to the
// foreground, and counts the waits down; it allocates nothing unless a result waits.
//
// The update runs although the node is in no scene: init() marks it running and schedules it.
// A director reset drops that schedule and the foreground observer; init() again restores them.
#include <atomic>
#include <vector>

#include "Classes/foundation/AppConfigUtils.h"
#include "engine/scene/Node.h"

// The candidate order of the reward movies: higher eCPM first (compare_to_down), or lower
// first (compare_to_up, unused).
bool compare_to_down(const ad_movie_ecpm_info& a, const ad_movie_ecpm_info& b);
bool compare_to_up(const ad_movie_ecpm_info& a, const ad_movie_ecpm_info& b);

class AdManager : public zorvi::Node {
public:
    static AdManager* getInstance();

    // The members from the store, the busy flag down, the waits rested; then the per-frame
    // update and the observer of "EVENT_WINDOW_FOREGROUND".
    bool init() override;
    // Foreground, granted reward, waits: in that order.
    void update(float dt) override;
    // Raises isOnWindowForeground: the next frame lowers the busy flag.
    void onWindowForeground(zorvi::Ref* sender);

    // Banners: show draws the network anew on every call; hide hides every configured one.
    void showAdmobHeader();
    void hideAdmobHeader();
    void showAdmobFooter();
    void hideAdmobFooter();

    // Prepares the Ad Generation header, footer and rectangle slots, the AdMob rectangle and
    // the AppLovin rectangle, each only when its weight is above 0.
    void initRectangle();

    // The rectangle advert inside popups, in the built-in rectangle slot.
    void showRectangle(bool show);
    // The same for a given Ad Generation slot (location identifier, advert kind).
    void showRectangle(bool show, const char* locationId, int kind);

    // The icon advert: accepted and ignored (no icon network is in use).
    void setVisibleAmoadIcon(bool visible, int x, int y);
    // The text advert and its popup: accepted and ignored (only the request count is kept).
    void showTextPopup(bool show);
    void setVisibleImobileTextPopup(bool visible);

    // Prepares the story-end interstitial of each network with weight; the argument is ignored.
    void initAdmobInterstatial(bool unused);
    // The story-end interstitial of the configured network (AdMob only when the Java side has
    // one ready). The first raises the busy flag when it shows one; the recommended-games
    // buttons use the second.
    void showAdmobInterstatial();
    void showAdWall();
    // Whether a story-end interstitial could be shown now (nothing calls it).
    bool isReadyAdmobInterstatial();

    // The start-up interstitial: its slot prepared (Ad Generation) or cached (Chartboost) when
    // the network has weight; shown only after the prologue ("install_state" not 0).
    void initADGInterstatial();
    void showADGInterstatial();

    // --- the title's reward movie (request code 0) ----------------------------------------------
    // Shows the best ready network's movie and raises the busy flag; nothing when none is ready,
    // movies are off, or the chosen one turns out not ready.
    void showMovieAd();
    // 0: a movie can be played now; 1: loading or a better network rests; -1: movies are off.
    int getMovieAdState();
    // The same for any request code (the AdColony debug mode, the movie mode, the candidates).
    static int movieAdState(_e_ad_req_code code);
    // The first ready candidate (Vungle only below its side-story limit); null when none is.
    static const ad_movie_ecpm_info* chooseMovie(const std::vector<ad_movie_ecpm_info>& movies);
    // Asks the chosen network again whether it is ready for `code`: ready, raises
    // *raiseBeforeShow (when given), shows its movie and answers true; else logs "Can't play
    // ...!!" and answers false.
    static bool playMovie(_e_ad_req_code code, const ad_movie_ecpm_info& chosen, bool* raiseBeforeShow = nullptr);
    // Today's count is below the configured limit.
    bool isEnableMovieView() const;
    // Takes a waiting result: a movie watched to the end adds a heart piece, opens the result
    // popup and counts.
    void procMovieFinished();

    // --- reward-movie results and waits ---------------------------------------------------------
    // A title reward-movie result waits for the next frame, and whether it was watched to the
    // end.
    static std::atomic<bool> isMovieFinished;
    static std::atomic<bool> isMovieFinishedSuccess;
    // Seconds left, per request code and network, before that network counts as rested again.
    static float m_movie_wait_counter[2][7];
    // Seconds left after the last reward-movie result (title or side story).
    static float m_get_movie_wait_counter;

    // A title reward-movie result. Ignored while a successful one still waits; restarts the
    // post-movie wait whether the movie was shown or not.
    static void onReceiveMovieFinished(bool shown);
    // The hand-over of a reward-movie result into a pair of result flags, shared with the
    // side-story controller: false (nothing stored) while a successful result still waits;
    // otherwise `success` is stored, then `finished` raised (release), and true.
    static bool publishMovieResult(std::atomic<bool>& finished, std::atomic<bool>& success, bool shown);
    // Rests `network` for `code`: its wait counter is set (not added to) to the configured
    // get_wait_time_piece (code 0) or get_wait_time_side (code 1) of the network.
    static void onReceiveCloseEndCard(_e_ad_req_code code, _e_ad_movie_type_ network);
    static bool isWaitMovie(_e_ad_req_code code, _e_ad_movie_type_ network);
    static bool isGetWaitMovie();
    // Restarts the post-movie wait from the configured get_wait_time.
    static void setGetWaitMovieTime();
    // Every network rested, and the post-movie wait restarted.
    static void resetAllMovieWaitTime();
    // Every running counter goes down by dt and stops at 0.
    static void updateMovieWaitTime(float dt);

    // "movie_play_count", cached: title reward movies watched to the end today.
    int getNowMoviePlayCount() const { return m_moviePlayCount; }
    // Reads the store into the cache.
    int getMoviePlayCount();
    void setMoviePlayCount(int count);
    // A new day: 0 in the cache and the store.
    void resetMoviePlayCount();
    // The store's count + 1, in the store and the cache.
    void updateMoviePlayCount();

    // The Ad Generation plug-in's message: only logged.
    void receiveAdMessage(const char* message, const char* id);

    // "is_ad_movie_show", cached: true at the end of a story, false on a new day.
    void setAdMovieShow(bool shown);
    void loadAdMovieShow();
    bool isAdMovieShow() const { return m_isAdMovieShow; }

    // The busy flag: an outside screen (interstitial, reward movie, store purchase) was opened
    // and the application has not come back to the foreground since.
    bool isExternalScreenOpen = false;
    // The game came back to the foreground since the last frame.
    bool isOnWindowForeground = false;
    // Never raised; only printed.
    bool isReadyImobileTextPopup = false;

private:
    AdManager() = default;

    // Shows the story-end interstitial that the configuration draws; true when a show wrapper
    // was called.
    bool showStoryEndInterstitial();

    bool m_isAdMovieShow = false;
    int m_moviePlayCount = 0;
    int m_textPopupRequests = 0;
};
