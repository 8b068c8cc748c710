/*
 * Decides when the review prompt may appear and records how the player answered it. The answers
 * live in the settings store, where isShowReviewPopup() reads what onReview(), onLater() and
 * updateReviewLaterCounter() wrote.
 */
#include "Classes/home/ReviewManager.h"

#include <climits>

#include "Classes/foundation/EventUtils.h"
#include "Classes/home/ReviewPopup.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

// Stays null until the first getInstance(); the static methods work without it.
ReviewManager* ReviewManager::instance = nullptr;

ReviewManager* ReviewManager::getInstance() {
    if (!instance) {
        instance = new ReviewManager();
        instance->init();  // a plain node: nothing in it can fail
    }
    return instance;
}

void ReviewManager::resetReview() {
    SettingsStore* store = SettingsStore::getInstance();
    store->setBoolForKey("is_review_finished", false);
    // 3 is also the default used when reading, so a reset store behaves like a new one here.
    store->setIntegerForKey("review_later_counter", 3);
    store->flush();
}

void ReviewManager::updateReviewLaterCounter() {
    SettingsStore* store = SettingsStore::getInstance();
    // After onLater() has stored 0, three calls bring the counter to 3, which passes the "above 2"
    // test again.
    const int counter = store->getIntegerForKey("review_later_counter", 3);
    // Only its being above 2 matters: at the top of the range it stays there.
    store->setIntegerForKey("review_later_counter", counter < INT_MAX ? counter + 1 : counter);
}

bool ReviewManager::isShowReviewPopup() {
    SettingsStore* store = SettingsStore::getInstance();
    // On an empty store the finished, heart and counter tests pass by their defaults, but 0 login
    // days fails, so the prompt stays away.
    return !store->getBoolForKey("is_review_finished", false) && store->getIntegerForKey("heart_stock_num", 0) == 0 &&
           store->getIntegerForKey("continue_login_days", 0) >= 2 &&
           store->getIntegerForKey("review_later_counter", 3) > 2;
}

void ReviewManager::showReviewPopup(Node* parent) {
    const int chara = EventUtils::getModeEvent() == E_MODE_MAIN ? EventUtils::getMainCharaId()
                                                                 : EventUtils::getEventCharaId();
    ReviewPopup* popup = ReviewPopup::create();
    if (!popup) return;
    popup->parentNode = parent;
    // The hero must be set before the popup builds its content, which picks the first sample text
    // by it.
    popup->setSelectedCharaId(chara);
    popup->show();
}

void ReviewManager::onReview() {
    SettingsStore* store = SettingsStore::getInstance();
    store->setBoolForKey("is_review_finished", true);
    store->flush();
}

void ReviewManager::onSendMail() {
    // With no prompt open the flag simply stays set until the next prompt's content clears it.
    ReviewPopup::is_dismiss = true;
    onReview();
}

void ReviewManager::onLater() {
    SettingsStore* store = SettingsStore::getInstance();
    store->setIntegerForKey("review_later_counter", 0);
    store->flush();
}
