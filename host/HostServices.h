#pragma once
// What the host sets up around the game before it launches: the folders, the Java side and,
// on request, the stand-in network services.
#include <memory>
#include <string>

#include "host/HostOptions.h"

namespace zorvi {

class StandInServers;

namespace host {

class HostServices {
public:
    HostServices();
    ~HostServices();

    // Each returns false with a message for the user in `error`.
    bool setUpFolders(const HostOptions& options, std::string& error);
    bool startJava(const HostOptions& options, std::string& error);
    // Starts the services on free loopback ports and sends the game's HTTP there: the game's
    // host names are mapped to them and the test CA is trusted.
    bool startServers(const HostOptions& options, std::string& error);

    StandInServers* servers() const { return servers_.get(); }

private:
    std::unique_ptr<StandInServers> servers_;
};

}  // namespace host
}  // namespace zorvi
