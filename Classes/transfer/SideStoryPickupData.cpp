/*
 * Turns a TAB-separated line into a side story window and tests it against a moment of any year.
 * parse() fills a record; isEnable() moves both dates into the tested year and then compares them
 * as seconds. A date that isn't given becomes 0 seconds, which leaves that side of the window
 * open.
 */
#include "Classes/transfer/SideStoryPickupData.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/transfer/TextListDownload.h"
#include "engine/base/Log.h"

using namespace zorvi;

namespace {

bool given(const __time_st& date) { return date.day > 0; }

long secondsOf(const __time_st& date) { return given(date) ? parseTime(date) : 0; }

}  // namespace

SideStoryPickupData::SideStoryPickupData() = default;

SideStoryPickupData* SideStoryPickupData::parse(const std::string& line) {
    SideStoryPickupData* record = create();
    if (line.empty()) return record;
    const std::vector<std::string> fields = TextListDownload::fields(line, '\t');
    if (fields.size() < 3) return record;
    // The list counts from 1 and the ids from 0: "3" gives id 2, and a field without a number
    // gives -1, because atoi() returns 0 for it.
    record->sideStory = static_cast<_e_side_story_id>(std::atoi(fields[0].c_str()) - 1);
    if (!fields[1].empty()) record->start = parseTimeSt(fields[1]);
    if (!fields[2].empty()) record->end = parseTimeSt(fields[2]);
    return record;
}

bool SideStoryPickupData::isEnable(const __time_st& now) {
    log("SideStoryPickupData::isEnable() data=%s", toString().c_str());
    start.year = now.year;
    end.year = now.year;
    const long nowSeconds = parseTime(now);
    const long startSeconds = secondsOf(start);
    long endSeconds = secondsOf(end);
    if (endSeconds != 0 && endSeconds < startSeconds) {
        // The January part of a window that began last December.
        if (nowSeconds <= endSeconds) return true;
        // With 20 December to 10 January tested on 25 December 2024, the end first lands on 10
        // January 2024, before the start; in 2025 it closes the window correctly. The next call
        // sets the year afresh, so the added year doesn't pile up.
        end.year += 1;
        endSeconds = parseTime(end);
    }
    return nowSeconds >= startSeconds && (endSeconds == 0 || endSeconds >= nowSeconds);
}

void SideStoryPickupData::copy(SideStoryPickupData& destination, const SideStoryPickupData& source) {
    destination.sideStory = source.sideStory;
    destination.start = source.start;
    destination.end = source.end;
}

std::string SideStoryPickupData::toString() const {
    char text[96];
    std::snprintf(text, sizeof text, "side[%d],[%ld]=>[%ld]", static_cast<int>(sideStory), secondsOf(start),
                  secondsOf(end));
    return text;
}
