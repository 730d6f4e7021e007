#pragma once
// The selection controller behind every menu, pop-up and clone screen. A
// screen embeds one, sets it up after Init and steps it once per frame: it
// moves a row index (pad left and right) and a column index (pad up and
// down), plays the sound of each move and calls the screen's decide or
// cancel callback. It also carries the profile screens' Alt+F2 and Alt+F3
// back-outs, so every screen that steps a cursor honours them.
//
// Orientation: a horizontal strip of N entries is N rows of one column; a
// vertical list is one row of N columns.

#include <cstdint>

#include "app/menu/menu_cursor_context.h"

namespace kwal {

struct MenuCursor;

// Receives the cursor, 0 for a press (or `delayValue` for a delayed decide)
// and the screen's pointer; true when it consumed the press.
using MenuCursorCallback = bool (*)(MenuCursor& cursor, std::int32_t value, void* user_data);

// Values of `lastMove`.
inline constexpr std::int32_t kMenuMoveNone = 0;
inline constexpr std::int32_t kMenuMoveLeft = 1;   // row - 1
inline constexpr std::int32_t kMenuMoveRight = 2;  // row + 1
inline constexpr std::int32_t kMenuMoveUp = 3;     // column - 1
inline constexpr std::int32_t kMenuMoveDown = 4;   // column + 1

// Values of `forcedRowMove` and `forcedColumnMove`.
inline constexpr std::int32_t kForcedMoveNone = -1;
inline constexpr std::int32_t kForcedMoveLeft = 0;
inline constexpr std::int32_t kForcedMoveRight = 1;
inline constexpr std::int32_t kForcedMoveUp = 2;
inline constexpr std::int32_t kForcedMoveDown = 3;

// One second: a Y or N press shows its choice this long before it decides.
inline constexpr std::int32_t kYesNoDecideDelayFrames = 60;

struct MenuCursor {
  // Every field to the value given beside it. Called once from the owning
  // screen's constructor.
  void Init();

  // One frame of input with the installed context. True when a decide or
  // cancel callback returned true in this update. The callbacks run inside
  // it, so they may change the cursor, request a scene or close the screen.
  bool Update();
  bool Update(const MenuCursorContext& context);

  std::int32_t yesNoKeys = 0;    // Y picks column 0, N column 1, then a delayed decide
  std::int32_t delayFrames = 0;  // frames left before a delayed decide; 0 none pending
  std::int32_t delayValue = 0;   // handed to `decide` when the delay ends
  std::int32_t moveSoundOn = 1;  // negative silences row, column and Y/N moves
  std::int32_t rowSound = 1;
  std::int32_t columnSound = 1;  // also the Y/N keys
  std::int32_t decideSound = 2;  // negative: none
  std::int32_t cancelSound = 3;  // negative: none
  std::int32_t rowsLocked = 0;
  std::int32_t columnsLocked = 0;
  std::int32_t rowCount = 0;     // rows move only above 1
  std::int32_t columnCount = 0;  // columns move only above 1
  std::int32_t row = 0;
  std::int32_t column = 0;
  std::int32_t rowWrap = 1;  // 0: the row stops at either end
  std::int32_t columnWrap = 1;
  std::int32_t typingKeysMove = 0;  // F and J act as the pad's left and right
  std::int32_t typingKeysOff = 0;   // keeps F and J out even with `typingKeysMove`
  // Set by the screen for the frames it wants a move in; Update never
  // clears them.
  std::int32_t forcedRowMove = kForcedMoveNone;
  std::int32_t forcedColumnMove = kForcedMoveNone;
  // The last move of the latest update that was not waiting on a delayed
  // decide.
  std::int32_t lastMove = kMenuMoveNone;
  MenuCursorCallback decide = nullptr;
  void* decideData = nullptr;
  MenuCursorCallback cancel = nullptr;
  void* cancelData = nullptr;
};

}  // namespace kwal
