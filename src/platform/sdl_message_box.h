#pragma once
// A message box drawn by SDL, in the process that calls it (the game's
// message-box helper; see platform/message_box_helper.h).

#include <optional>
#include <string_view>

#include "platform/message_box.h"

namespace kwal::platform {

// Shows the box (caption and text in CP932) and waits for its answer;
// nothing when SDL cannot show one (no display). No is the default button of
// a question, for Return and Escape alike.
std::optional<MessageBoxAnswer> ShowSdlMessageBox(std::string_view caption, std::string_view text,
                                                  MessageBoxKind kind);

}  // namespace kwal::platform
