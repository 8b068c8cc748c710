#pragma once
// The side-story reward movies (request code 1): whether a movie can be offered, the offer of
// one chapter, the choice of the network by eCPM, the result the Java side reports, the ticket
// piece it earns, today's counts, and the flag that lets the title screen show its side-story
// movie balloon.
//
// A process-wide node: created and retained by the first getInstance(), never placed in a
// scene; it marks itself running so that its per-frame poll of the result runs anyway.
//
// Threads: onReceiveMovieFinished comes from the Java bridge's result handlers (the entry
// points run them on the rendering thread) and touches only the two result flags; the success
// flag is written before the finished flag (release) and the poll reads the finished flag
// (acquire) before the success flag. Everything else is rendering thread.
#include <atomic>
#include <memory>

#include "Classes/SideStory/SideStoryMovieAdConfirmPopupListener.h"
#include "Classes/SideStory/SideStoryTables.h"
#include "engine/scene/Node.h"

// The chapter of a movie now playing.
struct SideStoryMovieAdPlayData {
    int charaId;
    int sideStoryId;
    int chapter;
};

class SideStoryMovieAdController : public zorvi::Node, public SideStoryMovieAdConfirmPopupListener {
public:
    static SideStoryMovieAdController* getInstance();
    static SideStoryMovieAdController* create();
    bool init() override;

    // Runs procMovieFinished.
    void update(float dt) override;

    // 0 a movie can be played now; 1 not now (loading, or a better network rests); -1 reward
    // movies are off.
    int getMovieAdState();
    // Today's count is below "side_max_play_movie_count" (absent: never).
    bool isEnableMovieView() const;

    // The offer of one movie for the chapter, when the state is 0.
    void showMovieAdConfirmPopup(int chara, _e_side_story_id side, int chapter);
    // Play pressed on the offer: showMovieAd.
    void onMoviePlay(int chara, _e_side_story_id side, int chapter) override;
    // Drops an earlier pending play, chooses the network and asks the Java side to play; the
    // chapter is pending until the result's poll.
    void showMovieAd(int chara, _e_side_story_id side, int chapter);
    // A new play record, owned by the caller.
    static SideStoryMovieAdPlayData* createSideStoryMovieAdControllerAdPlayData(int chara, _e_side_story_id side,
                                                                                int chapter);
    // The chapter of the movie now playing, or null.
    const SideStoryMovieAdPlayData* getPendingPlay() const { return m_pendingPlay.get(); }

    // A side-story movie result; dropped while an earlier success still waits.
    static void onReceiveMovieFinished(bool shown);
    // Takes a waiting result: restarts the post-movie wait; a movie of the pending play
    // watched to the end earns its piece, opens the result popup and counts.
    void procMovieFinished();

    // "side_story_vungle_movie_play_count": Vungle movies shown today, either request code.
    static int getVungleMoviePlayCount();
    static void setVungleMoviePlayCount(int count);

    // "side_story_movie_play_count", cached: side-story movies watched to the end today.
    int getNowMoviePlayCount() const { return m_moviePlayCount; }
    // Reads the store into the cache.
    int getMoviePlayCount();
    void setMoviePlayCount(int count);
    // The store's count + 1, in the store and the cache.
    void updateMoviePlayCount();
    void resetMoviePlayCount();

    // The title screen's side-story movie balloon ("is_side_ad_movie_fukidashi_show", default
    // true). A true value becomes false (logged) while every side story of every hero is fully
    // unlocked; the value is always stored.
    void setSideAdMovieFukidashiShow(bool show);
    bool isSideAdMovieFukidashiShow() const { return m_isFukidashiShow; }
    // Reads the flag; a true one goes through the same all-unlocked test (stored only if changed).
    void loadSideAdMovieFukidashiShow();

    static std::atomic<bool> isMovieFinished;
    static std::atomic<bool> isMovieFinishedSuccess;

    ~SideStoryMovieAdController() override;

private:
    SideStoryMovieAdController() = default;

    static SideStoryMovieAdController* m_instance;

    bool m_isFukidashiShow = true;
    int m_moviePlayCount = 0;
    std::unique_ptr<SideStoryMovieAdPlayData> m_pendingPlay;
};
