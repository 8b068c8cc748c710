#pragma once
// The game's clock for everything that depends on the date.
//
// For now the clock is the device's local time, moved by a settable offset; synchronising
// it with the time service comes with the clock's own work.
#include <ctime>

#include "engine/base/Ref.h"

class TimeManager : public zorvi::Ref {
public:
    static TimeManager* getInstance();

    // The clock as a broken-down local time (years since 1900, month 0-11).
    std::tm getTime() const;

    // Seconds added to the device clock.
    void setTimeOffset(double seconds);
    double getTimeOffset() const;

private:
    TimeManager() = default;
    double _offset = 0.0;
};
