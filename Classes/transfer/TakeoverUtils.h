#pragma once
// The account transfer's records in the settings store. Static functions only; every getter
// reads the store at each call.
//
// "transfer_id", "transfer_user_input_id" and "transfer_user_input_pass" hold the player's
// credentials, so they are kept in the protected store (encrypted at rest) and never logged;
// a value an earlier version left under the plain settings key moves into the protected store
// (the plain key deleted) at its first read.
#include <string>

class TakeoverUtils {
public:
    // "already_reset_old_transfer_id": 1 once the one-time clean-up of old transfer records
    // has run or is not needed (a fresh install), 0 to have it run at the next start.
    static void setAlreadyResetOldTransferId(bool done);

    // The one-time clean-up: while "already_reset_old_transfer_id" is 0, gives the install a
    // new identity, empties "transfer_id" and "takeover_payload", sets "transfer_state" 0,
    // "is_takeover_regist" false, "takeover_transfer_result" -1 and marks itself done; true
    // when it ran, false (nothing changed) afterwards.
    static bool resetOldIds();

    // "is_takeover_regist" (default false): this install's data is registered for transfer.
    static bool isAlreadyRegist();
    static void setRegistStatus(bool registered);

    // "transfer_id" (default "").
    static std::string getTransferId();
    static void setTransferId(const std::string& id);

    // The ID and password the player entered last (default "").
    static std::string getUserInputId();
    static void setUserInputId(const std::string& id);
    static std::string getUserInputPassword();
    static void setUserInputPassword(const std::string& password);

    // "transfer_state" (default 0), a _e_takeover_request_state.
    static int getTransferState();
    static void setTransferState(int state);

    // "takeover_transfer_result" (default -1): 0 restored, 1 failed, -1 nothing to report.
    static int getTransferResult();
    static void setTransferResult(int result);

    // "takeover_payload" (default "").
    static std::string getPayloadData();
    static void setPayloadData(const std::string& payload);

    // The install identity "uuid_id"; made by the Java side (CommonBridge::createUUID) and
    // stored on first use.
    static std::string getUUID();
    // The identity used while a transfer is received, "temp_uuid_id", made the same way.
    static std::string getTempUUID();
    // The temporary identity (a new one when there is none) becomes the install identity;
    // the temporary one is emptied.
    static void updateUUID();

    // The application id in the transfer server's paths.
    static std::string getAppId();

    // The saved progress as one TAB-separated line (TakeoverPayload); nothing is stored.
    static std::string createPayloadData();
    // Restores a payload into the settings store with the per-device resets, in one
    // transaction, flushed. False (nothing written) when the payload is refused: cut before
    // the event prologue states, or an integer field that is not one; false too (all old
    // values kept) when the transaction cannot be committed. `fromOtherMarket` has
    // no effect on the restore.
    static bool parsePayloadData(const std::string& payload, bool fromOtherMarket);
    // payload + value (a TAB in it written as a space), then a TAB unless `isLast`.
    static std::string setString(const std::string& payload, const std::string& value, bool isLast);

    // Writes `text` to "takeover_data.txt" in the external storage's game folder (made when
    // missing), replacing the file. A file that cannot be written is passed over.
    static void outputTakeoverData(const std::string& text);

    TakeoverUtils() = delete;
};
