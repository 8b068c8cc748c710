/*
 * Reads one recommendation line into a record, tests whether it is valid at a moment and copies
 * its values into another record. Unlike the yearly side story windows, these dates keep their own
 * years, so a window that has passed stays closed.
 */
#include "Classes/transfer/StartPageSerifData.h"

#include <cstdlib>
#include <vector>

#include "Classes/foundation/TextHelpers.h"
#include "Classes/transfer/TextListDownload.h"

StartPageSerifData::StartPageSerifData() = default;

StartPageSerifData* StartPageSerifData::parse(const std::string& line) {
    StartPageSerifData* record = create();
    const std::vector<std::string> fields = TextListDownload::fields(line, '\t');
    // The first six fields are read without further checks below, so a shorter line must leave
    // here with the defaults.
    if (line.empty() || fields.size() < 6) return record;
    record->type = std::atoi(fields[0].c_str());
    record->s_pos[0] = std::atoi(fields[1].c_str());
    record->s_pos[1] = std::atoi(fields[2].c_str());
    record->e_pos[0] = std::atoi(fields[3].c_str());
    record->e_pos[1] = std::atoi(fields[4].c_str());
    record->time = static_cast<float>(std::atof(fields[5].c_str()));
    if (fields.size() > 6 && !fields[6].empty()) record->start = parseTimeSt(fields[6]);
    if (fields.size() > 7 && !fields[7].empty()) record->end = parseTimeSt(fields[7]);
    // The list can't hold a real line break inside a field, so it writes a backslash and an n, and
    // the pair is turned into one here.
    if (fields.size() > 8) record->text = replace(fields[8], "\\n", "\n");
    if (fields.size() > 9) record->link = fields[9];
    return record;
}

bool StartPageSerifData::isEnableSerif(const __time_st& now) const {
    const long startSeconds = start.year > 0 ? parseTime(start) : 0;
    const long endSeconds = end.year > 0 ? parseTime(end) : 0;
    const long nowSeconds = parseTime(now);
    // A missing start is 0 and needs no test of its own, as present times lie above it; a missing
    // end of 0 would close the window, so it is let through explicitly.
    return nowSeconds >= startSeconds && (endSeconds == 0 || endSeconds >= nowSeconds);
}

void StartPageSerifData::copy(StartPageSerifData& destination, const StartPageSerifData& source) {
    destination.type = source.type;
    destination.s_pos[0] = source.s_pos[0];
    destination.s_pos[1] = source.s_pos[1];
    destination.e_pos[0] = source.e_pos[0];
    destination.e_pos[1] = source.e_pos[1];
    destination.time = source.time;
    destination.start = source.start;
    destination.end = source.end;
    destination.text = source.text;
    destination.link = source.link;
}
