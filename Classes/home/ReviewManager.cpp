#include "Classes/home/ReviewManager.h"

#include <climits>

#include "engine/storage/SettingsStore.h"

using namespace zorvi;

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
    store->setIntegerForKey("review_later_counter", 3);
    store->flush();
}

void ReviewManager::updateReviewLaterCounter() {
    SettingsStore* store = SettingsStore::getInstance();
    const int counter = store->getIntegerForKey("review_later_counter", 3);
    // Only its being above 2 matters: at the top of the range it stays there.
    store->setIntegerForKey("review_later_counter", counter < INT_MAX ? counter + 1 : counter);
}
