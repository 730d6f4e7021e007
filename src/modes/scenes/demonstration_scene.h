#pragma once
// Scene 6, the demonstration: stage 6 is built with the stage's tasks and
// played for side 0 alone while `TutorialTask` runs the timeline
// (demonstration_timeline.h) over it; each started step is a
// `KwalTutoKomonoTask`. The demonstration clock counts only while play runs
// and no injected typing is under way, so a picture or a typed word never
// races the timeline. One enemy at a time may close in and attack, so that
// each attack shows on its own. After its last frame the scene hands over to
// its successor in the scene table.

#include <cstdint>

#include "app/objects/system_task_level_check.h"
#include "app/scenes/scene_types.h"
#include "engine/task_system.h"
#include "modes/scenes/demonstration_timeline.h"

namespace kwal {

class TutorialTask : public virtual SystemTask2 {
 public:
  TutorialTask();
  ~TutorialTask() override;

  // "&TutorialTask::loop".
  void loop();
  void Finish();

  std::int32_t Frame() const { return frame_; }
  int NextStep() const { return next_step_; }

 private:
  void StartDueSteps();
  void OnClockTick();

  SYSTEM_TASK* stage_list_ = nullptr;
  int next_step_ = 0;
  std::int32_t frame_ = 0;
  std::uint8_t saved_input_layout_ = 0;
  int saved_attacker_limit_ = 0;
};

class KwalTutoKomonoTask : public virtual SystemTaskLevelCheck {
 public:
  explicit KwalTutoKomonoTask(const DemonstrationStep& step);
  ~KwalTutoKomonoTask() override;

  void _CtrlScrPut();
  void _CtrlSprPut();
  void _CtrlWordboxTarget();
  void Ctrl();

  const DemonstrationStep& Step() const { return step_; }
  float Elapsed() const { return elapsed_; }

 private:
  // Types 0 and 1: one frame of a shown picture.
  void CountShownFrame();

  float elapsed_ = 0.0f;
  DemonstrationStep step_;
};

// The word-box manager is busy typing by itself (an injected key is set).
bool IsTypingByItself();
// The demonstration clock counts: play has started (the play clock's play
// flag) and the manager is not typing by itself.
bool DemonstrationClockRuns();
// The demonstration's end flag: set by the timeline after its last frame, or
// by any code that ends the demonstration early; the scene then requests its
// successor.
void EndDemonstration();
bool IsDemonstrationEnding();

// The word box at `rank` of the boxes ordered by their owners' z, farthest
// (most negative) first; null when there are not that many.
class SingleWordBoxClass;
SingleWordBoxClass* WordBoxAtDepthRank(int rank);

// Scene 6's initialisation (`InitDemonstrationScene`, modes/scene_entries.h).

}  // namespace kwal
