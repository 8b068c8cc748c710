#include "Classes/story/AddStillModalLayer.h"

#include "Classes/Album/AlbumScene.h"
#include "Classes/AlbumEvent/EventAlbumScene.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/StoryEndWindow.h"
#include "engine/director/Director.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

constexpr StoryEndWindowShape kShape{384, 172, 304};

}  // namespace

AddStillModalLayer* AddStillModalLayer::create(int chara_id, int event_id) {
    return createAutoreleased<AddStillModalLayer>(chara_id, event_id);
}

AddStillModalLayer::~AddStillModalLayer() = default;

bool AddStillModalLayer::init(int chara_id, int event_id) {
    if (!Layer::init()) return false;
    m_eventId = event_id;
    m_charaId = chara_id;
    m_scale = story_end::setUpModal(this, TOUCH_PRIORITY);
    m_winSize = Director::getInstance()->getWinSize();
    exec();
    return true;
}

void AddStillModalLayer::exec() {
    m_windowSize = Size(story_end::WINDOW_WIDTH * m_scale, static_cast<float>(kShape.height) * m_scale);
    m_window = story_end::addWindow(this, kShape, m_scale, WINDOW_Z, WINDOW_TAG,
                                    [this] { initAnimationEndCallback(); });

    m_text = Sprite::create("Common/still_get_text.png");
    if (m_text) m_text->setPosition(story_end::windowPoint(kShape, m_scale, 0, 111));
    m_btnViewNow = story_end::createButton("Common/btn_view_now.png", this,
                                           menuSelector(this, &AddStillModalLayer::onBtnViewNow),
                                           story_end::windowPoint(kShape, m_scale, 0, 15));
    m_btnViewLater = story_end::createButton("Common/btn_view_later.png", this,
                                             menuSelector(this, &AddStillModalLayer::onBtnViewLater),
                                             story_end::windowPoint(kShape, m_scale, 0, -98));
    m_btnClose = story_end::createButton("Common/btn_x_close.png", this,
                                         menuSelector(this, &AddStillModalLayer::onCloseCallback),
                                         story_end::windowPoint(kShape, m_scale, 272, 188));
}

void AddStillModalLayer::initAnimationEndCallback() {
    story_end::addPiece(m_window, m_text.get());
    story_end::addPiece(m_window, m_btnViewNow.get());
    story_end::addPiece(m_window, m_btnViewLater.get());
    story_end::addPiece(m_window, m_btnClose.get());
}

void AddStillModalLayer::onEnter() {
    Layer::onEnter();
    story_end::advertsOnEnter();
}

void AddStillModalLayer::onExit() {
    story_end::advertsOnExit();
    Layer::onExit();
}

bool AddStillModalLayer::onTouchBegan(Touch*) { return true; }

void AddStillModalLayer::leave() {
    setKeypadEnabled(false);
    setTouchEnabled(false);
}

void AddStillModalLayer::onBtnViewNow(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    leave();
    // The album opens on its stills tab.
    SettingsStore::getInstance()->setIntegerForKey("album_old_tab", 1);
    Scene* album = m_eventId == -1
                       ? AlbumScene::scene(m_charaId)
                       : EventAlbumScene::scene(static_cast<_e_event_id>(m_eventId), m_charaId);
    story_end::fadeTo(album, 0.5f, "AddStillModalLayer::onBtnViewNow");
}

void AddStillModalLayer::onBtnViewLater(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    leave();
    story_end::fadeTo(TitleScene::scene(m_eventId), 0.5f, "AddStillModalLayer::onBtnViewLater");
}

void AddStillModalLayer::onCloseCallback(Ref* sender) { onBtnViewLater(sender); }
