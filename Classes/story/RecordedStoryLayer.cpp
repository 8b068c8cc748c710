/*
 * Carries a story from its loaded scripts to the screen that follows it. onEpisodeEnd is the
 * junction: a prologue moves on to its next episode or finishes, while a hero's episode goes to
 * endHeroEpisode, which records it and picks a popup or the title screen. Album replays branch off
 * before anything is recorded and leave through leaveForAlbum. stopStoryInput and
 * m_prologueEndShown keep the player from acting on a story that has already ended or failed.
 */
#include "Classes/story/RecordedStoryLayer.h"

#include "Classes/SideStory/SideStoryAlbumCharacterSelectModalLayer.h"
#include "Classes/SideStory/SideStoryAlbumScene.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AdInterstitalViewController.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/AddStillModalLayer.h"
#include "Classes/story/PrologueEndPopup.h"
#include "Classes/story/PrologueSkipPopup.h"
#include "Classes/story/ScenarioEndModalLayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {
constexpr float kFadeTime = 0.5f;
constexpr float kSideStoryFadeTime = 0.3f;
}  // namespace

// Separate keys keep a replay's script state apart from that of normal play.
const char* RecordedStoryLayer::scriptStateKey() const {
    return m_isAlbum ? "album_story_flag" : "story_flag";
}

void RecordedStoryLayer::onScriptsReady() {
    // A hero's episode gets no skip button, so m_skipButton stays null there and its users must
    // check it.
    if (m_charaId != E_CHARA_PROLOGUE) return;
    CustomMenu* skip = CustomMenu::create(SKIP_BUTTON_PICTURE, this,
                                          menuSelector(this, &RecordedStoryLayer::onGotoFinishBtn),
                                          Color4B(134, 144, 253, 77));
    if (!skip) {
        log("RecordedStoryLayer::onScriptsReady() no skip button (%s)", SKIP_BUTTON_PICTURE);
        return;
    }
    const Size button = skip->getImageRect().size;
    // Sits 5 scaled units from the right edge and 105 from the top: in a 640 x 960 window at scale
    // 1, a 100 x 40 button is centred at (585, 835).
    skip->setPosition(m_winSize.width - button.width / 2 - 5 * m_storyScale,
                      m_winSize.height - button.height / 2 - 105 * m_storyScale);
    addChild(skip->getMenu(), SKIP_BUTTON_Z);
    // Only the menu is a child of the layer, so this reference is what keeps the CustomMenu itself
    // for stopStoryInput.
    m_skipButton = skip;
}

void RecordedStoryLayer::onGotoFinishBtn(Ref*) {
    if (m_prologueEndShown || hasScriptFailed()) return;  // the button is off then
    if (PrologueSkipPopup* popup = PrologueSkipPopup::create(this, m_isAlbum)) popup->show();
}

// Nothing in this class turns the input on again, so it is meant for a story that is about to be
// left.
void RecordedStoryLayer::stopStoryInput() {
    setTouchEnabled(false);
    if (m_skipButton) m_skipButton->setEnabled(false);
}

void RecordedStoryLayer::showPrologueEndPopup(int mode, int z) {
    if (m_prologueEndShown) {
        log("RecordedStoryLayer::showPrologueEndPopup() the prologue-end popup is already shown");
        return;
    }
    Scene* running = Director::getInstance()->getRunningScene();
    PrologueEndPopup* popup = PrologueEndPopup::create(mode, endEventId());
    if (!running || !popup) {
        log("RecordedStoryLayer::showPrologueEndPopup() no prologue-end popup to show");
        return;
    }
    // Set only once both the scene and the popup exist; after a failure above, the story keeps its
    // input and a later call can try again.
    m_prologueEndShown = true;
    stopStoryInput();
    running->addChild(popup, z);
}

void RecordedStoryLayer::onScriptFailed() { stopStoryInput(); }

void RecordedStoryLayer::leaveAfterFailure() {
    if (m_isAlbum) {
        // A replay returns to the list it was started from, chosen by whether it was the prologue
        // or a hero's episode.
        leaveForAlbum(m_charaId == E_CHARA_PROLOGUE ? prologueAlbumScene() : albumStoryListScene());
        return;
    }
    fadeTo(TitleScene::scene(endEventId()), kFadeTime);
}

