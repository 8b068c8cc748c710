/*
 * Turns list lines into records and back, and decides whether a record still counts as new. The
 * member check passes its own fields to the static one, so both follow one rule.
 */
#include "Classes/transfer/NewAppTitleData.h"

#include <vector>

#include "Classes/transfer/TextListDownload.h"

NewAppTitleData::NewAppTitleData() = default;

NewAppTitleData* NewAppTitleData::create(const std::string& appId, const __time_st& end) {
    NewAppTitleData* record = create();
    record->appId = appId;
    record->end = end;
    return record;
}

NewAppTitleData* NewAppTitleData::parse(const std::string& line) {
    if (line.empty()) return nullptr;
    const std::vector<std::string> fields = TextListDownload::fields(line, ',');
    if (fields.size() < 2) return nullptr;
    NewAppTitleData* record = create();
    record->platform = fields[0];
    record->appId = fields[1];
    // The end is optional: a line with two fields keeps the end of a new record.
    if (fields.size() > 2) record->end = parseTimeSt(fields[2]);
    return record;
}

bool NewAppTitleData::isNewAppTarget(const std::string& package, const __time_st& now) const {
    return isNewAppTarget(platform, appId, end, package, now);
}

bool NewAppTitleData::isNewAppTarget(const std::string& platform, const std::string& appId, const __time_st& end,
                                     const std::string& package, const __time_st& now) {
    // The platform must match exactly: fields keep their spaces, so "android " is refused. An end
    // equal to now still passes.
    return platform == "android" && appId != package && parseTime(end) >= parseTime(now);
}

std::string NewAppTitleData::toString() const {
    return platform + "," + appId + "," + std::to_string(parseTime(end));
}
