// STAND-IN: see game_over_standins.h.
#include "frontend/game_over_standins.h"

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_stub.h"
#include "app/scenes/scene_table.h"
#include "engine/standin_trace.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "frontend/scene_entries.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "render3d/debug_font.h"

namespace kwal {
namespace {

constexpr int kPlayerModeSelectScene = 26;
constexpr int kMainMenuScene = 2;
constexpr std::int32_t kModeSelectEntryVar = 4;

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Prints the scene's name each frame and counts frames until it asks for the successor.
class GameOverStandInTask : public virtual SystemTask2 {
 public:
  GameOverStandInTask() {
    NoteStandInCall("GameOverTask");
    platform::LogInfo("scene 11 (game over) is a stand-in");
    AddState(this, &GameOverStandInTask::Exec, 0, "&GameOverStandInTask::Exec", this);
  }

  void Exec() {
    KzPrintPos(16);
    KzPrintf("SCENE 11: game over");
    // The test is for equality, so the scene change is requested once, in the frame where the
    // count reaches kStubSceneFrames; later frames just go on printing.
    if (++frames_ != kStubSceneFrames) return;
    const int next = GameOverStandInNextScene(GetStageNumber(), GetGameVar(kModeSelectEntryVar),
                                              IsSavedSlot(GetPlayerSlot()));
    platform::LogInfo("game over: on to scene %d", next);
    RequestScene(next);
  }

 private:
  int frames_ = 0;
};

void CreateGameOverRoot(SYSTEM_TASK* head) { CreateTask<GameOverStandInTask>(head, head->prev, nullptr); }

}  // namespace

// Stages 0 to 5 and 20 to 35 return to scene 26 when the variable is present, so stage 3 without
// it gives the main menu, scene 2. Stage 7 needs a saved profile, and stages 10 to 19 and 36 to 52
// give 26 regardless.
int GameOverStandInNextScene(int stage, int mode_select_entry, bool saved_profile) {
  const bool from_mode_select = mode_select_entry != kGameVarAbsent;
  if ((InRange(stage, 0, 5) || InRange(stage, 20, 35)) && from_mode_select) return kPlayerModeSelectScene;
  if (stage == 7 && saved_profile) return kPlayerModeSelectScene;
  if (InRange(stage, 10, 19) || InRange(stage, 36, 52)) return kPlayerModeSelectScene;
  return kMainMenuScene;
}

SceneFrameFunction InitGameOverScene() {
  auto* head = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  // With no memory for the list head there is no frame function to return, and the scene root list
  // is left unchanged.
  if (head == nullptr) return nullptr;
  TaskListHeadInit(head, &CreateGameOverRoot);
  SetSceneRootList(head);
  return &RunSceneTasks;
}

}  // namespace kwal
