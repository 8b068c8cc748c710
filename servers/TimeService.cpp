/*
 * Answers GET requests with a line of Japanese time, using the Host header and the listener to
 * pick which set answer applies, and falls back to the clock plus that answer's day shift when
 * giveAnswer() leaves the response open.
 */
#include "servers/TimeService.h"

#include <cstdio>

#include "Classes/foundation/GameHosts.h"

namespace zorvi {
namespace {

constexpr std::time_t kJapanOffsetSeconds = 9 * 60 * 60;
const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

void TimeService::install(StandInServers& servers) {
    servers.addHandler("GET", kPath, [&servers](const httplib::Request& request, httplib::Response& response) {
        const StandInServers::Answer answer =
            servers.timeAnswer(static_cast<std::size_t>(addressIndex(servers, request)));
        if (servers.giveAnswer(answer, request, response)) return;
        const std::time_t shift = static_cast<std::time_t>(answer.shiftDays) * 24 * 60 * 60;
        response.set_content(japanTimeLine(std::time(nullptr) + shift), "text/plain");
    });
}

int TimeService::addressIndex(const StandInServers& servers, const httplib::Request& request) {
    std::string host = request.get_header_value("Host");
    // Without a port find() gives npos, and the whole name is kept.
    host = host.substr(0, host.find(':'));
    const int secondary = host == game_hosts::kTimeServiceSecondary ? 1 : 0;
    // HTTPS gives 0 or 1 and HTTP 2 or 3, so the secondary host over HTTP is 2 + 1 = 3.
    return (servers.listenerOf(request) == StandInServers::Listener::Https ? 0 : 2) + secondary;
}

std::string TimeService::japanTimeLine(std::time_t utc) {
    // Japan has no daylight saving time, so a fixed offset is exact.
    std::time_t japan = utc + kJapanOffsetSeconds;
    std::tm fields {};
    gmtime_r(&japan, &fields);
    char line[64];
    // For utc 0 this gives "Thu Jan  1 09:00:00 1970 JST"; the day is padded with a space.
    std::snprintf(line, sizeof line, "%s %s %2d %02d:%02d:%02d %d JST", kWeekdays[fields.tm_wday],
                  kMonths[fields.tm_mon], fields.tm_mday, fields.tm_hour, fields.tm_min,
                  fields.tm_sec, fields.tm_year + 1900);
    return line;
}

}  // namespace zorvi
