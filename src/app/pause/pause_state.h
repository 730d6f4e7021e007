#pragma once
// The pause block: the flags and cursors shared by the pause menu, the quit
// dialog, the read-error stop and the side join, and the few operations on
// them that the rest of the game calls.

#include <cstdint>

namespace kwal {

struct PauseBlock {
  // Set to 2 when the pause opens or closes and by ResetPause; each open and
  // close test first lowers it by one towards 0. The side join waits for 0.
  std::uint8_t cooldown = 0;
  bool allowed = false;
  bool paused = false;  // the pause menu or the quit dialog is open
  bool read_error_stop = false;
  bool pad_lost[2] = {};
  bool menu_owner[2] = {};
  bool confirmation_open[2] = {};
  bool confirmation_shown = false;
  bool draw = false;                    // paused or read-error stop, refreshed once per drawn frame
  std::int8_t menu_cursor = 0;          // 0 continue, 1 quit
  std::int8_t confirmation_cursor = 1;  // 0 yes, 1 no
  std::int8_t quit_dialog_cursor = 1;   // 0 yes, 1 no
  bool forced_close = false;            // CloseQuitDialogOnSceneChange, for one StepQuitDialog
  bool quit_dialog_over_menu = false;   // the dialog opened over the pause menu, which "no" goes back to
  bool dim = true;                      // the dimming rectangle behind the pause menu
  std::uint32_t quit_dialog_pulse = 0;
};

// The block itself, for the pause code and for tests.
PauseBlock& GetPauseBlock();

// Pause menu cursor rows and quit cursor rows.
inline constexpr std::int8_t kMenuContinue = 0;
inline constexpr std::int8_t kMenuQuit = 1;
inline constexpr std::int8_t kAnswerYes = 0;
inline constexpr std::int8_t kAnswerNo = 1;

// Sound-effect keys of the pause.
inline constexpr std::int32_t kSePauseOpens = 0x70BA9;
inline constexpr std::int32_t kSeCursorMoves = 0x20BA9;
inline constexpr std::int32_t kSeConfirmationOpens = 0x40BA9;
inline constexpr std::int32_t kSeBackOrResume = 0x50BA9;
inline constexpr std::int32_t kSeQuit = 0x60BA9;

// `ResetPause`: every scene change and scene set-up. Clears the game-state
// stack, sets the cooldown to 2 and allows the pause, resumes the music,
// voices and effects, closes everything (the read-error stop too) and loads
// the pause textures.
void ResetPause();
// `AllowPause`, `DisallowPause`: the event script switches the pause on and off.
void AllowPause();
void DisallowPause();
// `IsPaused`: the pause menu or the quit dialog is open.
bool IsPaused();
// `UpdatePauseDrawFlag`: once per drawn frame.
void UpdatePauseDrawFlag();

// `IsAttractDemo`: scenes 4, 6 and 7, and stage play of play kind 10.
bool IsAttractDemo();

// Lowers the cooldown by one, not below 0.
void LowerPauseCooldown();

// What opening and closing the pause do to the sound: the music and both
// voices pause and the effects mute (hold), or all of it goes on (resume).
void HoldSoundForPause();
void ResumeSoundAfterPause();

}  // namespace kwal
