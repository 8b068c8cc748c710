// zorvi-servers: the stand-in network services as a program of their own. Prints the
// listeners' addresses, then serves until SIGINT or SIGTERM.
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "servers/ServersCommandLine.h"
#include "servers/StandInServers.h"

int main(int argc, char** argv) {
    zorvi::ServersCommandLine commandLine;
    std::string error;
    if (!commandLine.parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "zorvi-servers: %s\n%s", error.c_str(), zorvi::ServersCommandLine::usage());
        return 2;
    }
    if (commandLine.help) {
        std::fputs(zorvi::ServersCommandLine::usage(), stdout);
        return 0;
    }

    // Blocked before any thread starts, so that every thread leaves them to sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    zorvi::StandInServers servers(commandLine.options);
    commandLine.settings.applyTo(servers);
    for (const auto& fault : commandLine.faults) servers.addFault(fault);
    if (!servers.start()) return 1;
    std::printf("http: %s:%d\nhttps: %s:%d\n", servers.host().c_str(), servers.httpPort(),
                servers.host().c_str(), servers.httpsPort());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    servers.stop();
    return 0;
}
