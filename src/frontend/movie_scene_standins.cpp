// STAND-IN attract (scene 4) and movie (scene 17) scenes until the front
// end's own screens land: each plays its movie full screen through the game's
// movie player and goes on to the scene's default successor once the movie
// has ended. The attract scene's timed sprite and the movie scene's
// subtitles, skip and pause come with the real screens.
#include "app/movie/movie_player.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_table.h"
#include "engine/standin_trace.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "frontend/scene_entries.h"
#include "platform/log.h"

namespace kwal {
namespace {

constexpr const char kTitleMovie[] = "MVI\\TITLE_JP_CS.SFD";
constexpr const char kCinemaMovie[] = "MVI\\MRTCINEMA.SFD";

class StandInMovieSceneTask : public virtual SystemTask2 {
 public:
  explicit StandInMovieSceneTask(const char* movie) {
    const int scene = GetCurrentScene();
    platform::LogInfo("scene %d (%s)", scene, GetSceneRow(scene).role);
    NoteStandInCall("StandInMovieScene");
    CreateMoviePlayer(&player_);
    StartMovieFile(&player_, movie);
    AddState(this, &StandInMovieSceneTask::Exec, 0, "&StandInMovieSceneTask::Exec", this);
  }
  ~StandInMovieSceneTask() override { DestroyMoviePlayer(&player_); }

  void Exec() {
    if (player_.state == platform::kMovieStateEnded) {
      RequestNextScene();
      return;
    }
    DrawMovie(&player_);
  }

 private:
  MoviePlayerRecord player_;
};

template <const char* kMovie>
void CreateMovieSceneRoot(SYSTEM_TASK* head) {
  if (CreateTask<StandInMovieSceneTask>(head, head->prev, nullptr, kMovie) == nullptr) {
    platform::LogError("KZ_ERROR: no task heap left for the root of scene %d", GetCurrentScene());
  }
}

SceneFrameFunction StartMovieScene(TaskListInit create_root) {
  auto* head = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  if (head == nullptr) return nullptr;
  TaskListHeadInit(head, create_root);
  SetSceneRootList(head);
  return &RunSceneTasks;
}

}  // namespace

SceneFrameFunction InitAttractScene() { return StartMovieScene(&CreateMovieSceneRoot<kTitleMovie>); }
SceneFrameFunction InitMovieScene() { return StartMovieScene(&CreateMovieSceneRoot<kCinemaMovie>); }

}  // namespace kwal
