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
    // Printed as the last line, after the final dump, when the script has run to its end with
    // the running scene's layer tagged completionSceneTag (-1: whatever scene runs).
    std::string completionLine;
    long completionSceneTag = -1;
    std::string startScene;
    std::vector<std::string> startSceneArgs;
    std::string dataDir = "./zorvi-data/";
    std::string assetsDir;  // empty: the build's generated assets
    std::string deviceFile;
    bool servers = false;
    std::string serversConfig;  // the stand-in services' settings file (with --servers)
    // Screenshots go here when set (the default run makes a folder of its own).
    std::string screenshotDir;
    bool window = false;
    float windowScale = 0;  // <= 0: the largest scale up to 1 that fits the desktop
    bool mute = false;      // the null audio backend whatever devices there are
    // The Java stand-in; tests of the runner that need no Java turn it off.
    bool java = true;
};

// Parses argv; on failure returns false with a message for the user in `error`. With no
// arguments at all the options are those of the default run (defaultRunOptions). `--window`
// with nothing beside it but `--window-scale` and `--mute` is the default run's set-up (the
// fresh data folder, the built-in profile, the stand-in services) without its script,
// screenshots or dump, played by a person until the window closes.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);

const char* hostUsage();

// Where a fresh install keeps the built-in device profile and the Java side's record, in
// its data folder.
constexpr const char* kBuiltInProfileFile = "device-profile.json";
constexpr const char* kBuiltInRecordFile = "java-record.jsonl";

// The default run: a fresh install (a new data folder under the system's temporary folder)
// with the built-in profile written into it (version 100, device language "en", the language
// list answering English, the record file in the data folder) and the stand-in services,
// paced as --realtime and driven by the built-in script through the first run, dumping what
// it shows and writing its screenshots to a new folder of their own. When it has reached the
// title it ends with the line "first-run: title reached, data in <folder>". False with a
// message when the profile cannot be written.
bool defaultRunOptions(HostOptions& out, std::string& error);

}  // namespace host
}  // namespace zorvi
