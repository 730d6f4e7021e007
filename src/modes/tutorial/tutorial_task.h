#pragma once
// Scene 30, the touch-typing tutorial: the stage services its 3D backdrop
// and lessons need, and `tutorialTask`, the scene's root, which draws the
// backdrop, keeps the talking navigator moving and runs the keyboard guide
// and the one screen controller of the moment. `SwitchTutorialController`
// replaces that controller, or leaves for a tutorial course stage.

#include <cstdint>
#include <vector>

#include "engine/task_node.h"
#include "engine/task_system.h"

namespace kwal {

class tutorialCtrlTask;
class KeyboardTask;
class NpcMenuDispTask;

inline constexpr int kNaviMotionCount = 9;
inline constexpr int kNaviIdleSetCount = 10;
inline constexpr std::int32_t kNaviRestMotion = 700;
inline constexpr int kTutorialModelSets[] = {8, 9, 10, 12, 13, 14};

// The navigator's motions by motion-table index, and the idle sets: four
// motion-table indices each, played in turn.
extern const std::int32_t kNaviMotionTable[kNaviMotionCount];
extern const std::int32_t kNaviIdleSets[kNaviIdleSetCount][4];

class tutorialTask : public virtual SystemTask2 {
 public:
  tutorialTask();
  ~tutorialTask() override;

  // "&tutorialTask::loop": the backdrop, the navigator, then the children.
  void loop();

  SYSTEM_TASK* children = nullptr;
  tutorialCtrlTask* controller = nullptr;
  KeyboardTask* keyboard = nullptr;
  std::int32_t idle_set = -1;
  std::vector<std::int32_t> motion_queue;
  NpcMenuDispTask* navigator = nullptr;
  NpcMenuDispTask* second_board = nullptr;

 private:
  void StepNavigator();
};

// The scene's stage services in their order, then the tutorial under the
// running task.
void BuildTutorialScene(SYSTEM_TASK* head);

// Kinds 1 to 4 make the lesson select and lessons 1 to 3 the tutorial's
// controller at `page`; kinds 6 to 10 leave for course stages 73 to 77.
void SwitchTutorialController(int kind, std::int32_t page);

// The navigator's queue: an idle set's four motions, or one motion.
void SetNaviIdleSet(int set);
void PlayNaviMotion(int index);

}  // namespace kwal
