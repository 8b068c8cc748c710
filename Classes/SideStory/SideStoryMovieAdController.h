#pragma once
// The side-story reward movies (request code 1): the result the Java side reports, today's
// counts, and the flag that lets the title screen show its side-story movie balloon.
//
// A process-wide node: created and retained by the first getInstance(), never placed in a
// scene; it marks itself running so that its per-frame poll of the result runs anyway.
//
// Threads: onReceiveMovieFinished comes from the Java bridge's result handlers (the entry
// points run them on the rendering thread) and touches only the two result flags; the success
// flag is written before the finished flag (release) and the poll reads the finished flag
// (acquire) before the success flag. Everything else is rendering thread.
//
// Every chapter is open, so a movie is never offered and a result never finds a pending play
// of this controller: the poll only takes the result and restarts the post-movie wait.
#include <atomic>
#include <memory>

#include "Classes/SideStory/SideStoryTables.h"
#include "engine/scene/Node.h"

class SideStoryMovieAdController : public zorvi::Node {
public:
    static SideStoryMovieAdController* getInstance();
    static SideStoryMovieAdController* create();
    bool init() override;

    // Runs procMovieFinished.
    void update(float dt) override;

    // A side-story movie result; dropped while an earlier success still waits.
    static void onReceiveMovieFinished(bool shown);
    // Takes a waiting result: restarts the post-movie wait and settles the pending play.
    void procMovieFinished();

    // "side_story_vungle_movie_play_count": Vungle movies shown today, either request code.
    static int getVungleMoviePlayCount();
    static void setVungleMoviePlayCount(int count);

    // "side_story_movie_play_count", cached: side-story movies watched to the end today.
    int getNowMoviePlayCount() const { return m_moviePlayCount; }
    void resetMoviePlayCount();

    // The title screen's side-story movie balloon ("is_side_ad_movie_fukidashi_show", default
    // true). A true value becomes false (logged) while every side story of every hero is fully
    // open; the value is always stored.
    void setSideAdMovieFukidashiShow(bool show);
    bool isSideAdMovieFukidashiShow() const { return m_isFukidashiShow; }
    // Reads the flag; a true one goes through the same all-open test (stored only if changed).
    void loadSideAdMovieFukidashiShow();

    static std::atomic<bool> isMovieFinished;
    static std::atomic<bool> isMovieFinishedSuccess;

    ~SideStoryMovieAdController() override;

private:
    // The chapter of the movie now playing.
    struct PlayData {
        int charaId;
        int sideStoryId;
        int chapter;
    };

    SideStoryMovieAdController() = default;

    static SideStoryMovieAdController* m_instance;

    bool m_isFukidashiShow = true;
    int m_moviePlayCount = 0;
    std::unique_ptr<PlayData> m_pendingPlay;
};
