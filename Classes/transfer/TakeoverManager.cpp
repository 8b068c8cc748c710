/*
 * Runs the account transfer as a chain of network requests, one at a time. A start method calls
 * begin(), which notes the step and asks for the server's base address; cbGetUrlResult() then
 * sends the request that fits the step, and the matching callback stores the outcome and shows a
 * result popup. m_state marks the manager as busy in memory, while the state held by TakeoverUtils
 * says which step is due and lets a result report be resumed.
 */
#include "Classes/transfer/TakeoverManager.h"

#include <utility>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/home/NativeBridge.h"
#include "Classes/transfer/TakeoverScene.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/base/Log.h"

using zorvi::log;

namespace {

constexpr const char* kProgressText = "通信中...\n(データ破損防止のため、\nアプリを終了しないでください)";

TakeoverNetwork* network() { return TakeoverNetwork::getInstance(); }

}  // namespace

TakeoverManager* TakeoverManager::m_instance = nullptr;

TakeoverManager* TakeoverManager::getInstance() {
    if (!m_instance) {
        m_instance = new TakeoverManager();
        // The network answers through this callback, so it is set as soon as the manager exists,
        // before a request can be started through it.
        network()->setCallBack(m_instance);
    }
    return m_instance;
}

// Puts another manager in place and sends the network's answers to it; the earlier one isn't
// deleted. After null, the next getInstance() makes a new manager.
void TakeoverManager::setInstance(TakeoverManager* manager) {
    m_instance = manager;
    network()->setCallBack(manager);
}

TakeoverManager::~TakeoverManager() {
    // Both pointers are cleared only if they still point here, so destroying a replaced manager
    // doesn't cut off its successor.
    if (network()->getCallBack() == this) network()->setCallBack(nullptr);
    if (m_instance == this) m_instance = nullptr;
}

// Resets only what is held in memory; the stored transfer state, ID and result stay, so an
// unfinished step can still be resumed.
void TakeoverManager::initialize() {
    m_state = E_TAKEOVER_REQ_STATE_NONE;
    m_baseUrl.clear();
    network()->setCallBack(this);
}

// The step of the running manager, which may differ from getTakeoverState(): cbRegist(), for
// example, resets the stored state while this one stays set until the result popup is closed.
int TakeoverManager::getState() { return getInstance()->state(); }

int TakeoverManager::getTakeoverState() { return TakeoverUtils::getTransferState(); }

void TakeoverManager::setTakeoverState(_e_takeover_request_state state) { TakeoverUtils::setTransferState(state); }

void TakeoverManager::requestRegist() { getInstance()->startRegist(); }

void TakeoverManager::requestTransferResult() { getInstance()->startTransferResult(); }

void TakeoverManager::requestTransfer(const std::string& transferId) { getInstance()->startTransfer(transferId); }

void TakeoverManager::requestCheckRegistStatus() { getInstance()->startCheckRegistStatus(); }

// --- starting a request ----------------------------------------------------------------------

void TakeoverManager::startRegist() {
    // A request made while another is running, or while its result popup is still open, is dropped
    // without an answer. The other start methods keep the same rule.
    if (m_state != E_TAKEOVER_REQ_STATE_NONE) return;
    begin(E_TAKEOVER_REQ_STATE_REGIST);
}

void TakeoverManager::startTransferResult() {
    if (m_state != E_TAKEOVER_REQ_STATE_NONE) return;
    begin(E_TAKEOVER_REQ_STATE_TRANSFER_RESULT);
}

void TakeoverManager::startTransfer(const std::string& transferId) {
    if (m_state != E_TAKEOVER_REQ_STATE_NONE) return;
    // Stored only after the busy test, so that a refused call can't overwrite the ID of a running
    // transfer, and before begin(), because cbGetUrlResult() reads it back.
    TakeoverUtils::setTransferId(transferId);
    begin(E_TAKEOVER_REQ_STATE_TRANSFER);
}

void TakeoverManager::startCheckRegistStatus() {
    if (m_state != E_TAKEOVER_REQ_STATE_NONE) return;
    begin(E_TAKEOVER_REQ_STATE_CHECK_REGIST);
}

void TakeoverManager::begin(_e_takeover_request_state state) {
    log("TakeoverManager::begin(%d)", state);
    // The registration check runs without a progress popup, so a successful one shows the player
    // nothing.
    if (state != E_TAKEOVER_REQ_STATE_CHECK_REGIST)
        TakeoverPopup::showProgressPopup(LanguageManager::LocalizedString(kProgressText, "none"));
    // Both states are set before the request goes out, as its answer is handled according to them.
    TakeoverUtils::setTransferState(state);
    m_state = state;
    network()->requestGetTakeoverUrl();
}

