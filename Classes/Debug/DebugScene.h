#pragma once
// The testers' screen: rewrites saved progress in a few presses (reset everything, mark every
// story read, stop before the last chapter, jump to a chapter and episode), sets the daily
// story count, owned hearts and login days, resets the reward-movie counts and the newer
// notice flags, switches reward movies to AdColony, opens the review prompt, and starts the
// game or the prologue with a chosen hero. Its texts are shown as they are, not localised.
//
// No game screen leads here: only the host's start scene "debug" and the advert debug screen,
// which is reached only from here. Every effect is a write to the settings store or a call
// into the value's owner; the screen keeps nothing but its widgets.
//
// Typed numbers are read by their leading digits (none: 0) without overflow. Start and
// Prologue Start take hero ids 0-3 and the bonus jump chapters 0-20 (0: no chapter walked);
// any other value writes nothing and shows a DebugPopup saying what is allowed.
//
// Layout in design units of k = window width / 640, y upwards, H = window height / k. The
// black layer's lower-left corner sits at the window's centre, so it covers the upper-right
// quarter only. Rendering thread.
#include <string>

#include "engine/scene/Layer.h"

namespace zorvi {
class EditBox;
class Label;
class Scene;
}  // namespace zorvi
class CustomMenu;

class DebugScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10002;
    static constexpr int CHARA_ID_BOX_TAG = 999999;
    static constexpr int LOGIN_DAYS_LABEL_TAG = 99;
    // Item tags of the login-day buttons.
    static constexpr int LOGIN_PLUS_TAG = 1;
    static constexpr int LOGIN_MINUS_TAG = 2;
    static constexpr int PICTURE_BUTTON_TAG = 10;
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr int HERO_ID_MAX = 3;
    static constexpr int JUMP_CHAPTER_MAX = 20;

    // A new scene holding the layer tagged TAG; null when it cannot be made.
    static zorvi::Scene* scene();
    ZORVI_CREATE_FUNC(DebugScene)
    ~DebugScene() override;
    bool init() override;
    void onEnter() override;
    bool onTouchBegan(zorvi::Touch* touch) override;

    void onBtnGoDebugAd(zorvi::Ref* sender);
    void onBtnReset(zorvi::Ref* sender);
    void onBtnReset2(zorvi::Ref* sender);
    void onBtnReset3(zorvi::Ref* sender);
    void onBtnStart(zorvi::Ref* sender);
    void onBtnPrologueStart(zorvi::Ref* sender);
    void onBtnHeartMax(zorvi::Ref* sender);
    void onBtnHeartEmpty(zorvi::Ref* sender);
    void onBtnBonusJump(zorvi::Ref* sender);
    void onBtnPlayMaio(zorvi::Ref* sender);
    void onBtnPlayAdColony(zorvi::Ref* sender);
    void onBtnNewUserPolicy(zorvi::Ref* sender);
    // The sender's tag LOGIN_PLUS_TAG adds a day, any other takes one away (not below 0).
    void onBtnLoginCount(zorvi::Ref* sender);
    void onBtnHeartSet(zorvi::Ref* sender);
    void onShowReviewPopup(zorvi::Ref* sender);
    void onSetStackLoginDay(zorvi::Ref* sender);

    // The leading decimal digits of `text` (0 when there are none); `limit` + 1 for any
    // number above `limit`, however many digits it has.
    static int leadingNumber(const std::string& text, int limit);

    // Shared by both debug screens: the black layer with its lower-left corner at the window's
    // centre (z 0) and the white title of size 48 centred at (320, H - 50) (z 2).
    static void addBackdrop(zorvi::Node* layer, const std::string& title);
    // Replaces the running scene by `next` through a FADE_DURATION fade; nothing for null.
    static void replaceWithFade(zorvi::Scene* next);

    zorvi::EditBox* getCharaIdBox() const;
    zorvi::EditBox* getChapterBox() const { return m_chapterBox; }
    zorvi::EditBox* getEpisodeBox() const { return m_episodeBox; }

private:
    void addLabel(const std::string& text, float x, float y, const zorvi::Vec2& anchor);
    // With `veil`, a white half-transparent veil while pressed; else the plain feedback.
    CustomMenu* addIconButton(float x, float y, void (DebugScene::*handler)(zorvi::Ref*), bool veil);
    void addTextButton(const std::string& text, float width, float height, float x, float y, int z,
                       void (DebugScene::*handler)(zorvi::Ref*), int itemTag);
    zorvi::EditBox* addNumberBox(int maxLength, const zorvi::Vec2& centre);
    void addTextBoxes();
    void addLoginDays();
    void showLoginDays(int days);
    // The hero id of the id box: false for an empty box, and (with the refusal popup) for
    // an id beyond 0-3.
    bool readHeroId(int& id);

    float m_scale = 1.0f;
    float m_height = 0;  // H, the window's height in design units
    zorvi::EditBox* m_chapterBox = nullptr;  // children of the layer
    zorvi::EditBox* m_episodeBox = nullptr;
};
