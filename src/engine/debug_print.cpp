/*
 * Formats debug messages in a stack buffer for the platform log.
 */
#include "engine/debug_print.h"

#include <cstdarg>
#include <cstdio>

#include "platform/log.h"

namespace kwal {

void KzDebugPrint(const char* format, ...) {
  if (platform::GetLogLevel() > platform::LogLevel::kDebug) return;
  char text[1024];
  va_list args;
  va_start(args, format);
  // A longer message is cut to 1023 characters plus the terminator.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  platform::LogMessage(platform::LogLevel::kDebug, text);
}

}  // namespace kwal
