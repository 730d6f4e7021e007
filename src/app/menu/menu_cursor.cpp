#include "app/menu/menu_cursor.h"

#include <iterator>

#include "platform/input/dik_codes.h"

namespace kwal {
namespace {

// Keys are read on the local keyboard only.
constexpr int kLocalChannel = 0;
constexpr std::uint32_t kKeyHeldBit = 0x80;
constexpr int kPlayer0 = 0;

// What Alt+F2 does in each profile scene: the screens that are entered
// from the profile mode select go back there, the others (and the ones
// before a profile is chosen) go back to the main menu; on the mode select
// itself the keys are left to the shell.
enum class AltF2BackOut { kNone, kPlayerModeSelect, kMainMenu };

constexpr int kFirstProfileScene = 22;
constexpr AltF2BackOut kAltF2BackOuts[] = {
    AltF2BackOut::kMainMenu,          // 22 player selection
    AltF2BackOut::kPlayerModeSelect,  // 23 versus-boss selection
    AltF2BackOut::kMainMenu,          // 24 player creation
    AltF2BackOut::kMainMenu,          // 25 player status
    AltF2BackOut::kNone,              // 26 player mode selection
    AltF2BackOut::kMainMenu,          // 27 (no screen)
    AltF2BackOut::kMainMenu,          // 28 quick game
    AltF2BackOut::kPlayerModeSelect,  // 29 player information
    AltF2BackOut::kPlayerModeSelect,  // 30 lesson play
    AltF2BackOut::kMainMenu,          // 31 (no screen)
    AltF2BackOut::kPlayerModeSelect,  // 32 network event
    AltF2BackOut::kMainMenu,          // 33 player advice
};
constexpr int kProfileSceneCount = static_cast<int>(std::size(kAltF2BackOuts));

constexpr int kLessonScene = 30;
// Two of the lesson's course values; either one set means a lesson has been
// chosen, so there is a start to go back to.
constexpr std::int32_t kFirstLessonCourseVar = 16;
constexpr std::int32_t kSecondLessonCourseVar = 17;

AltF2BackOut BackOutForScene(int scene) {
  const int index = scene - kFirstProfileScene;
  if (index < 0 || index >= kProfileSceneCount) return AltF2BackOut::kNone;
  return kAltF2BackOuts[index];
}

bool KeyPressed(const MenuCursorContext& context, int key_code) {
  return context.get_key_pressed(kLocalChannel, key_code) != 0;
}

bool KeyHeld(const MenuCursorContext& context, int key_code) {
  return (context.get_key_held(kLocalChannel, key_code) & kKeyHeldBit) != 0;
}

bool PadPressed(const MenuCursorContext& context, std::uint32_t bits) {
  return context.is_player_button_pressed(kPlayer0, bits);
}

bool AltHeldWithNewPress(const MenuCursorContext& context, int key_code) {
  const bool alt = KeyHeld(context, platform::dik::kLeftAlt) || KeyHeld(context, platform::dik::kRightAlt);
  return alt && KeyPressed(context, key_code);
}

void PlayIfSet(const MenuCursorContext& context, std::int32_t sound) {
  if (sound >= 0) context.play_sound_id(sound);
}

// Moves an index one step, wrapping to the other end or stopping at this
// one.
std::int32_t StepIndex(std::int32_t index, int step, std::int32_t count, std::int32_t wrap) {
  index += step;
  if (index < 0) return wrap != 0 ? count - 1 : 0;
  if (index >= count) return wrap != 0 ? 0 : count - 1;
  return index;
}

void MoveRows(MenuCursor& cursor, const MenuCursorContext& context) {
  if (cursor.rowsLocked != 0 || cursor.rowCount <= 1) return;
  const bool typing_keys = cursor.typingKeysOff == 0 && cursor.typingKeysMove != 0;
  if (PadPressed(context, menu_pad::kLeft) || (typing_keys && KeyPressed(context, platform::dik::kF)) ||
      cursor.forcedRowMove == kForcedMoveLeft) {
    if (cursor.moveSoundOn >= 0) context.play_sound_id(cursor.rowSound);
    cursor.row = StepIndex(cursor.row, -1, cursor.rowCount, cursor.rowWrap);
    cursor.lastMove = kMenuMoveLeft;
  }
  if (PadPressed(context, menu_pad::kRight) || (typing_keys && KeyPressed(context, platform::dik::kJ)) ||
      cursor.forcedRowMove == kForcedMoveRight) {
    if (cursor.moveSoundOn >= 0) context.play_sound_id(cursor.rowSound);
    cursor.row = StepIndex(cursor.row, +1, cursor.rowCount, cursor.rowWrap);
    cursor.lastMove = kMenuMoveRight;
  }
}

void MoveColumns(MenuCursor& cursor, const MenuCursorContext& context) {
  if (cursor.columnsLocked != 0 || cursor.columnCount <= 1) return;
  if (PadPressed(context, menu_pad::kUp) || cursor.forcedColumnMove == kForcedMoveUp) {
    if (cursor.moveSoundOn >= 0) context.play_sound_id(cursor.columnSound);
    cursor.column = StepIndex(cursor.column, -1, cursor.columnCount, cursor.columnWrap);
    cursor.lastMove = kMenuMoveUp;
  }
  if (PadPressed(context, menu_pad::kDown) || cursor.forcedColumnMove == kForcedMoveDown) {
    if (cursor.moveSoundOn >= 0) context.play_sound_id(cursor.columnSound);
    cursor.column = StepIndex(cursor.column, +1, cursor.columnCount, cursor.columnWrap);
    cursor.lastMove = kMenuMoveDown;
  }
}

// Y is the upper choice, N the lower; the choice shows at once and decides
// after a pause, so the player sees what the key picked.
void TakeYesNoKeys(MenuCursor& cursor, const MenuCursorContext& context) {
  if (cursor.yesNoKeys == 0) return;
  if (KeyPressed(context, platform::dik::kY)) {
    cursor.column = 0;
  } else if (KeyPressed(context, platform::dik::kN)) {
    cursor.column = 1;
  } else {
    return;
  }
  cursor.delayValue = 0;
  cursor.delayFrames = kYesNoDecideDelayFrames;
  if (cursor.moveSoundOn >= 0) context.play_sound_id(cursor.columnSound);
}

}  // namespace

void MenuCursor::Init() { *this = MenuCursor{}; }

bool MenuCursor::Update() { return Update(GetMenuCursorContext()); }

bool MenuCursor::Update(const MenuCursorContext& context) {
  if (context.quit_dialog_open() || context.input_hold_off() > 0) return false;

  // The back-out keys come before everything else: the screen is left this
  // frame, so nothing on it may react any more.
  if (AltHeldWithNewPress(context, platform::dik::kF2)) {
    switch (BackOutForScene(context.current_scene())) {
      case AltF2BackOut::kPlayerModeSelect:
        context.return_to_player_mode_select();
        return false;
      case AltF2BackOut::kMainMenu:
        context.return_to_main_menu();
        return false;
      case AltF2BackOut::kNone:
        break;
    }
  }
  if (context.current_scene() == kLessonScene && AltHeldWithNewPress(context, platform::dik::kF3)) {
    if (context.get_game_var(kFirstLessonCourseVar) >= 0 ||
        context.get_game_var(kSecondLessonCourseVar) >= 0) {
      context.return_to_lesson_start();
    }
    return false;
  }

  // A pending delayed decide holds all other input until it fires.
  if (delayFrames > 0) {
    --delayFrames;
    if (delayFrames > 0) return false;
    PlayIfSet(context, decideSound);
    return decide != nullptr && decide(*this, delayValue, decideData);
  }

  lastMove = kMenuMoveNone;
  MoveRows(*this, context);
  MoveColumns(*this, context);
  TakeYesNoKeys(*this, context);

  if (decide != nullptr &&
      (PadPressed(context, menu_pad::kDecide) || KeyPressed(context, platform::dik::kNumpadEnter))) {
    PlayIfSet(context, decideSound);
    if (decide(*this, 0, decideData)) return true;
  }
  if (cancel != nullptr && PadPressed(context, menu_pad::kCancel)) {
    PlayIfSet(context, cancelSound);
    return cancel(*this, 0, cancelData);
  }
  return false;
}

}  // namespace kwal
