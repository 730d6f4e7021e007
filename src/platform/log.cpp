#include "platform/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/text_encoding.h"

namespace kwal::platform {
namespace {

LogLevel InitialLevel() {
  const char* setting = std::getenv("KWAL_LOG");
  if (setting == nullptr) return LogLevel::kInfo;
  if (std::strcmp(setting, "debug") == 0) return LogLevel::kDebug;
  if (std::strcmp(setting, "warning") == 0) return LogLevel::kWarning;
  if (std::strcmp(setting, "error") == 0) return LogLevel::kError;
  return LogLevel::kInfo;
}

LogLevel g_level = InitialLevel();
LogSink g_sink;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::kDebug: return "debug";
    case LogLevel::kInfo: return "info";
    case LogLevel::kWarning: return "warning";
    case LogLevel::kError: return "error";
  }
  return "?";
}

void LogFormatted(LogLevel level, const char* format, va_list args) {
  if (level < g_level) return;
  char buffer[4096];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  LogMessage(level, buffer);
}

}  // namespace

void SetLogLevel(LogLevel level) { g_level = level; }
LogLevel GetLogLevel() { return g_level; }
void SetLogSink(LogSink sink) { g_sink = std::move(sink); }

void LogMessage(LogLevel level, std::string_view message) {
  if (level < g_level) return;
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  // Game text is CP932; file names and library messages arrive as UTF-8.
  // Japanese CP932 text is almost never well-formed UTF-8: its lead bytes
  // 0x81-0x9F cannot start a UTF-8 sequence. Text read from outside (a data
  // file, a server's answer) reaches the terminal without the control
  // characters that would steer it.
  std::string text = EscapeControlCharacters(IsValidUtf8(message) ? message : Cp932ToUtf8(message));
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::fprintf(stderr, "kwal %s: %s\n", LevelName(level), text.c_str());
}

#define KWAL_DEFINE_LOG_FUNCTION(name, level) \
  void name(const char* format, ...) {         \
    va_list args;                              \
    va_start(args, format);                    \
    LogFormatted(level, format, args);         \
    va_end(args);                              \
  }
KWAL_DEFINE_LOG_FUNCTION(LogDebug, LogLevel::kDebug)
KWAL_DEFINE_LOG_FUNCTION(LogInfo, LogLevel::kInfo)
KWAL_DEFINE_LOG_FUNCTION(LogWarning, LogLevel::kWarning)
KWAL_DEFINE_LOG_FUNCTION(LogError, LogLevel::kError)
#undef KWAL_DEFINE_LOG_FUNCTION

}  // namespace kwal::platform
