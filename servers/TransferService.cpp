/*
 * Serves the account transfer over HTTP: two GET routes answer fixed text, and three POST routes
 * hand a checked JSON body to one TransferStore. install opens the store first, then builds a
 * local table that gives each request its members and its store call, and registers the same
 * handler for each row. That handler parses the body, calls the store, turns the Outcome into JSON
 * or a 500, lets an override replace the answer and logs the result. The handlers and the caller
 * share ownership of the store.
 */
#include "servers/TransferService.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "servers/RequestBody.h"

namespace zorvi {
namespace {

using request_body::Type;

// Sent when the body does not parse, when uuid is empty, or when transfer_result reports something
// other than 0 or 1. TransferStore gives no such code itself, so a 1 in the log means the request
// was refused before the store was asked.
constexpr int kBadBody = 1;

const char* const kEnablePage =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Account transfer</title></head>\n"
    "<body><p>Account transfer is available.</p></body></html>\n";

// The length is passed along, so a payload with a zero byte is not cut short, and the Writer
// escapes what JSON needs escaped.
void addText(rapidjson::Writer<rapidjson::StringBuffer>& json, const char* key, const std::string& text) {
    json.Key(key);
    json.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// {"error_code":N}, on success with the request's texts: regist's "transfer_id", transfer's
// "data" and "market".
std::string answerBody(const std::string& request, const TransferStore::Outcome& outcome) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> json(text);
    json.StartObject();
    json.Key("error_code");
    json.Int(outcome.code);
    // A successful regist for the ID player01 gives {"error_code":0,"transfer_id":"player01"};
    // transfer_result and refused requests give the code alone.
    if (outcome.code == 0 && request == "regist") addText(json, "transfer_id", outcome.transferId);
    if (outcome.code == 0 && request == "transfer") {
        addText(json, "data", outcome.data);
        addText(json, "market", outcome.market);
    }
    json.EndObject();
    return text.GetString();
}

// One of the three requests: the body's members, and what the store does with a body that has them.
struct Request {
    // Used twice: as the last part of the request's path, and in answerBody to choose the texts of
    // the answer.
    const char* name;
    std::vector<request_body::Member> members;
    // Runs after parse has accepted the body against members, so it reads them without checking
    // again.
    std::function<TransferStore::Outcome(TransferStore&, const rapidjson::Document&)> handle;
};

}  // namespace

std::string TransferService::baseUrl() { return std::string("https://") + kHost + "/takeover"; }

std::string TransferService::requestPath(const std::string& request) {
    return std::string("/takeover/") + kAppId + "/" + request;
}

std::shared_ptr<TransferStore> TransferService::install(StandInServers& servers, std::string storeFile,
                                                                 std::string& error) {
    if (!servers.serviceFile(storeFile, "zorvi-transfer", "transfer.sqlite", "transfer store", error)) return nullptr;
    const std::filesystem::path folder = std::filesystem::path(storeFile).parent_path();
    std::error_code madeNot;
    // A bare file name has no parent folder to make. The error code is not looked at: if the
    // folder is still missing, the open below fails and fills in error.
    if (!folder.empty()) std::filesystem::create_directories(folder, madeNot);
    std::shared_ptr<TransferStore> store = TransferStore::open(storeFile, error);
    if (!store) return nullptr;

    servers.addHandler("GET", kAddressFilePath, [](const httplib::Request&, httplib::Response& response) {
        response.set_content(baseUrl() + "\n", "text/plain");
    });
    servers.addHandler("GET", "/kelpnest/pages/(en|fr|de)/takeover_enable\\.html",
                       [](const httplib::Request&, httplib::Response& response) {
                           response.set_content(kEnablePage, "text/html; charset=utf-8");
                       });

    using Doc = rapidjson::Document;
    const Request requests[] = {
        {"regist",
         {{"uuid", Type::String}, {"transfer_id", Type::String}, {"market", Type::String}, {"data", Type::String}},
         [](TransferStore& s, const Doc& d) {
             return s.regist(request_body::text(d, "uuid"), request_body::text(d, "transfer_id"),
                             request_body::text(d, "market"), request_body::text(d, "data"));
         }},
        {"transfer",
         {{"uuid", Type::String},
          {"transfer_id", Type::String},
          {"market", Type::String},
          {"different_os_enable", Type::Bool}},
         [](TransferStore& s, const Doc& d) {
             return s.transfer(request_body::text(d, "uuid"), request_body::text(d, "transfer_id"));
         }},
        {"transfer_result",
         {{"result", Type::Int}, {"uuid", Type::String}, {"transfer_id", Type::String}, {"market", Type::String}},
         [](TransferStore& s, const Doc& d) {
             const int result = d["result"].GetInt();
             // Type::Int admits other numbers, so the range is checked here, before the store is
             // touched: a result of 2 changes nothing.
             if (result != 0 && result != 1) return TransferStore::Outcome{kBadBody, {}, {}, {}};
             return s.transferResult(result, request_body::text(d, "uuid"), request_body::text(d, "transfer_id"));
         }},
    };
    servers.overrideAfterHandling("/takeover/");
    for (const Request& r : requests) {
        // r is copied because the table is a local that ends with install, and store is copied so
        // that the handler keeps it open. servers is held by reference and must outlive its
        // handlers.
        servers.addHandler("POST", requestPath(r.name), [&servers, store, r](const httplib::Request& request,
                                                                          httplib::Response& response) {
            Doc doc;
            TransferStore::Outcome outcome;
            if (request_body::parse(request.body, r.members, doc) && !request_body::text(doc, "uuid").empty()) {
                outcome = r.handle(*store, doc);
            } else {
                outcome.code = kBadBody;
            }
            std::string note = "error_code " + std::to_string(outcome.code);
            // kFailed is negative and internal to the store, so it goes out as a 500 instead of an
            // error_code; the reason is put in the log.
            if (outcome.code == TransferStore::kFailed) {
                response.status = 500;
                response.set_content("the transfer store failed", "text/plain");
                note = store->lastError();
            } else {
                response.status = 200;
                response.set_content(answerBody(r.name, outcome), "application/json");
            }
            // The log line is built after this call, so it shows the status as replaced beside the
            // code the store gave.
            if (servers.replaceAnswer(request, response)) note += ", replaced by an override";
            servers.say("transfer: " + request.method + " " + request.path + " -> " + std::to_string(response.status) +
                        " (" + note + ")");
        });
    }
    return store;
}

}  // namespace zorvi
