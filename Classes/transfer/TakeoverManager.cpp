#include "Classes/transfer/TakeoverManager.h"

#include "Classes/transfer/TakeoverUtils.h"
#include "engine/base/Log.h"

TakeoverManager* TakeoverManager::m_instance = nullptr;

TakeoverManager* TakeoverManager::getInstance() {
    if (!m_instance) m_instance = new TakeoverManager();
    return m_instance;
}

void TakeoverManager::setInstance(TakeoverManager* manager) { m_instance = manager; }

int TakeoverManager::getState() { return getInstance()->state(); }

int TakeoverManager::getTakeoverState() { return TakeoverUtils::getTransferState(); }

void TakeoverManager::requestRegist() { getInstance()->startRegist(); }

void TakeoverManager::requestTransferResult() { getInstance()->startTransferResult(); }

void TakeoverManager::requestTransfer(const std::string& transferId) { getInstance()->startTransfer(transferId); }

void TakeoverManager::requestCheckRegistStatus() { getInstance()->startCheckRegistStatus(); }

void TakeoverManager::startRegist() {
    if (m_state != E_TAKEOVER_REQ_STATE_NONE) return;
    begin(E_TAKEOVER_REQ_STATE_REGIST);
}

void TakeoverManager::startTransferResult() {
    if (m_state != E_TAKEOVER_REQ_STATE_NONE) return;
    begin(E_TAKEOVER_REQ_STATE_TRANSFER_RESULT);
}

void TakeoverManager::startTransfer(const std::string& transferId) {
    if (m_state != E_TAKEOVER_REQ_STATE_NONE) return;
    TakeoverUtils::setTransferId(transferId);
    begin(E_TAKEOVER_REQ_STATE_TRANSFER);
}

void TakeoverManager::startCheckRegistStatus() {
    if (m_state != E_TAKEOVER_REQ_STATE_NONE) return;
    begin(E_TAKEOVER_REQ_STATE_CHECK_REGIST);
}

void TakeoverManager::begin(_e_takeover_request_state state) {
    TakeoverUtils::setTransferState(state);
    m_state = state;
    // No transfer network in this build: the address cannot be had, which ends the request
    // as an unreachable address file does.
    zorvi::log("TakeoverManager::begin(%d): the transfer service is not reachable", state);
    TakeoverPopup* popup = TakeoverPopup::create(386);
    if (popup) popup->setErrorType(E_TAKEOVER_RESULT_CONNECTION_FAILED, this, false)->show();
    TakeoverUtils::setTransferState(E_TAKEOVER_REQ_STATE_NONE);
    if (state == E_TAKEOVER_REQ_STATE_TRANSFER || state == E_TAKEOVER_REQ_STATE_TRANSFER_RESULT)
        TakeoverUtils::setTransferId("");
    // Without a popup nothing could close it: the request ends here.
    if (!popup) m_state = E_TAKEOVER_REQ_STATE_NONE;
}

// The registration that offers the mail (code 8) comes with the transfer work.
void TakeoverManager::onSendMail(_e_TakeoverNetworkResult_) {}

void TakeoverManager::onClose(_e_TakeoverNetworkResult_) { m_state = E_TAKEOVER_REQ_STATE_NONE; }

void TakeoverManager::onRetry(_e_TakeoverNetworkResult_) {}
