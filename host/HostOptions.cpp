#include "host/HostOptions.h"

#include "host/HostScript.h"
#include "servers/ServersSettings.h"

#include <stdlib.h>

#include <fstream>

namespace zorvi {
namespace host {
namespace {

constexpr float kMaxWindowScale = 4;

bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    long lw = 0, lh = 0;
    if (x == std::string::npos || !parseWholeNumber(text.substr(0, x), lw) ||
        !parseWholeNumber(text.substr(x + 1), lh) || lw <= 0 || lh <= 0 || lw > 16384 || lh > 16384)
        return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

// A new folder under /tmp named after `prefix`, or `fallback` when none can be made.
std::string freshFolder(const std::string& prefix, const std::string& fallback) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (!::mkdtemp(&pattern[0])) return fallback;
    return withSlash(pattern);
}

// The device a fresh install plays on: an up-to-date English phone whose player picks
// English in the language list; the Java side's calls and entries go to the record file.
std::string builtInProfileText() {
    return std::string("{\n"
                       "  \"version_code\": 100,\n"
                       "  \"device_language\": \"en\",\n"
                       "  \"language_answer\": 0,\n"
                       "  \"record_file\": \"") +
           kBuiltInRecordFile + "\"\n}\n";
}

// Splash, language list and its two popups, start page and its privacy popup, opening, name
// entry with the offered name, the prologue tapped through to its end popup, how-to, and the
// title. The waits are frames of a paced run: the Java side and the services answer in
// wall-clock time.
constexpr const char* kDefaultRunScript =
    "# the default run: a first run from the splash to the title\n"
    "wait-scene 10005 120\n"
    "wait-scene 10004 300\n"
    "wait-picture Common/btn_ok_simple.png 600\n"
    "wait 30\n"
    "tap-picture Common/btn_ok_simple.png\n"
    "wait-picture Common/btn_ok_simple.png 120\n"
    "wait 30\n"
    "tap-picture Common/btn_ok_simple.png\n"
    "wait-scene 10013 300\n"
    "wait-picture Common/zorviforeign_btn_gamestart_submit.png 1800\n"
    "wait 30\n"
    "tap-picture Common/zorviforeign_btn_gamestart_submit.png\n"
    "wait-scene 10009 600\n"
    "wait-scene 10004 3600\n"
    "wait-picture Intro/btn_start.png 120\n"
    "tap-picture Intro/btn_start.png\n"
    "wait-scene 10001 300\n"
    "tap-until-picture 320 568 Common/btn_ok_simple.png 400\n"
    "wait 30\n"
    "tap-picture Common/btn_ok_simple.png\n"
    "wait-scene 10003 300\n"
    "wait-picture Common/btn_to_top.png 120\n"
    "tap-picture Common/btn_to_top.png\n"
    "wait-scene 10000 300\n"
    "wait 60\n";

// A fresh install with the built-in profile, written into its data folder, and the stand-in
// services. False when the profile cannot be written.
bool freshInstallOptions(HostOptions& o, std::string& error) {
    o = HostOptions();
    o.dataDir = freshFolder("zorvi-run", o.dataDir);
    o.servers = true;
    o.deviceFile = o.dataDir + kBuiltInProfileFile;
    std::ofstream profile(o.deviceFile, std::ios::trunc);
    profile << builtInProfileText();
    profile.close();
    if (!profile) {
        error = "cannot write the built-in device profile " + o.deviceFile;
        return false;
    }
    return true;
}

// Options that only change how the run is shown or heard, not what it plays.
bool isPresentationOption(const std::string& a) {
    return a == "--window" || a == "--window-scale" || a == "--mute";
}

// True when the arguments ask for a window and nothing but its presentation.
bool isPlainWindowRun(const std::vector<std::string>& args) {
    bool window = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!isPresentationOption(args[i])) return false;
        if (args[i] == "--window") window = true;
        if (args[i] == "--window-scale") ++i;
    }
    return window;
}

}  // namespace

const char* hostUsage() {
    return "usage: zorvi [--size WxH] [--frames N] [--realtime] [--dump] [--script FILE]\n"
           "             [--data DIR] [--assets DIR] [--device FILE] [--servers]\n"
           "             [--servers-config FILE]\n"
           "             [--screenshot DIR] [--window [--window-scale F]] [--mute]\n"
           "             [--start-scene NAME ARG...]\n";
}

bool defaultRunOptions(HostOptions& o, std::string& error) {
    if (!freshInstallOptions(o, error)) return false;
    o.screenshotDir = freshFolder("zorvi-shots", "./zorvi-screenshots/");
    o.dump = true;
    o.realtime = true;
    o.scriptText = kDefaultRunScript;
    o.completionLine = "first-run: title reached, data in " + o.dataDir;
    o.completionSceneTag = 10000;
    return true;
}

bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    if (args.empty()) return defaultRunOptions(out, error);
    if (isPlainWindowRun(args) && !freshInstallOptions(out, error)) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, out.width, out.height)) {
                error = "--size takes WxH with positive numbers, not '" + v + "'";
                return false;
            }
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!parseWholeNumber(v, out.frames) || out.frames < 0) {
                error = "--frames takes a whole number of frames, not '" + v + "'";
                return false;
            }
        } else if (a == "--dump") {
            out.dump = true;
        } else if (a == "--realtime") {
            out.realtime = true;
        } else if (a == "--script") {
            if (!value(out.scriptFile)) return false;
        } else if (a == "--data") {
            if (!value(v)) return false;
            out.dataDir = withSlash(v);
        } else if (a == "--assets") {
            if (!value(v)) return false;
            out.assetsDir = withSlash(v);
        } else if (a == "--device") {
            if (!value(out.deviceFile)) return false;
        } else if (a == "--servers") {
            out.servers = true;
        } else if (a == "--servers-config") {
            if (!value(out.serversConfig)) return false;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--screenshot needs a folder";
                return false;
            }
            out.screenshotDir = withSlash(v);
        } else if (a == "--window") {
            out.window = true;
        } else if (a == "--window-scale") {
            if (!value(v)) return false;
            if (!parseNumber(v, out.windowScale) || !(out.windowScale > 0) ||
                out.windowScale > kMaxWindowScale) {
                error = "--window-scale takes a number above 0 and at most 4, not '" + v + "'";
                return false;
            }
        } else if (a == "--mute") {
            out.mute = true;
        } else if (a == "--start-scene") {
            if (!value(out.startScene)) return false;
            // Everything up to the next option belongs to the scene.
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                out.startSceneArgs.push_back(args[++i]);
        } else if (a == "--help" || a == "-h") {
            error = "";
            return false;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    if (!out.serversConfig.empty()) {
        ServersSettings settings;
        if (!out.servers) {
            error = "--servers-config needs --servers";
            return false;
        }
        // Read now, so that a bad file is a usage error like any bad option value.
        if (!settings.load(out.serversConfig, error)) return false;
    }
    if (out.windowScale > 0 && !out.window) {
        error = "--window-scale goes with --window";
        return false;
    }
    return true;
}

}  // namespace host
}  // namespace zorvi
