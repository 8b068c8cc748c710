#include "servers/OptoutService.h"

#include <rapidjson/document.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace zorvi {
namespace {

// Appends of every installed service, which may share a file.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

bool isNamedString(const rapidjson::Value::ConstMemberIterator& member, const char* name) {
    return std::strcmp(member->name.GetString(), name) == 0 && member->value.IsString();
}

}  // namespace

bool OptoutService::isAcceptedBody(const std::string& body) {
    rapidjson::Document doc;
    doc.Parse(body.c_str(), body.size());
    if (doc.HasParseError() || !doc.IsObject() || doc.MemberCount() != 3) return false;
    auto member = doc.MemberBegin();
    if (!isNamedString(member, "os")) return false;
    ++member;
    if (!isNamedString(member, "app_name")) return false;
    ++member;
    return isNamedString(member, "adid") && member->value.GetStringLength() > 0;
}

bool OptoutService::install(StandInServers& servers, std::string logFile, std::string& error) {
    if (logFile.empty()) {
        std::string folder = (std::filesystem::temp_directory_path() / "zorvi-optout-XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            error = "cannot make a folder for the opt-out log";
            return false;
        }
        logFile = folder + "/optout.log";
        servers.say("optout log: " + logFile);
    }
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
