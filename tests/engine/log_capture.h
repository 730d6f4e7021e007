#pragma once
// Collects what the engine logs while a test runs (debug level included).

#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace kwal::testing {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Messages of at least `level` that contain `text`.
  int Count(std::string_view text, platform::LogLevel level = platform::LogLevel::kDebug) const;
  bool Has(std::string_view text, platform::LogLevel level = platform::LogLevel::kDebug) const {
    return Count(text, level) > 0;
  }
  int ErrorCount() const { return Count("", platform::LogLevel::kError); }
  void Clear() { messages_.clear(); }
  std::string Dump() const;

 private:
  struct Message {
    platform::LogLevel level;
    std::string text;
  };
  std::vector<Message> messages_;
  platform::LogLevel previous_level_;
};

}  // namespace kwal::testing
