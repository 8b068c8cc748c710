#pragma once
// One application of the maker announced as new: its store platform, package name and the
// last moment (device-local date and time of a Japan-time text) at which it counts as new.
// A new record has an empty platform and an end far in the past: it is never new.
#include <string>

#include "Classes/foundation/TimeServiceText.h"
#include "engine/scene/Node.h"

class NewAppTitleData : public zorvi::Node {
public:
    ZORVI_CREATE_FUNC(NewAppTitleData)
    NewAppTitleData();
    // A record for `appId` new until `end`, with an empty platform. Autoreleased.
    static NewAppTitleData* create(const std::string& appId, const __time_st& end);

    std::string platform;
    std::string appId;
    __time_st end{};

    // A list line: platform, app id, end, comma-separated (spaces beside a comma belong to
    // the field). An empty line or one without a comma gives null: the line is refused.
    static NewAppTitleData* parse(const std::string& line);

    // For "android", naming another package than `package`, and not past at `now` (the end
    // second still counts).
    bool isNewAppTarget(const std::string& package, const __time_st& now) const;
    static bool isNewAppTarget(const std::string& platform, const std::string& appId, const __time_st& end,
                               const std::string& package, const __time_st& now);
    // "%s,%s,%ld": platform, app id and the end in seconds.
    std::string toString() const;
};
