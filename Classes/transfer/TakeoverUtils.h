#pragma once
// The account transfer's records in the settings store. Static functions only.
class TakeoverUtils {
public:
    // "already_reset_old_transfer_id": 1 once the one-time clean-up of old transfer records
    // has run or is not needed (a fresh install), 0 to have it run at the next start.
    static void setAlreadyResetOldTransferId(bool done);

    TakeoverUtils() = delete;
};