void TakeoverManager::showResult(_e_TakeoverNetworkResult_ code, bool exitFlag) {
    log("TakeoverManager::showResult(%d, %d)", code, exitFlag ? 1 : 0);
    TakeoverPopup* popup = TakeoverPopup::create(POPUP_HEIGHT);
    if (popup) {
        // m_state is left set here, so new requests are refused until onClose() resets it.
        popup->setErrorType(code, this, exitFlag)->show();
    } else {
        // Without a popup no onClose() will follow, so the progress popup and the busy state are
        // cleared here; otherwise every later request would be refused.
        TakeoverPopup::removeProgressPopup();
        m_state = E_TAKEOVER_REQ_STATE_NONE;
    }
}

// --- network answers -------------------------------------------------------------------------

void TakeoverManager::cbGetUrlResult(_e_TakeoverNetworkResult_ result, std::string baseUrl) {
    if (result != E_TAKEOVER_RESULT_SUCCESS) {
        TakeoverUtils::setTransferState(E_TAKEOVER_REQ_STATE_NONE);
        // Nothing can resume the transfer any more.
        if (m_state == E_TAKEOVER_REQ_STATE_TRANSFER || m_state == E_TAKEOVER_REQ_STATE_TRANSFER_RESULT)
            TakeoverUtils::setTransferId("");
        showResult(result, false);
        return;
    }
    // Kept as a member because cbTransfer() sends its report to the same address without asking
    // for it again.
    m_baseUrl = std::move(baseUrl);
    const std::string appId = TakeoverUtils::getAppId();
    // The stored state decides, not m_state, so it has to stay in place until this answer has
    // come.
    switch (TakeoverUtils::getTransferState()) {
    case E_TAKEOVER_REQ_STATE_REGIST:
    case E_TAKEOVER_REQ_STATE_CHECK_REGIST: {
        // ID and password travel as one text, "user_01" and "pass_02" giving "user_01:pass_02".
        // The input popup's rules allow no ':' in either, so the text splits in one way only.
        const std::string credentials =
            TakeoverUtils::getUserInputId() + ":" + TakeoverUtils::getUserInputPassword();
        const std::string payload = TakeoverUtils::createPayloadData();
        // A check sends the same request as a registration; cbRegist() tells the two apart by the
        // stored state.
        network()->requestRegist(m_baseUrl.c_str(), appId.c_str(), TakeoverUtils::getUUID().c_str(),
                                 credentials.c_str(), payload.c_str());
        return;
    }
    case E_TAKEOVER_REQ_STATE_TRANSFER:
        network()->requestTransfer(m_baseUrl.c_str(), appId.c_str(), TakeoverUtils::getTransferId().c_str(),
                                   TakeoverUtils::getTempUUID().c_str(), false);
        return;
    case E_TAKEOVER_REQ_STATE_TRANSFER_RESULT:
        // Sends the stored restore result again, which is how a report that failed earlier is
        // repeated.
        network()->requestTransferResult(m_baseUrl.c_str(), appId.c_str(), TakeoverUtils::getTransferId().c_str(),
                                         TakeoverUtils::getTransferResult(), TakeoverUtils::getTempUUID().c_str());
        return;
    default:
        TakeoverUtils::setTransferState(E_TAKEOVER_REQ_STATE_NONE);
        showResult(E_TAKEOVER_RESULT_UNEXPECTED, false);
        return;
    }
}

void TakeoverManager::cbRegist(_e_TakeoverNetworkResult_ result, std::string transferId) {
    // Read before the reset below, since it alone tells a registration from a check.
    const int persisted = TakeoverUtils::getTransferState();
    TakeoverUtils::setTransferState(E_TAKEOVER_REQ_STATE_NONE);
    if (result == E_TAKEOVER_RESULT_SUCCESS) {
        if (persisted == E_TAKEOVER_REQ_STATE_REGIST) {
            TakeoverUtils::setTransferId(transferId);
            TakeoverUtils::setRegistStatus(true);
            showResult(E_TAKEOVER_RESULT_REGIST_DONE, false);
        } else {
            // A passed check ends without a result popup, so the busy state is released here
            // instead of in onClose().
            TakeoverPopup::removeProgressPopup();
            m_state = E_TAKEOVER_REQ_STATE_NONE;
        }
        return;
    }
    if (persisted == E_TAKEOVER_REQ_STATE_CHECK_REGIST) {
        // During a check this answer is about the device in use, so it gets its own result code.
        if (result == E_TAKEOVER_RESULT_ALREADY_TRANSFERRED) {
            showResult(E_TAKEOVER_RESULT_DEVICE_TRANSFERRED, false);
        } else {
            showResult(result, true);
        }
        return;
    }
    showResult(result, false);
}

