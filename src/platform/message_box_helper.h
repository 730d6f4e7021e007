#pragma once
// The game's message boxes are shown by the game's own executable started
// afresh as a helper: "kwal --message-box KIND CAPTION TEXT" shows one box
// (caption and text in CP932) and ends with the answer as its exit status.
// The game waits for it through platform/notice_process.h, so a box never
// outlives the game and never runs in a copy of the game's threaded process.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/message_box.h"

namespace kwal::platform {

inline constexpr char kMessageBoxHelperSwitch[] = "--message-box";

// Whether this process was started as the helper.
bool IsMessageBoxHelperCall(int argc, char** argv);
// The helper's whole run: shows the box and returns the exit status that
// answers it. SIGTERM, SIGINT and SIGHUP end the helper's process group (the
// box may be drawn by a process the helper started).
int RunMessageBoxHelper(int argc, char** argv);

// The game's side: each box is one run of `program` (the game's own
// executable) as the helper. When no box can be shown, when the time limit
// passes or SIGTERM or SIGINT ends the wait, the text goes to the log and a
// question counts as answered No.
class HelperMessageBoxes final : public MessageBoxes {
 public:
  explicit HelperMessageBoxes(std::string program,
                              std::optional<std::chrono::milliseconds> time_limit = std::nullopt)
      : program_(std::move(program)), time_limit_(time_limit) {}

  MessageBoxAnswer Show(std::string_view caption, std::string_view text, MessageBoxKind kind) override;

 private:
  std::string program_;
  std::optional<std::chrono::milliseconds> time_limit_;
};

}  // namespace kwal::platform
