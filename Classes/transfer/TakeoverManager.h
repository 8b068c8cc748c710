#pragma once
// The account transfer's requests, one at a time: the kind running now (0 when none) in
// memory, the kind to resume in the settings ("transfer_state").
//
// The start page resumes an unfinished transfer or report and re-registers a registered
// install; it waits, frame by frame, until getState() is 0 again. The requests are virtual
// so that a caller's tests can put their own manager in place (setInstance).
//
// The transfer network is not part of this build yet: a request that would ask it for the
// transfer server's address ends as an unreachable address ends (the result popup of code 1
// without exit flag; "transfer_state" 0; a transfer's or report's "transfer_id" emptied),
// and the running kind returns to 0 when that popup is closed.
//
// Rendering thread only.
#include "Classes/transfer/TakeoverPopup.h"
#include "Classes/transfer/TakeoverTypes.h"

#include <string>

class TakeoverManager : public TakeoverPopupCallBack {
public:
    // Made on the first call, kept for the process.
    static TakeoverManager* getInstance();
    // Puts `manager` in place of the current one (not owned; null makes a new one at the next
    // getInstance). For tests.
    static void setInstance(TakeoverManager* manager);

    // The kind of request running now; 0 when none.
    static int getState();
    // The persisted kind to resume, "transfer_state" (default 0).
    static int getTakeoverState();

    // Each starts nothing while a request runs.
    static void requestRegist();
    static void requestTransferResult();
    static void requestTransfer(const std::string& transferId);
    static void requestCheckRegistStatus();

    ~TakeoverManager() override = default;

    void onSendMail(_e_TakeoverNetworkResult_ code) override;
    void onClose(_e_TakeoverNetworkResult_ code) override;
    void onRetry(_e_TakeoverNetworkResult_ code) override;

protected:
    TakeoverManager() = default;

    virtual int state() const { return m_state; }
    virtual void startRegist();
    virtual void startTransferResult();
    virtual void startTransfer(const std::string& transferId);
    virtual void startCheckRegistStatus();

    // Persists `state` and sets it in memory, then asks for the transfer server's address.
    void begin(_e_takeover_request_state state);

    int m_state = E_TAKEOVER_REQ_STATE_NONE;

private:
    static TakeoverManager* m_instance;
};
