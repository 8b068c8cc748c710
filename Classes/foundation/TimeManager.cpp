#include "Classes/foundation/TimeManager.h"

#include <cmath>

TimeManager* TimeManager::getInstance() {
    static TimeManager instance;
    return &instance;
}

std::tm TimeManager::getTime() const {
    const std::time_t now = std::time(nullptr) + static_cast<std::time_t>(std::floor(_offset));
    std::tm broken{};
    localtime_r(&now, &broken);
    return broken;
}

void TimeManager::setTimeOffset(double seconds) { _offset = seconds; }

double TimeManager::getTimeOffset() const { return _offset; }
