#pragma once
// Text input for the text fields of the front end (name entry, the one-line
// text box, the pop-up windows), through the program's one input-method
// context. The window's character and input-method messages are turned into
// a typed-character buffer, and the conversion in progress (its string,
// clause offsets, attribute bytes and cursor) is kept for the field to
// show. The game switches the input method between its input modes. This is
// apart from the keyboard channels, which the typing game itself reads.
//
// All text is CP932. The typed-character buffer holds at most
// kTypedTextLimit bytes, the longest text a text field takes; what would go
// past it is dropped a whole character at a time. The system's input method
// names at most the part of a conversion it is converting: that part is the
// target clause (attribute kAttributeTargetConverted), the rest are clauses
// of kAttributeInput before and after it.

#include <cstdint>

#include "platform/textinput/input_method_context.h"
#include "platform/window.h"

namespace kwal {

// The game's input modes.
inline constexpr std::int32_t kInputModeClosed = 0;
inline constexpr std::int32_t kInputModeHiragana = 1;      // native and full-width
inline constexpr std::int32_t kInputModeKatakana = 2;      // full-width
inline constexpr std::int32_t kInputModeHalfKatakana = 3;  // never set by the game
inline constexpr std::int32_t kInputModeFullAlphanumeric = 4;
inline constexpr std::int32_t kInputModeHalfAlphanumeric = 5;
inline constexpr std::int32_t kInputModeOff = 6;  // no conversion, no context on the window

inline constexpr std::size_t kTypedTextLimit = 511;
// The longest conversion in progress or finished conversion read at once.
inline constexpr std::size_t kCompositionReadLimit = 1024;
inline constexpr std::uint8_t kAttributeInput = 0;
inline constexpr std::uint8_t kAttributeTargetConverted = 1;

// `InitImeContext`: takes the window's context (false for none), closes the
// input method and moves the system's composition window out of sight.
bool InitImeContext(platform::InputMethodContext* context);
// `ReleaseImeContext`: closes the input method, gives the window its
// context back and lets go of it (application clean-up).
void ReleaseImeContext();

// `OnCharMessage`: 0 when the message is consumed, 1 when the window
// procedure goes on with it. Every window message is offered here first.
int OnCharMessage(const platform::WindowMessage& message);

bool IsImeOpen();
void OpenIme();
void CloseIme();
// False for a mode the game cannot set (3 and anything outside 1-6) or
// without a context.
bool SetImeMode(std::int32_t mode);
// The mode the conversion status stands for (also stored as the input
// mode); 0 for a status that is none of them. Half-width katakana is turned
// into full-width katakana.
std::int32_t GetImeMode();
std::int32_t GetInputMode();

// Null while the buffer is empty; else NUL-ended.
const char* GetTypedText();
const char* GetCompositionText();
// One byte per byte of the conversion; null while there is none.
const std::uint8_t* GetCompositionAttrs();
std::int32_t GetCompositionCursor();
std::int32_t GetClauseCount();
// 0 for an index outside the list.
std::int32_t GetClause(std::int32_t index);
void ClearImeBuffers();
void DropLastTypedChar();

}  // namespace kwal
