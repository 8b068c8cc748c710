// zorvi: runs the game on the engine layer, headless or in a desktop window.
#include <iostream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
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
    // The program picks its sound before the game starts; runners made by tests keep the null
    // backend they rely on.
    zorvi::AudioEngine::chooseBackend(options.mute);
    HostRunner runner(options, std::cout);
    if (!runner.start()) return runner.startFailure();
    return runner.run();
}
