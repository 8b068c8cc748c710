#pragma once
// Command line of the desktop host.
#include <string>
#include <vector>

namespace zorvi {
namespace host {

struct HostOptions {
    int width = 640;
    int height = 1136;
    long frames = -1;  // -1: until the game or the script ends
    bool dump = false;
    bool realtime = false;
    std::string scriptFile;
    std::string scriptText;  // a script given inline (the default run's)
    std::string startScene;
    std::vector<std::string> startSceneArgs;
    std::string dataDir = "./zorvi-data/";
    std::string assetsDir;  // empty: the build's generated assets
    std::string deviceFile;
    bool servers = false;
    std::string serversConfig;  // the stand-in services' settings file (with --servers)
    // The Java stand-in; tests of the runner that need no Java turn it off.
    bool java = true;
};

// Parses argv; on failure returns false with a message for the user in `error`. With no
// arguments at all the options are those of the default run (defaultRunOptions).
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);

const char* hostUsage();

// The default run: a fresh install (a new data folder under the system's temporary folder)
// with the built-in profile, driven by the built-in script through the first run, dumping
// what it shows.
HostOptions defaultRunOptions();

}  // namespace host
}  // namespace zorvi
