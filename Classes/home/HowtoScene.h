#pragma once
// The how-to screen: the instructions in a scrolling view (HowtoTextTableView) with the
// re-download link under them, and the back button "Common/btn_to_top.png". The back button,
// the back key and the Java side's "EVENT_KEY_BACK" notice return to the title of the current
// mode, once however many of them come in one frame.
//
// Right after the prologue of the first run (afterPrologue true) the back button starts
// flashing once the player has scrolled to the bottom of the instructions, and keeps
// flashing from then on; opened from the menu or the bonus stories it never flashes.
#include "Classes/home/BackToTitleLayer.h"
#include "Classes/home/HowtoTextTableViewScrollCB.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class HowtoTextTableView;

class HowtoScene : public BackToTitleLayer, public HowtoTextTableViewScrollCB {
public:
    static constexpr int TAG = 10003;
    static constexpr int VIEW_TAG = 20;

    // A new scene holding the how-to layer. Logs "HowtoScene::scene(%d)".
    static zorvi::Scene* scene(bool afterPrologue);
    static HowtoScene* create(bool afterPrologue);
    bool init(bool afterPrologue);

    bool isAfterPrologue() const { return m_afterPrologue; }
    // The back button's flashing copy; null unless afterPrologue.
    zorvi::Sprite* getFlashingOverlay() const { return m_flashing; }
    HowtoTextTableView* getTextView() const;

    void onBottomHowtoTextTableViewScroll(zorvi::ScrollView* view) override;
    void onTopHowtoTextTableViewScroll(zorvi::ScrollView* view) override;

private:
    zorvi::Sprite* m_flashing = nullptr;  // a child
    bool m_afterPrologue = false;
};
