#include "frontend/movies/attract_scene.h"

#include "app/pause/pause_state.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/shell/region_language.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "frontend/scene_child_list.h"
#include "frontend/scene_entries.h"
#include "platform/log.h"
#include "render2d/sprite_put.h"
#include "stage/camera/camera_task.h"
#include "stage/player/player_task.h"

namespace kwal {
namespace {

constexpr int kAttractSpriteBank = 39;
constexpr int kAttractPicture = 1514;
constexpr std::uint16_t kAnchorTopLeft = 5;
constexpr float kFadeDepth = 0.0001f;
constexpr float kHoldDepth = 0.00002f;

// The caption table: only its first row is filled.
struct CaptionRow {
  std::int32_t sprite, start, end, fade_in, fade_out;
};
constexpr CaptionRow kCaptions[kAttractCueCount] = {{0, 0, 3633, 999, 0}};

std::uint8_t g_movie_ended = 0;

void CreateAttractChildren(SYSTEM_TASK* list) {
  CreatePlainCameraTask(list);
  CreatePrePlayerTask(list);
  CreatePlayerTasks(list);
  CreatePostPlayerTask(list);
  CreateTask<AdverMovieTask>(list, list->prev, list);
  CreateTask<AdverSprPutTask>(list, list->prev, list);
}

void CreateAttractRoot(SYSTEM_TASK* head) { CreateTask<AdvertiseTask>(head, head->prev, nullptr); }

void RunAttractFrame() {
  g_movie_ended = 0;
  RunSceneTasks();
}

}  // namespace

std::uint8_t& AttractMovieEnded() { return g_movie_ended; }

const char* AttractMovieFor(int language) {
  return language == 2 ? "MVI\\TITLE_JP_CS.SFD" : "MVI\\TITLE_US_CS.SFD";
}

bool AttractPictureAt(std::int32_t n, std::int32_t rate, float* alpha, float* depth) {
  const std::int32_t fade_in_start = 148 * rate;
  const std::int32_t hold_start = fade_in_start + rate / 2;
  const std::int32_t fade_out_start = 151 * rate;
  if (n < fade_in_start) return false;
  if (n < hold_start) {
    *alpha = static_cast<float>(n - fade_in_start) / static_cast<float>(rate / 2);
    *depth = kFadeDepth;
  } else if (n < fade_out_start) {
    *alpha = 1.0f;
    *depth = kHoldDepth;
  } else {
    *alpha = 1.0f - static_cast<float>(n - fade_out_start) / static_cast<float>(rate);
    *depth = kFadeDepth;
    if (*alpha <= 0.0f) return false;
  }
  return true;
}

SceneFrameFunction InitAttractScene() {
  if (StartSceneRootList(&CreateAttractRoot) == nullptr) return nullptr;
  return &RunAttractFrame;
}

AdvertiseTask::AdvertiseTask() {
  g_movie_ended = 0;
  RequestSprBankLoad(kAttractSpriteBank);
  DrainLoadQueue();
  children = MakeChildList(&CreateAttractChildren);
  ResetPause();
  ++ScenePhase;
  SceneFrameCounter = 0;
  AddState(this, &AdvertiseTask::loop, 0, "&AdvertiseTask::loop", this);
}

AdvertiseTask::~AdvertiseTask() {
  RequestSprBankRelease(kAttractSpriteBank);
  DrainLoadQueue();
  KillChildList(children);
}

void AdvertiseTask::loop() {
  if (children != nullptr) RunTaskList(children);
  ++SceneFrameCounter;
  if (g_movie_ended != 0) SetState(this, &AdvertiseTask::Finish, this);
}

void AdvertiseTask::Finish() { RequestNextScene(); }

AdverMovieTask::AdverMovieTask() {
  for (MovieSpriteCue& cue : cues) cue.Reset();
  const char* movie = AttractMovieFor(g_language);
  CreateMoviePlayer(&player);
  StartMovieFile(&player, movie);
  captioned = g_language >= 3 && g_language <= 6;
  if (captioned) {
    for (int i = 0; i < kAttractCueCount; ++i) {
      const CaptionRow& row = kCaptions[i];
      cues[i].Set(row.sprite, row.start, row.end, row.fade_in, row.fade_out, 48.0f, 332.0f);
    }
  }
  platform::LogInfo("attract: movie %s%s", movie, captioned ? " with captions" : "");
  AddState(this, &AdverMovieTask::ctrl, 0, "&AdverMovieTask::ctrl", this);
}

AdverMovieTask::~AdverMovieTask() { DestroyMoviePlayer(&player); }

void AdverMovieTask::ctrl() {
  const std::int64_t now = GetMoviePlayTimeMs(&player);
  if (player.state == platform::kMovieStateEnded) g_movie_ended = 1;
  DrawMovie(&player);
  if (!captioned) return;
  for (MovieSpriteCue& cue : cues) {
    cue.Step(now);
    cue.Draw();
  }
}

AdverSprPutTask::AdverSprPutTask() {
  AddState(this, &AdverSprPutTask::Ctrl, 0, "&AdverSprPutTask::Ctrl", this);
}

void AdverSprPutTask::Ctrl() {
  ++frames;
  float alpha = 0.0f;
  float depth = 0.0f;
  if (AttractPictureAt(frames, FrameRate > 0 ? FrameRate : 60, &alpha, &depth)) {
    PutSprite(0, kAnchorTopLeft, kAttractPicture, 56.0f, 416.0f, depth, 1.0f, 1.0f, alpha);
  }
}

}  // namespace kwal
