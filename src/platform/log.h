#pragma once
// The program's diagnostic log. Messages may carry CP932 text; the default
// sink converts it to UTF-8 and writes to stderr. Tests install their own sink.

#include <functional>
#include <string_view>

namespace kwal::platform {

enum class LogLevel { kDebug, kInfo, kWarning, kError };

using LogSink = std::function<void(LogLevel, std::string_view message)>;

// Messages below this level are dropped (default kInfo; KWAL_LOG=debug lowers it).
void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();

// Replaces the sink; an empty function restores the default stderr sink.
void SetLogSink(LogSink sink);

void LogMessage(LogLevel level, std::string_view message);

// printf-style helpers; the formatted text is cut at 4,095 bytes.
void LogDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kwal::platform
