#include "Classes/story/InAppPurchaseCBThread.h"

#include "Classes/story/InAppPurchaseManager.h"

std::atomic<bool> InAppPurchaseCBThread::isRunExe{false};

bool InAppPurchaseCBThread::init() {
    if (!Layer::init()) return false;
    isRunExe.store(false, std::memory_order_relaxed);
    scheduleUpdate();
    return true;
}

void InAppPurchaseCBThread::update(float) {
    // Lowered before the take: an answer stored after it raises the flag again.
    if (!isRunExe.exchange(false, std::memory_order_acq_rel)) return;
    InAppPurchaseManager::getInstance()->runCallback();
}

void InAppPurchaseCBThread::callbackExec() { isRunExe.store(true, std::memory_order_release); }
