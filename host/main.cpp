// zorvi: runs the game headless on the engine layer.
#include <iostream>
#include <string>
#include <vector>

#include "host/HostOptions.h"
#include "host/HostRunner.h"

int main(int argc, char** argv) {
    using namespace zorvi::host;
    std::vector<std::string> args(argv + 1, argv + argc);
    HostOptions options;
    std::string error;
    if (!parseHostOptions(args, options, error)) {
        if (!error.empty()) std::cerr << "zorvi: " << error << "\n";
        std::cerr << hostUsage();
        return error.empty() ? kExitOk : kExitUsage;
    }
    HostRunner runner(options, std::cout);
    if (!runner.start()) return kExitStart;
    return runner.run();
}
