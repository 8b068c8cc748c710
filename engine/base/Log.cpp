/*
 * Formats each message into one string, then hands it to the installed sink or writes it to
 * stderr. One mutex guards both the sink slot and the stderr write. `log` copies the sink out
 * under that mutex and calls it after unlocking, so a sink may itself call `log` or `setLogSink`.
 * LogCapture is built on this: it swaps its own sink in and puts the previous one back when it
 * dies, so nested captures must end in reverse order.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>

namespace zorvi {
namespace {

// A function-local static, like the sink below, so `log` already works in static initialisers of
// other files.
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up an argument list, and the real formatting below needs an unread one.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        // One extra byte for the terminator vsnprintf writes: "ab" gives n = 2, a buffer of 3,
        // then a cut back to 2.
        line.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(&line[0], line.size(), format, args);
        line.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    while (!line.empty() && line.back() == '\n') line.pop_back();

    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        sink = currentSink();
    }
    if (sink) {
        sink(line);
    } else {
        std::lock_guard<std::mutex> lock(sinkMutex());
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

// Owned jointly by the capture and its sink, because another thread may still be calling a copied
// sink after the capture is gone.
struct LogCapture::Shared {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

LogCapture::LogCapture() : shared_(std::make_shared<Shared>()) {
    std::shared_ptr<Shared> shared = shared_;
    previous_ = setLogSink([shared](const std::string& line) {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->lines.push_back(line);
    });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->lines;
}

bool LogCapture::contains(const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    for (const auto& l : shared_->lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::count(const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    int n = 0;
    // Adds one per matching line, however often the fragment occurs in it.
    for (const auto& l : shared_->lines) n += l.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->lines.clear();
}

}  // namespace zorvi
