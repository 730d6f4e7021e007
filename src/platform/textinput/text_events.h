#pragma once
// What the desktop's input method sends a text field, as window messages:
// text committed by a key or a conversion, and the conversion in progress.
// SDL's text and editing events and a replay's text events both come in
// here, so a replayed name reaches the game exactly as a typed one does.
//
// Text arrives the way the game's text fields expect it from an input
// method: a typed character that no conversion produced becomes character
// messages (one per CP932 byte, marked auto-repeat when its key-down was);
// a finished conversion (text committed after an editing event, or any text
// outside ASCII) becomes one composition message with the result; an
// editing event becomes a composition message with the conversion in
// progress, its cursor and, when the input method marks part of it as
// selected, that part as the target clause.

#include <string_view>
#include <vector>

#include "platform/window.h"

namespace kwal::platform {

// What the translation remembers from one event to the next.
struct TextEventState {
  // A conversion is in progress: the last editing event had text.
  bool composing = false;
  // The last key-down was an auto-repeat; the characters it types are too.
  bool last_key_repeat = false;
};

void TranslateCommittedText(std::string_view utf8, TextEventState& state, std::vector<WindowMessage>& out);

// `start` and `length` count characters (code points), as SDL's do: the
// cursor, and the selected part (none when `length` is 0 or less).
void TranslateEditingText(std::string_view utf8, int start, int length, TextEventState& state,
                          std::vector<WindowMessage>& out);

}  // namespace kwal::platform
