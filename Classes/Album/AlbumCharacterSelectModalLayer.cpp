/*
 * Turns a choice of hero into a change of scene. init() checks and stores the event id, the hero
 * buttons come from the base popup with this class's pictures, and chooseHero() uses the stored id
 * to pick between the main album and an event album. init() must succeed before exec() is called.
 */
#include "Classes/Album/AlbumCharacterSelectModalLayer.h"

#include <string>

#include "Classes/Album/AlbumScene.h"
#include "Classes/AlbumEvent/EventAlbumScene.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/TransitionFade.h"

using namespace zorvi;

AlbumCharacterSelectModalLayer* AlbumCharacterSelectModalLayer::create(_e_event_id event) {
    return createAutoreleased<AlbumCharacterSelectModalLayer>(event);
}

bool AlbumCharacterSelectModalLayer::init(_e_event_id event) {
    if (event < E_EVENT_ID_NONE || event >= EVENT_NUM) return false;
    if (!CharacterSelectModalLayer::init()) return false;
    m_eventId = event;
    return true;
}

void AlbumCharacterSelectModalLayer::exec() {
    log("AlbumCharacterSelectModalLayer::exec() event=%d", static_cast<int>(m_eventId));
    openHeroChoice("Title/CharaSelect/album_chara_select_header_text.png");
}

CustomMenu* AlbumCharacterSelectModalLayer::makeHeroButton(int hero) {
    return holdHeroButton(hero, std::string("Title/CharaSelect/album_chara_select_") + g_character_names[hero] + ".png");
}

void AlbumCharacterSelectModalLayer::chooseHero(int hero) {
    // Copied out before close(), so nothing after it reads a member of a popup that may already be
    // gone.
    const _e_event_id event = m_eventId;
    close();
    Scene* album = event == E_EVENT_ID_NONE ? AlbumScene::scene(hero) : EventAlbumScene::scene(event, hero);
    if (album) Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, album));
}