void RecordedStoryLayer::onClickCancel() {
    // 480, not the 640 of the other screens: what the prologue has always done here.
    Director::getInstance()->setContentScaleFactor(480.0f / m_winSize.width);
}

void RecordedStoryLayer::onClickBtnBack() {
    // The side-story queries take only real side stories.
    if (m_sideStoryId < 0 || m_sideStoryId >= SIDE_STORY_NUM) {
        log("RecordedStoryLayer::onClickBtnBack() no side story was offered");
        return;
    }
    if (isEnableSideStorySingleChara(m_sideStoryId)) {
        fadeTo(SideStoryAlbumScene::scene(m_sideStoryId,
                                          getEnableSideStorySingleCharaId(m_sideStoryId),
                                          E_SIDE_STORY_COMEFROM_SIDE_SELECT),
               kSideStoryFadeTime);
        return;
    }
    auto* choice = SideStoryAlbumCharacterSelectModalLayer::create(m_sideStoryId);
    Node* parent = getParent();
    if (!choice || !parent) return;
    // Added beside this layer rather than inside it, and before exec, so the choice is in the
    // scene graph when it starts.
    parent->addChild(choice, 1000);
    choice->exec();
}

void RecordedStoryLayer::onClickBtnClose() { fadeTo(TitleScene::scene(-1), kFadeTime); }

void RecordedStoryLayer::gotoAlbumForPrologue() {
    markStoryEndForAdverts();
    leaveForAlbum(prologueAlbumScene());
}

void RecordedStoryLayer::leaveForAlbum(Scene* scene) {
    SettingsStore* settings = SettingsStore::getInstance();
    // This is the key scriptStateKey gives for a replay, so the replay's state is emptied before
    // the album appears.
    settings->setStringForKey("album_story_flag", "");
    settings->setIntegerForKey("album_old_tab", 0);
    fadeTo(scene, kFadeTime);
}

void RecordedStoryLayer::onEpisodeEnd() {
    if (m_charaId != E_CHARA_PROLOGUE) {
        endHeroEpisode();
        return;
    }
    // A story number past the count (a bad caller) ends the prologue rather than trying
    // episodes that do not exist.
    if (m_storyNum < prologueEpisodeNum()) {
        ++m_storyNum;
        startScript(FIRST_LABEL, 1);
    } else if (m_isAlbum) {
        gotoAlbumForPrologue();
    } else {
        onClickOk();
    }
}

void RecordedStoryLayer::endHeroEpisode() {
    markStoryEndForAdverts();
    prepareEpisodeEnd();
    if (m_isAlbum) {
        AdInterstitalViewController::getInstance()->updateAlbumStoryEndCounter();
        leaveForAlbum(albumStoryListScene());
        return;
    }

    // Normal play only, since a replay has returned above; the result decides which popup is tried
    // first.
    const bool completed = recordEpisodeRead();
    setStoryPlayCountToday(getStoryPlayCountToday() + 1);
    const std::string stills = openedStills();

    Layer* popup = nullptr;
    // A completed route or event takes precedence: when the episode also opened stills, only the
    // route-end popup is made.
    if (completed) {
        popup = ScenarioEndModalLayer::create(m_charaId, endEventId());
    } else if (!stills.empty()) {
        popup = AddStillModalLayer::create(m_charaId, endEventId());
    }
    // Stays false when no popup or notice appears, and the last line then goes to the title screen
    // so the player is not stranded.
    bool shown = false;
    if (popup) {
        addChild(popup, END_POPUP_Z);
        shown = true;
    } else if (completed || !stills.empty()) {
        // Without its popup the player would be left on the finished story.
        log("RecordedStoryLayer::endHeroEpisode() the end popup cannot be made; back to the title");
    } else {
        // Reached only when nothing was completed and no stills were opened. This layer is the
        // notice's listener, so its buttons come back to onClickBtnBack and onClickBtnClose.
        shown = showSideStoryDescPopupIfNeed(this, m_sideStoryId);
    }
    // Counted whether or not a popup is shown, and before the fade starts.
    AdInterstitalViewController::getInstance()->updateMainStoryEndCounter();
    if (!shown) fadeTo(TitleScene::scene(endEventId()), kFadeTime);
}
