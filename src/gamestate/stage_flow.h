#pragma once
// Entering and leaving a mode's stage, the state every stage starts from, and
// the mark the scene machine leaves at a scene change.

#include <cstdint>

namespace kwal {

inline constexpr int kStagePlayScene = 10;

// The play values that entering a stage clears.
struct ModeStageValues {
  std::int16_t play_value = 0;
  std::int32_t play_counters[2] = {0, 0};
  std::int32_t play_flags[2] = {0, 0};
  // Non-zero once a mode selection chose a stage, until the main menu shows
  // again (read when a credit is used).
  std::int32_t stage_select = 0;
  // On from every stage start until the result code stops it; frames count as
  // active play only while it is on.
  bool play_timing = false;
  // 2 after a scene change.
  std::int32_t play_phase = 0;
  // What a mode selection hands over with the stage: the decide handler's
  // value, and whether stage play keeps the difficulty byte the screen left
  // (1) or takes it from the option settings (0).
  std::int32_t mode_entry_argument = 0;
  std::int32_t mode_difficulty = 0;
};

ModeStageValues& GetModeStageValues();

// A play of kind 0 begins: stage number := stage, the play values cleared,
// the stage selected, the credit mode set, the stage's play globals reset,
// side 0 given `lives` and state 0, and the stage-play scene requested.
void EnterModeStage(std::int32_t credit_mode, std::int16_t stage, int lives);
// Both sides stop playing, the credits are cleared and `scene` is requested.
void LeaveModeStage(int scene);

// Run by the stage build: model substitutions, item effects, word selection,
// hooks, difficulty and the per-side play flags back to their stage start.
void ResetStageState();

// Run by the scene machine at a scene change.
void MarkSceneChange();

void SetPlayTimingFlag(bool on);
bool IsPlayTimingOn();

}  // namespace kwal
