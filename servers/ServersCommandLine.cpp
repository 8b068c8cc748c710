/*
 * Reads the program's arguments from left to right into the struct's options, settings and faults.
 * Flags are dealt with first; any other name must be in the list of valued options and takes the
 * next argument as its value. The fault options fill one local fault that is stored after the
 * loop, so their order does not matter. Values read before a bad argument stay set when parse
 * returns false.
 */
#include "servers/ServersCommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace zorvi {
namespace {

// Accepts a decimal number only if strtol uses up the whole text: "80x" stops at the x and is
// refused. out is written only on success.
bool parseNumber(const std::string& text, long low, long high, int& out) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it, so an old error would otherwise refuse
    // a good number.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // The range is checked while the value is still a long, before the cast to int could cut it.
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

// Maps a word to its enum value by exact match; with no match, out keeps what it had.
template <class T>
bool pick(const std::string& value, std::initializer_list<std::pair<const char*, T>> choices, T& out) {
    for (const auto& [name, choice] : choices) {
        if (value == name) {
            out = choice;
            return true;
        }
    }
    return false;
}

}  // namespace

const char* ServersCommandLine::usage() {
    return "usage: zorvi-servers [--http-port N] [--https-port N] [--root DIR]\n"
           "                     [--cert FILE] [--key FILE] [--log-requests] [--config FILE]\n"
           "                     [--fault 500|stall|close [--fault-path PREFIX]\n"
           "                      [--fault-on http|https|both] [--stall-seconds N]]\n";
}

bool ServersCommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    StandInServers::Fault fault;
    bool hasFault = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help") {
            // Does not end the parsing, so a bad argument after --help still makes parse fail.
            help = true;
            continue;
        }
        if (name == "--log-requests") {
            options.logRequests = true;
            continue;
        }
        // Each name here needs a branch in the chain below; without one, its value would be taken
        // and silently dropped.
        static const char* const valued[] = {"--http-port", "--https-port", "--root", "--cert",
                                             "--key", "--fault", "--fault-path", "--fault-on",
                                             "--stall-seconds", "--config"};
        if (std::find(std::begin(valued), std::end(valued), name) == std::end(valued)) {
            error = "unknown option " + name;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like: in "--root --help", the folder is
        // "--help" and no help is asked for.
        const std::string& value = args[++i];
        bool ok = true;
        if (name == "--http-port") {
            ok = parseNumber(value, 0, 65535, options.httpPort);
        } else if (name == "--https-port") {
            ok = parseNumber(value, 0, 65535, options.httpsPort);
        } else if (name == "--root") {
            options.root = value;
        } else if (name == "--cert") {
            options.certFile = value;
        } else if (name == "--key") {
            options.keyFile = value;
        } else if (name == "--fault") {
            hasFault = true;
            ok = pick(value,
                      {{"500", StandInServers::FaultKind::Status500},
                       {"stall", StandInServers::FaultKind::Stall},
                       {"close", StandInServers::FaultKind::Close}},
                      fault.kind);
        } else if (name == "--fault-path") {
            ok = !value.empty() && value[0] == '/';
            fault.pathPrefix = value;
        } else if (name == "--fault-on") {
            ok = pick(value,
                      {{"http", StandInServers::Listener::Http},
                       {"https", StandInServers::Listener::Https},
                       {"both", StandInServers::Listener::Both}},
                      fault.on);
        } else if (name == "--stall-seconds") {
            ok = parseNumber(value, 0, 3600, fault.stallSeconds);
        } else if (name == "--config") {
            // load has already written its own message, which the general "bad value" text must
            // not replace.
            if (!settings.load(value, error)) return false;
            // The file can only switch logging on, so a false in it does not undo --log-requests,
            // whichever comes first.
            if (settings.logRequests) options.logRequests = true;
        }
        if (!ok) {
            error = "bad value for " + name + ": \"" + value + "\"";
            return false;
        }
    }
    // At most one fault comes from a command line, and a repeated --fault replaces the kind of the
    // one before.
    if (hasFault) faults.push_back(fault);
    return true;
}

}  // namespace zorvi
