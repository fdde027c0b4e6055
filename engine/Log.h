#pragma once

#include <functional>
#include <string>

namespace pine {

enum class LogLevel { Debug, Info, Warning, Error };

// One line to the log sink (standard error unless replaced).
void log(LogLevel level, const std::string& tag, const std::string& text);

// Tests and the simulator capture log lines by replacing the sink; an empty
// function restores standard error.
using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& text)>;
void setLogSink(LogSink sink);

}  // namespace pine
