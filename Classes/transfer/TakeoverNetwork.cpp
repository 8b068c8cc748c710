#include "Classes/transfer/TakeoverNetwork.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>

#include "engine/base/Log.h"

using namespace zorvi;

namespace {

// The opt-out body's members; `adid` written by the caller, since the log line replaces it.
template <class AdidWriter>
std::string optoutBody(const char* appName, AdidWriter writeAdid) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("os");
    writer.String("android");
    writer.Key("app_name");
    writer.String(appName ? appName : "");
    writer.Key("adid");
    writeAdid(writer);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

TakeoverNetwork* TakeoverNetwork::getInstance() {
    static TakeoverNetwork instance;
    return &instance;
}

std::string TakeoverNetwork::createReqDataForOptout(const char* appName, const char* adid) {
    const char* identity = adid ? adid : "";
    const std::string body = optoutBody(appName, [identity](auto& writer) { writer.String(identity); });
    const std::string shown = optoutBody(appName, [identity](auto& writer) {
        writer.Uint64(static_cast<uint64_t>(std::strlen(identity)));
    });
    log("createReqDataForOptout():\n%s", shown.c_str());
    return body;
}
