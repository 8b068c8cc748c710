#pragma once
// What the album's full screens share (the main and event album screens and their episode
// tiles): the back button, the back key and the notification "EVENT_KEY_BACK" only raise the
// back flag; the per-frame update, started when the enter transition has finished, acts on it
// once: it stops itself and fades over 0.5 s to backScene(). Key, button and notification in
// one frame therefore make one fade.
//
// Entering plays the top music in the main story and the event music otherwise (a screen may
// name its own), takes the
// back key and shows the header and footer banners. The entry advert: the story-end
// interstitial when it is due (it resets its counters), else a text-advert request that
// leaving withdraws.
//
// The screen claims every touch its buttons and lists do not take (one at a time, default
// priority). A subclass calls initScreen(name, chara) from its own init; `name` starts its log
// lines. Rendering thread.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace zorvi {
class Sprite;
}

class AlbumScreenLayer : public zorvi::Layer {
public:
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr int TILE_LIST_TAG = 20002;
    // The entry advert a screen asks for: the interstitial when due, else the text advert; or
    // the text advert always.
    enum class EntryAdvert { InterstitialFirst, TextOnly };

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(zorvi::Touch*) override { return true; }
    // Logs "Backキーを押しました", then as onBtnBack.
    void keyBackClicked() override;

    void onBtnBack(zorvi::Ref* sender);
    bool isBackPressed() const { return m_backPressed; }
    bool hasTextAdvert() const { return m_textAdvert; }
    int getCharaId() const { return m_chara; }

protected:
    bool initScreen(const char* name, int chara);
    // The scene the back flag leads to.
    virtual zorvi::Scene* backScene() = 0;
    // Runs just after the fade back has been asked for.
    virtual void onLeaveBack() {}
    // The music entering plays: the top music in the main story, the event music otherwise.
    virtual int enterBgm() const;

    // The hero's colour over the whole window at z 0.
    void addBackground();
    // The black bars of 100 design units: the bottom one at z 1, the top one at z `topZ`.
    void addBlackBars(int topZ);
    // A button with the press veil (134, 144, 253, 77) and no sound, centred at (x, y) window
    // points, at z `z`.
    void addButton(const char* image, void (AlbumScreenLayer::*handler)(zorvi::Ref*), float x, float y, int z);
    template <class T>
    void addButton(const char* image, void (T::*handler)(zorvi::Ref*), float x, float y, int z) {
        addButton(image, static_cast<void (AlbumScreenLayer::*)(zorvi::Ref*)>(handler), x, y, z);
    }
    // The interstitial when due, else the text-advert request.
    void applyEntryAdvert();
    // The text-advert request that leaving withdraws (the screens that always ask for one).
    void requestTextAdvert();

    // The rest of an episode-tile screen after its background: `list` at (0, 194), z 2, tag
    // 20002; `header` (anchor (0, 0)) at (0, H - 220), z 1; the hero's frame
    // "Album/Story/Detail/album_story_frame_<hero>.png" at (0, H - 260), z 1; the back button at
    // (W/2, 147); the black bars; the entry advert. Null parts are skipped.
    void addTileScreen(zorvi::Node* list, zorvi::Node* header, EntryAdvert advert = EntryAdvert::InterstitialFirst);
    // The hero's header base "Album/Story/Detail/album_story_header_base_<hero>.jpg" with the
    // title "Album/Story/Detail/album_story_header_<chapter>_<route>.png" on it; null when the
    // base is missing.
    zorvi::Sprite* createChapterHeader(int chapter, int route) const;

    float m_scale = 1.0f;  // k
    zorvi::Size m_winSize;
    int m_chara = 0;

private:
    const char* m_name = "AlbumScreenLayer";
    bool m_backPressed = false;
    bool m_textAdvert = false;
};
