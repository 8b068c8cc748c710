#pragma once
// The stand-in services' settings file (zorvi-servers --config FILE, the host's
// --servers-config FILE), JSON:
//   {"time": [A, A, A, A], "overrides": [O, ...], "log_requests": true}
// "time": one answer per time address in the game client's order (HTTPS primary, HTTPS
// secondary, HTTP primary, HTTP secondary); missing entries answer the current time. Each A
// is one of {"now": true}, {"text": "..."} (a 200 with that time line), {"shift_days": N}
// (the current time N days on), {"body": "..."} (a 200 with that body), {"status": N},
// {"stall": SECONDS} (held, then the current time), {"close": true}.
// "overrides": answers for one exact path (the content storage's files), each
//   {"path": "/...", one answer, "count": N}
// with the answer a "status" (optionally with "body" or "body_file"), a "body" or
// "body_file" alone (status 200), a "stall" (held, then the normal answer) or "close";
// "body_file" is relative to the settings file; "count" limits it to the first N requests.
// "log_requests": one line per request (method, path, status, body length).
// "optout_log": the file the opt-out service appends each accepted body to (relative to the
// settings file); without it, a new file in a temporary folder, whose path is logged.
// "transfer_store": the transfer service's SQLite file (relative to the settings file), kept
// from run to run; without it, a new file in a temporary folder, whose path is logged.
// Every key is optional; an unknown key or a malformed entry makes loading fail with a
// message naming it.
#include <string>
#include <vector>

#include "servers/StandInServers.h"

namespace zorvi {

struct ServersSettings {
    std::vector<StandInServers::Answer> time;
    std::vector<StandInServers::Override> overrides;
    bool logRequests = false;
    std::string optoutLog;
    std::string transferStore;

    // false with a message in error when the file cannot be read or is not a valid settings
    // file; the settings are left as they were then.
    bool load(const std::string& file, std::string& error);
    // The same for a text; baseDir (ending in '/', or empty) resolves "body_file".
    bool parse(const std::string& json, const std::string& baseDir, std::string& error);

    // Installs the time service with these answers, the opt-out and transfer services and the
    // overrides.
    void applyTo(StandInServers& servers) const;
};

}  // namespace zorvi
