#pragma once
// The shape of the still viewers (main, event and side-story albums): one opened still full
// screen over the hero's colour, a back button at (W/2, 147), the game button (advert wall)
// at (W/4, 251), the save button at (3W/4, 251) and black bars of 100 at the bottom and top.
// The still is scaled uniformly to 520 design units high and centred on (W/2, 586); a still
// picture that is missing shows nothing.
//
// Saving copies the still's high-definition picture into the gallery folder (StillSaver).
// The result waits in the viewer class's own slot, a later press replacing an earlier one,
// and the next frame shows it as an OK message (z 11, no observer): "スチルを保存しました"
// or "スチルを保存できませんでした". The back button and the back key set a back flag; the
// next frame stores 1 under "album_old_tab" (the album opens on its still tab) and replaces
// the running scene by the viewer's album through a 0.5 s fade.
//
// Building registers a text-advert request, leaving withdraws it; entering shows the header
// and footer banners. The layer claims every touch its buttons do not take. The per-frame
// update runs from the end of the enter transition until leaving.
#include <string>

#include "Classes/Album/StillSaver.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class StillDetailLayer : public zorvi::Layer {
public:
    static constexpr int TAG = 10007;

    ~StillDetailLayer() override;

    void update(float dt) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onTouchBegan(zorvi::Touch* touch) override;
    void keyBackClicked() override;

    void onBtnBack(zorvi::Ref* sender);
    void onBtnGame(zorvi::Ref* sender);
    void onBtnSave(zorvi::Ref* sender);
    // Shows the message of `result` on this screen.
    void showSavePopup(StillSaver::Result result);

    int getCharaId() const { return m_charaId; }
    int getStillNo() const { return m_stillNo; }
    void setStillNo(int still) { m_stillNo = still; }

protected:
    // The shared part of the viewers' init; false for a hero outside 0-3.
    bool initViewer(int chara);

    // The class name that begins the viewer's log lines.
    virtual const char* logName() const = 0;
    // The still shown, the picture copied and the saved file's name.
    virtual std::string stillPicture() const = 0;
    virtual std::string savedSource() const = 0;
    virtual std::string savedFileName() const = 0;
    // The album the back way returns to.
    virtual zorvi::Scene* albumScene() const = 0;
    // The viewer class's slot for the result waiting to be shown.
    virtual StillSaver::Result& pendingResult() const = 0;

    int m_charaId = 0;
    int m_stillNo = 1;
    bool m_isBack = false;
    float m_scale = 1.0f;
    zorvi::Size m_winSize;

private:
    bool m_textAdvert = false;
};
