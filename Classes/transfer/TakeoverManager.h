#pragma once
// The account transfer's requests, one at a time: the kind running now (0 when none) in
// memory, the kind to resume in the settings ("transfer_state").
//
// Each request first fetches the transfer server's address (TakeoverNetwork), then sends its
// one server request; the progress popup stays up meanwhile (not for the silent start-up
// check) and the result popup (TakeoverPopup, with this manager as its callback) ends it.
// The running kind returns to 0 when that popup closes; a popup whose OK ends the
// application never closes, so no request starts again in that process.
//
// - Registration (1) and the start-up check (4) send "regist" with the entered ID and
//   password and the payload of the whole saved progress. A check answered 0 ends silently;
//   a check whose data moved away (4) shows code 10, which ends the application.
// - A transfer (2) receives a payload, restores it, stores the restore result and reports it
//   at once (3) to the same address. A report of a restore answered 0 ends the step: the
//   temporary identity becomes the install identity and code 9 shows; a report of a failed
//   restore answered 0 also ends it (state 0, restore result -1, "transfer_id" emptied) and
//   shows code 3, rather than report again at every start. Any other report answer keeps
//   "transfer_state" 3 for the next start.
//
// The start page resumes an unfinished transfer or report and re-registers a registered
// install; it waits, frame by frame, until getState() is 0 again. The requests are virtual
// so that a caller's tests can put their own manager in place (setInstance).
//
// Rendering thread only.
#include <string>

#include "Classes/transfer/TakeoverNetwork.h"
#include "Classes/transfer/TakeoverPopup.h"
#include "Classes/transfer/TakeoverTypes.h"
#include "engine/base/Ref.h"

class TakeoverManager : public zorvi::Ref, public TakeoverNetworkResultCallBack, public TakeoverPopupCallBack {
public:
    // The popups' height.
    static constexpr int POPUP_HEIGHT = 386;

    // Made on the first call (and registered as the network's callback), kept for the process.
    static TakeoverManager* getInstance();
    // Puts `manager` in place of the current one and makes it the network's callback (not
    // owned; null makes a new one at the next getInstance). For tests.
    static void setInstance(TakeoverManager* manager);

    // The kind of request running now; 0 when none.
    static int getState();
    // The persisted kind to resume, "transfer_state" (default 0).
    static int getTakeoverState();
    static void setTakeoverState(_e_takeover_request_state state);

    // Each starts nothing while a request runs.
    static void requestRegist();
    static void requestTransferResult();
    static void requestTransfer(const std::string& transferId);
    static void requestCheckRegistStatus();

    // State 0, no address, and the network's callback again.
    void initialize();

    ~TakeoverManager() override;

    void cbGetUrlResult(_e_TakeoverNetworkResult_ result, std::string baseUrl) override;
    void cbRegist(_e_TakeoverNetworkResult_ result, std::string transferId) override;
    void cbTransfer(_e_TakeoverNetworkResult_ result, std::string payload, bool fromOtherMarket) override;
    void cbTransferResult(_e_TakeoverNetworkResult_ result) override;

    // The mail of the entered ID and password; the popup stays open.
    void onSendMail(_e_TakeoverNetworkResult_ code) override;
    // The request ends; code 9 also has the transfer screen drop its ID and password popup.
    void onClose(_e_TakeoverNetworkResult_ code) override;
    void onRetry(_e_TakeoverNetworkResult_ code) override;

    // The mail body: every "%s" of `format` in turn gets the ID, then the password (none
    // after those two). Plain substitution: a translation never acts as a printf format.
    static std::string fillIdAndPassword(const std::string& format, const std::string& id,
                                         const std::string& password);

protected:
    TakeoverManager() = default;

    virtual int state() const { return m_state; }
    virtual void startRegist();
    virtual void startTransferResult();
    virtual void startTransfer(const std::string& transferId);
    virtual void startCheckRegistStatus();

    // Shows the progress popup (not for the check), persists `state` and sets it in memory,
    // then asks for the transfer server's address.
    void begin(_e_takeover_request_state state);

    int m_state = E_TAKEOVER_REQ_STATE_NONE;

private:
    // The result popup of `code` with this manager as its callback. Without a popup nothing
    // could close it, so the request ends at once.
    void showResult(_e_TakeoverNetworkResult_ code, bool exitFlag);

    std::string m_baseUrl;

    static TakeoverManager* m_instance;
};
