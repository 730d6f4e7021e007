#pragma once
// The stage hand-over that every mode-selection screen performs when its
// choice is confirmed, in this order: the screen's game variable, the clone
// battle flags, the stage number (and, for the story, where in the stage to
// start), the mode entry values, the credit mode, side 0's lives, then the
// start press, the stage-play scene and the music stopped.

#include <cstdint>

namespace kwal {

struct StageHandOverValues {
  // Game variable `game_var` := `game_var_value`; the drill and word-quiz
  // screens also clear game variable 20.
  std::int32_t game_var = 0;
  std::int32_t game_var_value = 0;
  bool clears_var_20 = false;
  // With a clone battle chosen (a non-zero clone choice on a screen that
  // offers one) the clone plays, and the profile's clone `clone_slot` is
  // the opponent; otherwise no clone plays. A screen that sets the clone
  // flags its own way leaves them alone here.
  bool sets_clone_flags = true;
  bool offers_clone_battle = false;
  std::int16_t clone_choice = 0;
  std::int32_t clone_slot = 0;
  std::int16_t stage = 0;
  // The story's place in the stage: its event scene, the chapter value, and
  // whether the route choice is reset to none or kept.
  bool story = false;
  std::int16_t event_scene = 0;
  std::int16_t chapter = 0;
  bool resets_route = false;
  std::int32_t mode_entry_argument = 0;
  bool sets_mode_entry_flag = true;
  std::int32_t mode_difficulty = 0;
  std::int32_t credit_mode = 3;
  int side0_lives = 5;
  // The quick story gives side 1 its lives too, not playing until it joins.
  bool sets_side1 = false;
  int side1_lives = 5;
  int side1_state = 9;
};

void PerformStageHandOver(const StageHandOverValues& values);

// The story's credit mode: the continues of the game rules, -1 (free play)
// when they are 10.
std::int32_t StoryCreditMode();

}  // namespace kwal
