#include "host/HostOptions.h"

#include "host/HostScript.h"
#include "servers/ServersSettings.h"

#include <stdlib.h>

namespace zorvi {
namespace host {
namespace {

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

}  // namespace

const char* hostUsage() {
    return "usage: zorvi [--size WxH] [--frames N] [--realtime] [--dump] [--script FILE]\n"
           "             [--data DIR] [--assets DIR] [--device FILE] [--servers]\n"
           "             [--servers-config FILE]\n"
           "             [--start-scene NAME ARG...]\n";
}

HostOptions defaultRunOptions() {
    HostOptions o;
    char dir[] = "/tmp/zorvi-run-XXXXXX";
    if (::mkdtemp(dir)) o.dataDir = withSlash(dir);
    o.dump = true;
    o.servers = true;
    // What the game shows of a first run so far: the launch and its first screen.
    o.scriptText =
        "# the default run\n"
        "wait-scene 10005 120\n"
        "wait 60\n";
    return o;
}

bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    if (args.empty()) {
        out = defaultRunOptions();
        return true;
    }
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
    return true;
}

}  // namespace host
}  // namespace zorvi