void TakeoverManager::cbTransfer(_e_TakeoverNetworkResult_ result, std::string payload, bool fromOtherMarket) {
    if (result != E_TAKEOVER_RESULT_SUCCESS) {
        TakeoverUtils::setTransferState(E_TAKEOVER_REQ_STATE_NONE);
        TakeoverUtils::setTransferId("");
        showResult(result, false);
        log("TakeoverManager E_TAKEOVER_REQ_STATE_NONE");
        return;
    }
    TakeoverUtils::setRegistStatus(false);
    // 0 means the payload was restored and 1 that it wasn't. Either value is reported to the
    // server, and cbTransferResult() decides by it how the transfer ends.
    const int restored = TakeoverUtils::parsePayloadData(payload, fromOtherMarket) ? 0 : 1;
    TakeoverUtils::setTransferResult(restored);
    // Result and state are stored before the report is sent, so that a report without an answer
    // can be sent again from the stored values without a second restore.
    TakeoverUtils::setTransferState(E_TAKEOVER_REQ_STATE_TRANSFER_RESULT);
    m_state = E_TAKEOVER_REQ_STATE_TRANSFER_RESULT;
    network()->requestTransferResult(m_baseUrl.c_str(), TakeoverUtils::getAppId().c_str(),
                                     TakeoverUtils::getTransferId().c_str(), restored,
                                     TakeoverUtils::getTempUUID().c_str());
}

void TakeoverManager::cbTransferResult(_e_TakeoverNetworkResult_ result) {
    if (result == E_TAKEOVER_RESULT_ALREADY_TRANSFERRED) {
        showResult(E_TAKEOVER_RESULT_PLAYED_ELSEWHERE, false);
        return;
    }
    // The stored state, result and ID stay as they are, so that the report can be repeated later.
    if (result != E_TAKEOVER_RESULT_SUCCESS) {
        showResult(result, false);
        return;
    }
    if (TakeoverUtils::getTransferResult() != 0) {
        // The server took the failed restore: the step is over, or every start would report
        // it again and end the application.
        TakeoverUtils::setTransferState(E_TAKEOVER_REQ_STATE_NONE);
        TakeoverUtils::setTransferResult(-1);
        TakeoverUtils::setTransferId("");
        showResult(E_TAKEOVER_RESULT_UNEXPECTED, false);
        return;
    }
    TakeoverUtils::updateUUID();
    // -1 stands for no result, because 0 and 1 are both real outcomes of a restore.
    TakeoverUtils::setTransferResult(-1);
    TakeoverUtils::setTransferId("");
    TakeoverUtils::setRegistStatus(true);
    TakeoverUtils::setTransferState(E_TAKEOVER_REQ_STATE_NONE);
    showResult(E_TAKEOVER_RESULT_TRANSFER_DONE, false);
}

// --- popup answers ---------------------------------------------------------------------------

std::string TakeoverManager::fillIdAndPassword(const std::string& format, const std::string& id,
                                               const std::string& password) {
    // Each "%s" takes the next value, so "ID %s, PW %s" needs the ID's place first; a translation
    // that swaps them would swap the values.
    return fillInOrder(format, "%s", {id, password});
}

void TakeoverManager::onSendMail(_e_TakeoverNetworkResult_) {
    const std::string to = LanguageManager::LocalizedString("TakeOverTo", "none");
    const std::string subject = LanguageManager::LocalizedString("TakeOverSubject", "none");
    const std::string body = fillIdAndPassword(LanguageManager::LocalizedString("TakeOverContain", "none"),
                                               TakeoverUtils::getUserInputId(),
                                               TakeoverUtils::getUserInputPassword());
    NativeBridge::sendMail(to.c_str(), subject.c_str(), body.c_str());
}

void TakeoverManager::onClose(_e_TakeoverNetworkResult_ code) {
    // Closing the result popup frees the manager for the next request. Only a finished transfer
    // also asks the transfer screen, through its flag, to remove the ID and password popup; after
    // other results that popup can stay for another try.
    m_state = E_TAKEOVER_REQ_STATE_NONE;
    if (code == E_TAKEOVER_RESULT_TRANSFER_DONE) TakeoverScene::req_remove_IDPass_popup = true;
}

void TakeoverManager::onRetry(_e_TakeoverNetworkResult_) {}
