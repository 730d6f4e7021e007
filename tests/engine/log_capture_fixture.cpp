/*
 * Routes log messages into `messages_` while the object lives, with the level lowered to debug so
 * that the quieter ones arrive too. The sink captures `this`, so the destructor must clear it;
 * otherwise later messages would reach a dead object.
 */
#include "log_capture.h"

namespace kwal::testing {

LogCapture::LogCapture() : previous_level_(platform::GetLogLevel()) {
  platform::SetLogLevel(platform::LogLevel::kDebug);
  platform::SetLogSink([this](platform::LogLevel level, std::string_view text) {
    messages_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  platform::SetLogSink({});
  platform::SetLogLevel(previous_level_);
}

int LogCapture::Count(std::string_view text, platform::LogLevel level) const {
  int count = 0;
  for (const Message& message : messages_) {
    if (message.level >= level && message.text.find(text) != std::string::npos) ++count;
  }
  return count;
}

std::string LogCapture::Dump() const {
  std::string text;
  for (const Message& message : messages_) text += message.text + "\n";
  return text;
}

}  // namespace kwal::testing
