// STAND-IN: see menu_backdrop_standins.h.
#include "frontend/menu_backdrop_standins.h"

#include "app/pause/side_join.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_returns.h"
#include "app/scenes/scene_types.h"
#include "engine/standin_trace.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/sound_ids.h"

namespace kwal {
namespace {

constexpr int kStartSoundId = 2;

class PlayerStandInTask : public virtual SystemTask2 {
 public:
  PlayerStandInTask() { AddState(this, &PlayerStandInTask::Ctrl, 0, "&PlayerStandInTask::Ctrl", this); }

  void Ctrl() {
    if (GetCurrentScene() != kSceneTitle) return;
    for (int side = 0; side < 2; ++side) {
      if (!CheckSideJoin(side)) continue;
      PlaySoundId(kStartSoundId);
      RequestSceneAfterPlay();
      return;
    }
  }
};

}  // namespace

void CreatePlayerTasksStandIn(SYSTEM_TASK* list) {
  NoteStandInCall("CreatePlayerTasks");
  CreateTask<PlayerStandInTask>(list, list->prev, list);
}

}  // namespace kwal
