#pragma once
// The ranking name entry's controller: the floating keyboard of 32 letter
// models, each side typing its initials on its own keyboard channel (side 0
// the local keyboard, side 1 the network keyboard), the 60-second clock and
// the closing fade. When both sides are done (or the time is up) and the
// fade has run, the initials go to the per-side globals and the finished
// flag is raised for the stage play's run step.

#include <array>
#include <cstdint>

#include "engine/task_system.h"
#include "frontend/name_entry/name_entry_board.h"
#include "frontend/name_entry/name_entry_letters.h"

namespace kwal {

// One key of the floating keyboard, kept for its place and its spin.
struct CNameEntChar {
  std::int16_t model = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  bool lit = false;      // typed this frame
  bool pressed = false;  // the spin started this frame
  bool spinning = false;
  std::int32_t countdown = 0;
  std::int32_t turns = 0;
  std::int32_t speed = 0;  // 16-bit angle units a frame
  std::int32_t angle = 0;
  float scale = 1.0f;

  void StartSpin();
  // One frame: the spin slows down and ends after four whole turns; the
  // scale follows the spin and the light.
  void Step();
  void Draw() const;
};

class NameEntCtrlTask : public virtual SystemTask2 {
 public:
  NameEntCtrlTask(std::int32_t row0, std::int32_t row1);
  ~NameEntCtrlTask() override;

  void Ctrl();
  void Put();
  void PostCtrl();

  NameEntryBoard board;
  std::array<CNameEntChar, kNameLetterCount> letters{};

 private:
  void ReadSide(int side);
  void Finish();
  void DrawSide(int side) const;
  void DrawClock() const;
  bool finished_ = false;
};

// The short flash over a key or a place: five pictures of two frames each.
class NameFlashTask : public virtual SystemTask2 {
 public:
  NameFlashTask(int side, float x, float y, float depth, float scale, float alpha);

  void Ctrl();
  void Put();

  int side;
  float x, y, depth, scale, alpha;
  std::int32_t frame = 0;
};

// The clock digits' colour with `time_left` frames to go at frame count
// `frames`: blue from 30 seconds up, yellow from 15, red below, flickering
// on three frames of four in the last 15 seconds.
std::uint32_t NameClockColour(std::int32_t time_left, std::int32_t frames);

// Both sides' initials of the last entry (the default K, W, L at the set-up).
std::array<Initials, kNameEntrySides>& LastNameEntryInitials();
// Raised when the controller has finished; the run step then writes the
// ranking.
bool& NameEntryFinished();

}  // namespace kwal
