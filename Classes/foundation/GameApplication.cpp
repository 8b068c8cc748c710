#include "Classes/foundation/GameApplication.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/VersionUpManager.h"
#include "Classes/home/SplashScene.h"
#include "Classes/story/LocalPush.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/ApplicationFactory.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// The host makes the game's application through the engine's factory.
[[maybe_unused]] const bool kRegistered = registerApplicationMaker([]() -> Application* { return new GameApplication(); });

// Every screen lays itself out on a design width of this many units.
constexpr float kDesignWidth = 640.0f;

// A foreground came while a full-screen movie advert was on screen.
bool foregroundDeferred = false;

}  // namespace

GameApplication::GameApplication() { foregroundDeferred = false; }

GameApplication::~GameApplication() = default;

void GameApplication::applyWindowSettings() {
    Director* director = Director::getInstance();
    director->setView();
    director->setProjection2D();
    director->setAnimationInterval(1.0 / 60);

    const float width = director->getWinSize().width;
    if (width > 0) director->setContentScaleFactor(kDesignWidth / width);
}

bool GameApplication::applicationDidFinishLaunching() {
    applyWindowSettings();
    Director* director = Director::getInstance();

    LanguageManager::getInstance();
    AudioManager::getInstance();

    VersionUpManager::checkVersionUp();

    SettingsStore* store = SettingsStore::getInstance();
    const int installState = store->getIntegerForKey("install_state", 0);
    store->setIntegerForKey("login_time_count", installState != 0 ? 1 : 0);

    Scene* splash = SplashScene::scene();
    CommonBridge::isBackground = false;
    updateLocalPush();
    director->runWithScene(splash);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    // A return that waited for a movie's end is over: the next one counts.
    foregroundDeferred = false;
    CommonBridge::isBackground = true;
    Director::getInstance()->stopAnimation();
    AudioManager::getInstance()->pauseBGM();
}

void GameApplication::applicationWillEnterForeground() {
    LanguageManager::updateDeviceLanguage();
    const bool moviePlaying = CommonBridge::isPlayAdMovie;
    CommonBridge::isBackground = false;
    // The movie's end handlers wake the game up.
    if (moviePlaying) {
        foregroundDeferred = true;
        return;
    }

    Director::getInstance()->startAnimation();
    log("GameApplication::applicationWillEnterForeground");
    NotificationCenter::getInstance()->postNotification("EVENT_WINDOW_FOREGROUND");
    if (!CommonBridge::isStopBGM) AudioManager::getInstance()->resumeBGM();
    updateLocalPush();
}

bool GameApplication::resumeDeferredForeground() {
    Application* app = Application::getInstance();
    if (!foregroundDeferred || !app) return false;
    foregroundDeferred = false;
    // The movie is over (isPlayAdMovie is down): the handler now runs whole.
    app->applicationWillEnterForeground();
    return true;
}
