#pragma once
// `PrankDispTask`: the player rank display at the end of the story. It shows
// each playing side's player rank (player_rank.h) with its score, the play
// time and a grade row per chapter, as display programs (prank_programs.h)
// interpreted frame by frame over a timeline of 720 frames (1,320 while the
// menu marker is set). A decide press while the final page waits skips to
// 30 frames before the end. When it ends the result bit goes and the leave
// notice tells the stage flow to take over.

#include <cstdint>
#include <span>

#include "app/objects/system_task_level_check.h"
#include "modes/results/prank_programs.h"

namespace kwal {

inline constexpr int kPrankColumnShared = 2;

// Phases of the display.
inline constexpr int kPrankStarting = 0;
inline constexpr int kPrankRankShown = 1;
inline constexpr int kPrankWaiting = 3;
inline constexpr int kPrankClosing = 4;

// Frames the display runs: 720, or 1,320 while the menu marker is not 0.
int PrankDisplayDuration(std::int32_t menu_marker);

// Where and how an entry is drawn at a display time: the motion's position,
// scale, alpha and anchor flags.
struct PrankPlacement {
  float x = 0.0f;
  float y = 0.0f;
  float scale_x = 1.0f;
  float scale_y = 1.0f;
  float alpha = 1.0f;
  std::uint16_t flags = 0x4000;
};
PrankPlacement PrankPlace(const PrankEntry& entry, float time, int column);

class PrankDispTask : public virtual SystemTaskLevelCheck {
 public:
  PrankDispTask();
  ~PrankDispTask() override;

  // "&PrankDispTask::loadwait": replaced in place by `Step` once the sprite
  // banks are in.
  void loadwait();
  void Step();
  // "&PrankDispTask::disp".
  void disp();

  // The interpreter: every entry whose start frame has come, in `column` (0
  // or 1 for a side, 2 shared), in the opaque grey level `grey`.
  void DrawProgram(std::span<const PrankEntry> program, int column, int grey) const;

  int phase = kPrankStarting;
  float time = 0.0f;
  std::int32_t scores[2] = {0, 0};
  int duration = 0;
  int skipTime = 0;
  // The total play time: the play clock's frames of active play since the
  // play began, taken as the display begins (the clock would run on under
  // a display shown over an open letterbox).
  std::int32_t play_time = 0;

 private:
  void DrawEntry(const PrankEntry& entry, int column, int grey) const;
};

// Whether a side pressed decide (pad button 0x400) this frame; tests give
// their own, null puts the pads back.
using PrankDecideSource = bool (*)(int side);
void SetPrankDecideSource(PrankDecideSource source);

// `CreatePrankDispTask`: the stage-scene spawn's sub-code 31, a child of the
// running task.
void CreatePrankDispTask();

}  // namespace kwal
