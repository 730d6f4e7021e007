/*
 * Answers message boxes without showing them: each is recorded and logged, and the caller gets its
 * answer at once.
 */
#include "platform/message_box.h"

#include <string>

#include "platform/log.h"

namespace kwal::platform {

MessageBoxAnswer HeadlessMessageBoxes::Show(std::string_view caption, std::string_view text,
                                            MessageBoxKind kind) {
  // Recorded before logging, so shown() has the box even when the log level drops its line.
  shown_.push_back({std::string(caption), std::string(text), kind});
  // The log sink converts CP932, so the bytes go through unchanged.
  const std::string line = std::string(caption) + ": " + std::string(text);
  if (kind == MessageBoxKind::kYesNoQuestion) {
    LogInfo("%s (answered %s)", line.c_str(), question_answer_ == MessageBoxAnswer::kYes ? "yes" : "no");
    return question_answer_;
  }
  LogWarning("%s", line.c_str());
  return MessageBoxAnswer::kOk;
}

}  // namespace kwal::platform
