#pragma once
// The title screen: the hub every story, album and menu screen returns to. It shows the
// chosen hero over the mode's background, the story-start button, the daily story count and
// owned hearts, the reward-movie button and the buttons of the menu, album, shop, character
// choice, side stories and the maker's game list.
//
// Two modes: the main story (event id -1) and an event story (its id). Pictures under
// "Title/%s/" take the mode folder "Normal" or "Event".
//
// Lifecycle: everything is read from the settings store when the title is built; every way
// back builds a new one. The per-frame update runs from the end of the enter transition to
// the start of the exit transition; every 0.5 s it refreshes the hearts view, the movie
// button and the side-story movie balloon. Menus those refreshes build take touches at
// REFRESH_TOUCH_PRIORITY, behind the framed popups (-128) that may be open over the title.
//
// The refill message of the day joins the scene under TAG as well: find the title with
// getTitle(scene), never by a cast of the scene's child with that tag.
//
// Rendering thread only.
#include <string>

#include "Classes/foundation/PopupObserver.h"
#include "Classes/home/CharaSelectPopupListener.h"
#include "Classes/home/EventDetailPopupListener.h"
#include "Classes/story/MovieAdConfirmPopupListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class CustomMenu;

class TitleScene : public zorvi::Layer,
                   public EventDetailPopupListener,
                   public CharaSelectPopupListener,
                   public MovieAdConfirmPopupListener,
                   public PopupObserver {
public:
    static constexpr int TAG = 10000;
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr float REFRESH_INTERVAL = 0.5f;
    static constexpr float FACE_INTERVAL = 5.0f;
    static constexpr int REFRESH_TOUCH_PRIORITY = -127;

    // Children of the layer.
    static constexpr int MENU_BAR_TAG = 201;
    static constexpr int MOVIE_BTN_TAG = 203;
    static constexpr int SIDE_FUKIDASHI_TAG = 204;
    static constexpr int RECOMMEND_TAG = 205;
    static constexpr int HEART_VIEW_TAG = 301;
    // Inside them.
    static constexpr int BADGE_TAG = 200;
    static constexpr int MOVIE_HINT_TAG = 207;
    static constexpr int CHARA_HINT_TAG = 208;
    static constexpr int HEART_COUNT_TAG = 302;
    static constexpr int HEART_OWNED_TAG = 304;
    static constexpr int RECOVERY_BTN_TAG = 305;
    static constexpr int RECOVERY_HINT_TAG = 306;
    static constexpr int SHOP_BTN_TAG = 307;
    static constexpr int SHOP_HINT_TAG = 308;
    static constexpr int RECOVERY_FUKIDASHI_TAG = 309;
    static constexpr int ICON_HINT_TAG = 310;
    static constexpr int HEART_ICON_TAG = 311;
    static constexpr int TIME_FUKIDASHI_TAG = 312;
    static constexpr int MESSAGE_Z = 11;

    // The heart-shop button flashes; the shop clears it once it lists its products.
    static bool isShopBtnFlash;
    // When set, the title rebuilds itself in main mode on its next frame.
    static bool is_reload_page;

    // A new scene holding the title layer under TAG. event_id -1: the main story's title; an
    // event id: that event's title (main instead while a new event exists). Logs
    // "TitleScene::scene(%d)". A title that cannot be built leaves the scene empty.
    static zorvi::Scene* scene(int event_id);
    static TitleScene* create(int event_id);
    // The title layer among the scene's children, or null.
    static TitleScene* getTitle(zorvi::Node* scene);

    bool init(int event_id);
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void update(float dt) override;
    void keyBackClicked() override;

    // Listener and observer callbacks.
    void onBtnClickToEvent() override;
    void onBtnCloseEvent() override;
    void onCharaSelect(int chara) override;
    void onMoviePlay() override;
    void onClickButton(PopupModalLayer* popup, _e_onclick_event_ event) override;

    // Rebuilds the new-side-story badge on the menu bar.
    void createBadge();

    // Buttons.
    void onBtnRecommendGame(zorvi::Ref* sender);
    void onBtnAlbum(zorvi::Ref* sender);
    void onBtnSideAdMovieFukidasi(zorvi::Ref* sender);
    void onBtnMenu(zorvi::Ref* sender);
    void onBtnChangeCharacter(zorvi::Ref* sender);
    // Switches between the main story and the current event (the event detail's button).
    void onBtnChangeMode(zorvi::Ref* sender);
    // Starts the current event's prologue; false when it has none.
    bool onPlayPrologueEvent();

    // Story start.
    CustomMenu* createGameStartBtn();
    void onBtnGameStart(zorvi::Ref* sender);
    void onBtnEventGameStart(zorvi::Ref* sender);
    void onBtnAllCleared(zorvi::Ref* sender);
    void onBtnShop(zorvi::Ref* sender);

    // Hearts view and reward-movie button.
    zorvi::Node* createHeartView();
    void updateHeartView();
    // Null when no button is to be shown.
    zorvi::Node* createAdMovieBtn();
    void updateAdMovieBtn();
    void updateSideAdMovieFukidashi();
    void onBtnRefresh(zorvi::Ref* sender);
    void closeNotifyRecoveryFukidashi(zorvi::Ref* sender);
    void onAdMovieBtn(zorvi::Ref* sender);

    // Timed callbacks.
    void onChangeBGImage(float dt);
    void changeFace(int face);

    int getEventId() const { return m_eventId; }
    int getMode() const { return m_mode; }
    int getCharaId() const { return m_charaId; }
    int getChapter() const { return m_scenarioNo; }
    int getRoute() const { return m_scenarioSubNo; }
    int getEpisode() const { return m_storyNo; }
    int getLoginDays() const { return m_loginDays; }

private:
    // "Title/<mode folder>/<name>".
    std::string modePath(const std::string& name) const;
    void buildLayout();
    void showRecoveryPopup();
    // Payment of an unread episode: true when the story may open (count spent); false when it
    // ended in the refill popup or the shop decision.
    bool payEpisode(const std::string& statusKey);
    // A looping two-frame balloon centred at (197, 148) of the hearts view.
    zorvi::Node* createFukidashi(const char* format);
    static void removeChildTagged(zorvi::Node* parent, int tag);
    static void addHint(zorvi::Node* item, const std::string& picture, int tag, int z = 0);
    void fadeTo(zorvi::Scene* scene);

    float m_scale = 1;
    float m_width = 0;
    float m_height = 0;
    int m_mode = 1;
    float m_charaBtnBottom = 0;
    bool m_backPressed = false;
    float m_sinceRefresh = 0;
    int m_eventId = -1;
    int m_charaId = 0;
    int m_ticketNumShown = 0;
    int m_heartStockShown = 0;
    int m_scenarioNo = 1;
    int m_scenarioSubNo = 1;
    int m_storyNo = 1;
    int m_loginDays = 0;
    zorvi::Sprite* m_charaSprite = nullptr;  // child of the layer
    int m_charaBtnTop = 0;
    int m_moviePlayCountShown = 0;
    int m_movieStateShown = -1;
    bool m_movieEnabledShown = false;
    bool m_textAdRequested = false;
};
