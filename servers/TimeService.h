#pragma once
// The time service: GET "/cgi-bin/time" answers one line (no line end) with the current
// time in Japan (UTC+9), as "Mon Dec 21 09:05:03 2026 JST": weekday, month, day padded with
// a space to two places, time, year and the zone word.
//
// Each of the game's four time addresses (HTTPS primary, HTTPS secondary, HTTP primary,
// HTTP secondary, told apart by listener and Host header; any other host counts as the
// primary) can be given an answer of its own (StandInServers::setTimeAnswers); addresses
// without one answer the current time.
#include <ctime>
#include <string>
#include <vector>

#include "servers/StandInServers.h"

namespace zorvi {

class TimeService {
public:
    static constexpr const char* kPath = "/cgi-bin/time";

    static void install(StandInServers& servers);
    // The address index (0-3) of a request.
    static int addressIndex(const StandInServers& servers, const httplib::Request& request);
    // The line for a moment given as seconds since the epoch.
    static std::string japanTimeLine(std::time_t utc);
};

}  // namespace zorvi
