#pragma once
// The daily refill's answer handler: compares the local calendar day of each time answer
// with the day of the previous one ("prev_launch_time", seconds kept as a decimal integer
// text, 64-bit) and, on a later day, refills the daily story count to 5, resets the other
// daily counters and reloads the title screen if it is showing.
//
// The first answer after installation only records the time; a day earlier than the
// previous one refills nothing and is recorded, so the next later day refills again.
// Rendering thread.
#include "Classes/foundation/NtpManager.h"

class RecoveryHeartNtpResult : public NtpNowTimeCallBack {
public:
    // seconds: the device's local wall-clock time (broken down as UTC, the local date).
    void callback(NtpManager* manager, double seconds) override;

private:
    // Everything a new day resets, in order.
    static void refillForNewDay();
};
