#pragma once
// The transfer network object: builds the request bodies of the transfer and opt-out
// services. One instance per process, made by the first getInstance() and kept to the end of
// the process. So far the opt-out body.
//
// Bodies are written with rapidjson's writer: one JSON object without spaces, members in a
// fixed order, texts escaped as JSON strings.
//
// The install identity ("adid") never reaches the log: the opt-out body's debug line shows
// the identity's length in its place.
#include <string>

#include "engine/base/Ref.h"

class TakeoverNetwork : public zorvi::Ref {
public:
    static TakeoverNetwork* getInstance();

    // {"os":"android","app_name":<appName>,"adid":<adid>}; null texts count as "". Touches no
    // state; cannot fail.
    std::string createReqDataForOptout(const char* appName, const char* adid);

private:
    TakeoverNetwork() = default;
};
