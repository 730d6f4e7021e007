/*
 * Appends window messages to `out` and turns UTF-8 input into CP932. Editing text sets
 * state.composing; the next committed text reads and clears it to choose between one result
 * message and one message per character. Positions arrive in code points and leave as CP932 byte
 * offsets.
 */
#include "platform/textinput/text_events.h"

#include <algorithm>
#include <string>

#include "platform/text_encoding.h"

namespace kwal::platform {
namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The first `characters` code points of UTF-8 text (all of it when shorter).
std::string_view Utf8Prefix(std::string_view text, int characters) {
  std::size_t end = 0;
  for (int i = 0; i < characters && end < text.size(); ++i) {
    // Steps over a lead byte, then its continuation bytes (10xxxxxx), so the cut never splits a
    // character.
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

int Cp932Length(std::string_view utf8) { return static_cast<int>(Utf8ToCp932(utf8).size()); }

}  // namespace

void TranslateCommittedText(std::string_view text, TextEventState& state, std::vector<WindowMessage>& out) {
  // Must be read before the flag is cleared: ASCII committed after an editing event is still a
  // conversion result.
  const bool converted = state.composing || !IsAscii(text);
  state.composing = false;
  // An empty commit ends the conversion but sends nothing.
  if (text.empty()) return;
  if (converted) {
    WindowMessage message{MessageKind::kImeComposition, kCompositionResult};
    message.text = Utf8ToCp932(text);
    out.push_back(std::move(message));
    return;
  }
  for (const char c : text) {
    WindowMessage message{MessageKind::kChar, static_cast<unsigned char>(c)};
    message.repeat = state.last_key_repeat;
    out.push_back(std::move(message));
  }
}

void TranslateEditingText(std::string_view text, int start, int length, TextEventState& state,
                          std::vector<WindowMessage>& out) {
  state.composing = !text.empty();
  WindowMessage message{MessageKind::kImeComposition, kCompositionString};
  message.text = Utf8ToCp932(text);
  // For three kana with start 1 and length 1, the prefix is 3 UTF-8 bytes, so cursor and
  // target_start are 2 and target_length is 2.
  const std::string_view before = Utf8Prefix(text, std::max(start, 0));
  message.cursor = Cp932Length(before);
  if (length > 0 && before.size() < text.size()) {
    const std::string_view selected = Utf8Prefix(text.substr(before.size()), length);
    message.target_start = message.cursor;
    message.target_length = Cp932Length(selected);
  }
  out.push_back(std::move(message));
}

}  // namespace kwal::platform
