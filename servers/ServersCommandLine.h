#pragma once
// The zorvi-servers program's options:
//   --http-port N  --https-port N   listener ports (0, the default, picks free ones)
//   --root DIR                      folder of static files (the content storage)
//   --cert FILE  --key FILE         server certificate and key (default: the build's test ones)
//   --fault 500|stall|close         a fault for fault tests, for paths under --fault-path
//   --fault-path PREFIX             (default "/") on --fault-on http|https|both (default both);
//   --stall-seconds N               how long a stall holds a request (default 10)
//   --log-requests                  one line per request on stderr
//   --config FILE                   the JSON settings file (servers/ServersSettings.h)
//   --help
#include <string>
#include <vector>

#include "servers/ServersSettings.h"
#include "servers/StandInServers.h"

namespace zorvi {

struct ServersCommandLine {
    StandInServers::Options options;
    std::vector<StandInServers::Fault> faults;
    ServersSettings settings;
    bool help = false;

    // Reads the arguments after the program name; false with a message in error when one is
    // unknown, lacks its value or has a bad value.
    bool parse(const std::vector<std::string>& args, std::string& error);

    static const char* usage();
};

}  // namespace zorvi
