#pragma once
// The time service: GET "/cgi-bin/time" answers one line (no line end) with the current
// time in Japan (UTC+9), as "Mon Dec 21 09:05:03 2026 JST": weekday, month, day padded with
// a space to two places, time, year and the zone word.
#include <ctime>
#include <string>

namespace zorvi {

class StandInServers;

class TimeService {
public:
    static constexpr const char* kPath = "/cgi-bin/time";

    static void install(StandInServers& servers);
    // The line for a moment given as seconds since the epoch.
    static std::string japanTimeLine(std::time_t utc);
};

}  // namespace zorvi
