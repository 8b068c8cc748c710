#include "servers/TimeService.h"

#include <cstdio>

#include "servers/StandInServers.h"

namespace zorvi {
namespace {

constexpr std::time_t kJapanOffsetSeconds = 9 * 60 * 60;
const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

void TimeService::install(StandInServers& servers) {
    servers.addHandler("GET", kPath, [](const httplib::Request&, httplib::Response& response) {
        response.set_content(japanTimeLine(std::time(nullptr)), "text/plain");
    });
}

std::string TimeService::japanTimeLine(std::time_t utc) {
    // Japan has no daylight saving time, so a fixed offset is exact.
    std::time_t japan = utc + kJapanOffsetSeconds;
    std::tm fields {};
    gmtime_r(&japan, &fields);
    char line[64];
    std::snprintf(line, sizeof line, "%s %s %2d %02d:%02d:%02d %d JST", kWeekdays[fields.tm_wday],
                  kMonths[fields.tm_mon], fields.tm_mday, fields.tm_hour, fields.tm_min,
                  fields.tm_sec, fields.tm_year + 1900);
    return line;
}

}  // namespace zorvi
