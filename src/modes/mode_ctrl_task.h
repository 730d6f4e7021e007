#pragma once
// `ModeCtrlTask`: the base of every in-play mode controller. A stage's event
// script creates the controller when a stage of its mode starts; it lives in
// the stage's task list until its mode ends or the stage does. The base
// gives every mode the same kit: the mode clock, the knock-down tally, the
// quiz question counter, the per-side points, the six in-play displays, a
// reference on each screen sheet the mode and its result screens draw from
// (with the artwork they need queued for loading), eleven counters, and its
// place as the one current mode that other parts of the game look up
// (mode_carry_record.h). The base registers no state: each mode registers
// its own Exec.

#include <cstdint>

#include "engine/task_system.h"
#include "stage/mode_display/disp_elements.h"
#include "stage/mode_display/mode_clock.h"
#include "stage/mode_display/mode_counters.h"
#include "stage/mode_display/mode_tally.h"

namespace kwal {

// Eleven counters: a total, then five per-side pairs; the third pair counts
// successes, the fourth failures, the fifth the final placing of each side.
struct ModeCounters {
  std::int32_t total = 0;
  std::int32_t completed_words[2] = {0, 0};
  std::int32_t second[2] = {0, 0};
  std::int32_t successes[2] = {0, 0};
  std::int32_t failures[2] = {0, 0};
  std::int32_t placing[2] = {0, 0};
};

// Holds one reference on each of the mode's screen sheets while it lives.
class ModeSheetReferences {
 public:
  ModeSheetReferences();
  ~ModeSheetReferences();
  ModeSheetReferences(const ModeSheetReferences&) = delete;
  ModeSheetReferences& operator=(const ModeSheetReferences&) = delete;
};

class ModeCtrlTask : public virtual SystemTask2 {
 public:
  ModeCtrlTask();
  ~ModeCtrlTask() override;

  ModeClock clock;
  ModeTally tally;
  QuestionCounter questions;
  ModeScorePanel points;
  GameMessage message;
  GameEffect effect;
  GameDispMiss miss;
  GameDispNormalTexture picture;
  Ready ready;
  Go go;
  std::uint8_t script_started = 0;
  ModeCounters counters;

 private:
  ModeSheetReferences sheets_;
};

// The artwork every mode queues for its result screens (skipped where it is
// loaded already).
void QueueModeArtwork();

}  // namespace kwal
