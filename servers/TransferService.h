#pragma once
// The account transfer service, on the stand-in servers:
//   GET  kAddressFilePath (the content storage's address file): baseUrl() and a line feed;
//   POST baseUrl's path + "/zorviforeign_quorvel_co_jp/" + "regist", "transfer" or
//        "transfer_result": 200 with {"error_code":N,...} by TransferStore's rules, or
//        {"error_code":1} for a body that is not the request's JSON object;
//   GET  "/kelpnest/pages/{en,fr,de}/takeover_enable.html": the transfer-enable page (200).
// A request's object has exactly these members, in this order, strings but where noted:
//   regist           uuid, transfer_id, market, data
//   transfer         uuid, transfer_id, market, different_os_enable (true or false)
//   transfer_result  result (0 or 1), uuid, transfer_id, market
// and a uuid that is not empty.
//
// The servers' overrides on the three request paths replace the answer after the request was
// handled, so the store moves on as if the answer had gone out (codes 101 and 106 come only
// from overrides). Each request is logged as method, path, status and error code; never its
// body, which carries the player's ID, password and progress.
#include <memory>
#include <string>

#include "servers/StandInServers.h"
#include "servers/TransferStore.h"

namespace zorvi {

class TransferService {
public:
    // The service's host; ZORVI_GAME_HOSTS (root CMakeLists.txt) lists it too, so that the
    // host's --servers sends it here and the test certificate names it.
    static constexpr const char* kHost = "takeover.quorvel.invalid";
    static constexpr const char* kAddressFilePath = "/kelpnest/app/zorviforeign/conf/takeover_server.conf";
    static constexpr const char* kAppId = "zorviforeign_quorvel_co_jp";

    // "https://" kHost "/takeover": what the address file gives.
    static std::string baseUrl();
    // The path of one request ("regist", "transfer" or "transfer_result").
    static std::string requestPath(const std::string& request);

    // Adds the routes to `servers` (before start()) over the store in `storeFile` (its folder
    // made when missing); an empty
    // `storeFile` makes a new file in a fresh folder under the system's temporary folder and
    // logs its path. The store, which the routes share, for tests to look into; null with a
    // message in `error` when it cannot be opened (no route is added then).
    static std::shared_ptr<TransferStore> install(StandInServers& servers, std::string storeFile,
                                                  std::string& error);
};

}  // namespace zorvi
