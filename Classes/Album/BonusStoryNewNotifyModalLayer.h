#pragma once
// The notice of new bonus stories, shown once per install through
// BonusStoryConfig::showBonusStoryNewNotifyIfNeed: a framed popup 564 x 640 with the title
// "Bonus/zorviforeign_text_addto_bonus.png", a button to the hero's album, a how-to button
// (white veil when pressed) and the close cross. The album and how-to buttons play the OK
// sound, take the popup away and replace the running scene through a 0.5 s fade by
// AlbumScene(hero) or the how-to screen; close plays the cancel sound and leaves the screen
// below as it was. It takes every touch at -128 while it is in the scene graph.
//
// The caller adds it to a node and calls exec(). Rendering thread.
#include "Classes/Album/FramedSelectModalLayer.h"
#include "engine/scene/Scene.h"

class BonusStoryNewNotifyModalLayer : public FramedSelectModalLayer {
public:
    static constexpr int WINDOW_HEIGHT = 640;

    // Null when init fails (a hero outside 0-3).
    static BonusStoryNewNotifyModalLayer* create(int chara);
    bool init(int chara);

    // Builds and shows the window; its content appears when the 0.2 s scale-in ends.
    void exec();

    void onBtnGotoAlbum(zorvi::Ref* sender);
    void onBtnHowtoText(zorvi::Ref* sender);

    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    int getCharaId() const { return m_chara; }

private:
    // OK sound; the popup stops taking keys and touches and goes; then the fade to `next`.
    void leaveFor(zorvi::Scene* next);

    int m_chara = 0;
};
