/*
 * Writes log lines to a replaceable sink or, while none is set, to standard error, one line at a
 * time under a mutex.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace pine {
namespace {

std::mutex sinkMutex;
LogSink sink;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warning: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

}  // namespace

void log(LogLevel level, const std::string& tag, const std::string& text) {
    std::lock_guard lock(sinkMutex);
    if (sink) {
        // Runs with the mutex held, so a sink must not call log() or setLogSink().
        sink(level, tag, text);
        return;
    }
    std::fprintf(stderr, "%s/%s: %s\n", levelName(level), tag.c_str(), text.c_str());
}

void setLogSink(LogSink s) {
    std::lock_guard lock(sinkMutex);
    sink = std::move(s);
}

}  // namespace pine
