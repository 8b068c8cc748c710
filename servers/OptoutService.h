#pragma once
// The opt-out service: POST "/pro/optoutrequest" takes one withdrawal of advertising consent.
//
// A body is accepted (200) when it is one JSON object with exactly the members "os",
// "app_name" and "adid", in this order, each a string, and "adid" not empty; anything else
// answers 400. Each accepted body is appended as one line to the log file (line ends that
// stand between its tokens are left out, so a body stays one line). Every request
// gets one diagnostic line with its status and its body's length; the body itself is never
// logged, since it carries the install's identity.
//
// Faults (500, stall, close) come from the servers' overrides and faults, which are applied
// before this handler runs.
#include <memory>
#include <mutex>
#include <string>

#include "servers/StandInServers.h"

namespace zorvi {

class OptoutService {
public:
    static constexpr const char* kPath = "/pro/optoutrequest";

    // Adds the route to `servers` (before start()). An empty `logFile` makes a new file in a
    // fresh folder under the system's temporary folder and prints its path; false with a
    // message in `error` when that cannot be made.
    static bool install(StandInServers& servers, std::string logFile, std::string& error);

    // Whether a body is one the service accepts.
    static bool isAcceptedBody(const std::string& body);
};

}  // namespace zorvi
