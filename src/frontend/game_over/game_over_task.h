#pragma once
// Scene 11, the game over: after a stage that ended without a continue it
// shows the characters of the sides that played under a camera flight and
// the game-over word for seven seconds (a decide press skips to the last
// frames), fades to black, closes the play's bookkeeping and goes back to the
// screen the play was started from.

#include <array>
#include <cstdint>

#include "engine/task_system.h"

namespace kwal {

inline constexpr std::int32_t kGameOverSeconds = 7;
// The NPC placement record the game over gives each character: the 20-byte
// head, the motion, start frame, end path and end path time, and a job that
// halts at once.
inline constexpr std::size_t kGameOverNpcRecordSize = 32;

// The game-over word's sprite at timer value `timer` for display language
// `language`, and its x and y scale.
int GameOverSpriteIndex(std::int32_t timer, int language);
void GameOverSpriteScale(std::int32_t timer, float* scale_x, float* scale_y);
// The scene after the game over of a play on `stage`, with game variable 4 at
// `mode_select_entry` and a saved profile current or not.
int GameOverNextScene(int stage, std::int32_t mode_select_entry, bool saved_profile);
// The camera path of the flight for the sides that played (bits 0 and 1) and
// the play's character set.
std::int16_t GameOverCameraPath(int sides, int character_set);

// One frame of the timer at frame rate `rate`: a skip press (of a side that
// played) jumps to the last three frames, except in the first ten frames and
// in the frame after a pause; the pause freezes it.
void StepGameOverTimer(std::int32_t& timer, std::int32_t& paused_last_frame, bool paused, bool skip_pressed,
                       int rate);
// The alpha of the closing fade at timer value `timer`; negative for none.
float GameOverFadeAlpha(std::int32_t timer, int rate);

// The game-over timer: frames left.
std::int32_t& GameOverTimer();
// The last-play byte the ranking reads: 1 when the play that ended was of
// play kind 0.
std::uint8_t& LastPlayByte();

class GameOverTask : public virtual SystemTask2 {
 public:
  GameOverTask();
  ~GameOverTask() override;

  void prep();
  void loop();

  SYSTEM_TASK* children = nullptr;
  float path_time = 0.0f;
  float path_length = 0.0f;
  std::int32_t paused_last_frame = 0;
  std::int32_t sides = 0;
  std::int16_t camera_path = 0;
  bool ended = false;
  std::array<std::array<std::uint8_t, kGameOverNpcRecordSize>, 2> npc_records{};

 private:
  void SetUpScene();
  void Draw(std::int32_t timer) const;
  void StepCamera(bool paused);
  void End();
};

}  // namespace kwal
