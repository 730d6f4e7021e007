#pragma once
// `SelectTask` (spawn kind 17): the stage select, a small 3D screen inside
// stage play. Four objects built from letter models stand before the camera:
// the title STAGE SELECT (type 1), the stage selector (type 2), the area
// selector (type 3) and the start object (type 4). Up and Down step the
// stage, Right and Left its area, the decide button starts play there; a
// shot at a selector steps it too (backwards while the decide button is
// held).

#include <array>
#include <cstdint>
#include <span>

#include "engine/task_system.h"
#include "typing/colli_obj_task.h"

namespace kwal {

inline constexpr int kSelectStageSlots = 128;

// What the screen keeps while it exists.
struct StageSelectGlobals {
  // 1 while the screen is up; the objects stop answering once it is 0.
  std::int32_t active = 0;
  std::int32_t stage_count = 0;
  // Per stage: the entries of its event-scene table less one (0 for a
  // stage without scripts); the area selector wraps at it.
  std::array<std::int32_t, kSelectStageSlots> area_counts{};
};

StageSelectGlobals& GetStageSelectGlobals();

class SelectTask : public ColliObjTask, public virtual SystemTask2 {
 public:
  explicit SelectTask(int type);

  void Select01_Put();
  void Select02_Put();
  void Select03_Put();
  void Select04_Put();
  // Run once when the start is confirmed: play goes to the chosen stage
  // and area.
  void StartSelectedStage();

  int type;
  int model_base;
  int spin_timer = 0;
  std::int32_t spin_angle = 0;

 private:
  bool DropStateWhenInactive();
  void StepSpin();
  void Register();
  // A pad press or a shot steps the selector: +1, -1 or 0.
  int StepDirection(std::uint32_t next_button, std::uint32_t previous_button);
  void StartSpin();
};

// The spawner of kind 17: the four objects under the running task, then the
// screen's globals and the camera at its place.
void CreateSelectTask(std::span<const std::uint8_t> record);

}  // namespace kwal
