/*
 * Adds one POST route that checks a withdrawal body, appends it to a log file and answers with a
 * small JSON result. install settles the file first and then registers the handler, which relies
 * on isAcceptedBody for the decision.
 */
#include "servers/OptoutService.h"

#include <fstream>

#include "servers/RequestBody.h"

namespace zorvi {
namespace {

// Appends of every installed service, which may share a file.
std::mutex& logMutex() {
    // One mutex for the whole process, since a mutex per install would not keep two services apart
    // on the same file.
    static std::mutex mutex;
    return mutex;
}

}  // namespace

bool OptoutService::isAcceptedBody(const std::string& body) {
    using request_body::Type;
    rapidjson::Document doc;
    return request_body::parse(body, {{"os", Type::String}, {"app_name", Type::String}, {"adid", Type::String}}, doc) &&
           doc["adid"].GetStringLength() > 0;
}

bool OptoutService::install(StandInServers& servers, std::string logFile, std::string& error) {
    if (!servers.serviceFile(logFile, "zorvi-optout", "optout.log", "optout log", error)) return false;
    // The handler keeps its own copy of the file name but only a reference to servers, which must
    // outlive it.
    servers.addHandler("POST", kPath, [&servers, logFile](const httplib::Request& request, httplib::Response& response) {
        const bool accepted = isAcceptedBody(request.body);
        if (accepted) {
            std::string line;
            for (char c : request.body) {
                if (c != '\n' && c != '\r') line += c;
            }
            std::lock_guard<std::mutex> lock(logMutex());
            std::ofstream out(logFile, std::ios::app | std::ios::binary);
            out << line << '\n';
            if (!out) servers.say("optout: cannot append to " + logFile);
        }
        response.status = accepted ? 200 : 400;
        response.set_content(accepted ? "{\"result\":0}" : "{\"result\":1}", "application/json");
        servers.say("optout: " + std::to_string(response.status) + " (" + std::to_string(request.body.size()) +
                    " bytes)");
    });
    return true;
}

}  // namespace zorvi
