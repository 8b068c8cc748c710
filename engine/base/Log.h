#pragma once
// The engine's log. Every diagnostic of the engine and the game goes through `log`.
// Lines go to stderr unless a sink is installed; tests install one to read them.
// Safe from any thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zorvi {

using LogSink = std::function<void(const std::string& line)>;

// printf-style; one call is one line (a trailing newline is not needed).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Installs a sink and returns the previous one; an empty sink restores stderr.
LogSink setLogSink(LogSink sink);

// Collects log lines while it lives, for tests and tools.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(const std::string& fragment) const;
    // How many lines hold `fragment`.
    int count(const std::string& fragment) const;
    void clear();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    LogSink previous_;
};

}  // namespace zorvi
