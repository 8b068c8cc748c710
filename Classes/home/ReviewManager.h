#pragma once
// The store-review prompt's answers in the settings store: "is_review_finished" (bool) and
// "review_later_counter" (int, read default 3).
//
// A process-wide node, created and retained by the first getInstance() and never placed in a
// scene; it keeps no state of its own. Rendering thread.
#include "engine/scene/Node.h"

class ReviewManager : public zorvi::Node {
public:
    static ReviewManager* getInstance();

    // The prompt may be shown: not finished, no story play left today ("heart_stock_num" 0),
    // at least two login days ("continue_login_days") and the counter above 2.
    static bool isShowReviewPopup();
    // Opens the prompt on `parent` for the hero of the current mode.
    static void showReviewPopup(zorvi::Node* parent);
    // Reviewed or copied: "is_review_finished" true; the store is flushed.
    static void onReview();
    // The Java side reports the support mail as sent: the open prompt closes on its next
    // frame (ReviewPopup::is_dismiss), the review counts as finished; the store is flushed.
    static void onSendMail();
    // Postponed: the counter restarts at 0; the store is flushed.
    static void onLater();
    // The prompt starts over: not finished, counter 3; the store is flushed.
    static void resetReview();
    // A new day: the counter (read default 3) goes up by 1; not flushed.
    static void updateReviewLaterCounter();

private:
    ReviewManager() = default;
    static ReviewManager* instance;
};
