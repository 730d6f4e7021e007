/*
 * Runs the ranking scene as one root task that passes through three states. The constructor
 * requests the banks and makes the child list, preLoop waits until the load queue is empty and
 * sets up the camera, background and first set of rows, and loop draws a frame at a time while
 * frames_left counts down. At zero, Finish asks for the next scene. The states share path_time,
 * the ring angles and the rows, which BuildPage replaces as a whole. The destructor hands back the
 * sprite and camera path banks and kills the child list.
 */
#include "frontend/ranking/ranking_scene.h"

#include <cmath>

#include "app/models/model_banks.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/frame_pacer.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/matrix_stack.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "frontend/game_over/game_over_task.h"
#include "frontend/scene_child_list.h"
#include "frontend/scene_entries.h"
#include "gamestate/game_record.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "render2d/sprite_put.h"
#include "stage/background/bg_ctrl_task.h"
#include "stage/background/bg_state.h"
#include "stage/camera/camera_path_eval.h"
#include "stage/camera/camera_task.h"
#include "stage/fog/fog_control.h"
#include "stage/player/player_task.h"

namespace kwal {
namespace {

constexpr int kRankingModels[] = {57, 66, 7};
constexpr int kRankingSpriteBank = 27;
constexpr int kCameraPathBank = 11;
constexpr int kCameraPath = 193;
constexpr int kRingModels[2] = {183, 186};
constexpr int kRingCopies = 6;
constexpr std::uint16_t kAnchorTopLeft = 5;
constexpr float kHeaderDepth = 0.00005f;
constexpr int kLoadingSprite = 0;
constexpr int kMaskSprite = 868;
// Anchored at its left middle and drawn stretched.
constexpr std::uint16_t kMaskAnchor = 0x0009;
// A full turn in the 16-bit angle units of the ring counters, so 16384 is a quarter turn.
constexpr float kTurn = 65536.0f;

void CreateRankingRoot(SYSTEM_TASK* head) { CreateTask<RankingTask>(head, head->prev, nullptr); }

void CreateRankingChildren(SYSTEM_TASK* list) {
  CreatePlainCameraTask(list);
  CreatePrePlayerTask(list);
  CreatePlayerTasks(list);
  CreatePostPlayerTask(list);
  CreateBGCtrlTaskIn(list);
}

// The mask keeps the low 16 bits, so the counters in loop can grow past a full turn without being
// reset: 65536 + 16384 gives the same quarter turn as 16384.
float Radians(std::int32_t angle) { return static_cast<float>(angle & 0xFFFF) * 2.0f * 3.14159265f / kTurn; }

}  // namespace

SceneFrameFunction InitRankingScene() { return StartSceneRootList(&CreateRankingRoot); }

RankingTask::RankingTask() {
  SetStageNumber(0);
  frames_left = kRankingSeconds * FrameRate;
  SetFogEnable(1);
  SetFogStart(10.0f);
  SetFogEnd(140.0f);
  // A clear low bit gives 1 and a set one gives 0; DrawHeaders and the log line in preLoop read
  // the choice.
  table_choice = (LastPlayByte() & 1) == 0 ? 1 : 0;
  for (int model : kRankingModels) RequestMdlBankLoad(model);
  RequestSprBankLoad(kRankingSpriteBank);
  RequestCpBankLoad(kCameraPathBank);
  children = MakeChildList(&CreateRankingChildren);
  AddState(this, &RankingTask::preLoop, 0, "&RankingTask::preLoop", this);
}

RankingTask::~RankingTask() {
  RequestSprBankRelease(kRankingSpriteBank);
  RequestCpBankRelease(kCameraPathBank);
  DrainLoadQueue();
  KillChildList(children);
}

// Shows five ranks from first_rank on, so 5 gives the table entries 5 to 9. first_rank must not
// exceed 5, as the table has ten rows. The new sprites start with their delays and start heights
// afresh, so a page change plays the entrance again.
void RankingTask::BuildPage(int first_rank) {
  rows.clear();
  const UserData& record = GetUserData();
  for (int rank = first_rank; rank < first_rank + 5; ++rank) {
    const std::vector<CRankingSpr> row = BuildRankingRow(record.ranking[rank], rank);
    rows.insert(rows.end(), row.begin(), row.end());
  }
}

// When the path gives no values, the camera stays where it was; position and target are not read
// in that case.
void RankingTask::PlaceCamera() {
  float position[3];
  float target[3];
  std::int32_t roll = 0;
  float field_of_view = 0.0f;
  if (EvalPathTrack(kCameraPath, path_time, position, target, &roll, &field_of_view)) {
    AimCamera(position, target, roll, field_of_view);
  }
}

void RankingTask::preLoop() {
  if (GetLoadQueuePending() > 0) {
    // The loading picture blinks: at a FrameRate of 60 it shows for 45 ticks and is hidden for 15.
    if (GetTimerTicks() % static_cast<std::uint32_t>(FrameRate) < 45) {
      PutSprite(0, kAnchorTopLeft, kLoadingSprite, 428.0f, 378.0f, 0.0001f, 1.0f, 1.0f, 1.0f);
    }
    return;
  }
  // Area 6 of the background the child list draws: the arena under the
  // camera's flight, in model bank 66, which the constructor loads.
  BackgroundArea().area = 6;
  // Both area fields are set before loop runs the child list for the first time.
  GetBGState().area = 6;
  path_time = 0.0f;
  PlaceCamera();
  BuildPage(5);
  platform::LogInfo("ranking: %s, second page", table_choice != 0 ? "today's best" : "top players");
  SetState(this, &RankingTask::loop, this);
}

void RankingTask::DrawRing() const {
  // Six copies of each model, one every sixth of a turn, breathing in
  // scale; the ring sways a little as it turns.
  const float scale = 0.8f + 0.1f * std::sin(Radians(scale_phase));
  const float centre_x = std::cos(Radians(tilt)) * 1.10f;
  const float centre_y = 15.0f + std::sin(Radians(tilt)) * 2.00f;
  constexpr float kCentreZ = -60.0f;
  constexpr float kRadius = 18.0f;
  for (int copy = 0; copy < kRingCopies; ++copy) {
    for (int model = 0; model < 2; ++model) {
      // The copies stand 65536 / 6 units apart, so copy 1 is 10922 units, about 60 degrees, ahead
      // of copy 0. The two models keep separate angles, the second turning at half the speed of
      // the first.
      const std::int32_t angle = (model == 0 ? ring_angle : ring_angle2) + copy * 65536 / kRingCopies;
      // Each copy starts from the identity, otherwise its placement would add to that of the copy
      // before.
      KzLoadIdentity();
      KzTranslate(centre_x + kRadius * std::cos(Radians(angle)), centre_y + (model == 0 ? 3.0f : -3.0f),
                  kCentreZ + kRadius * std::sin(Radians(angle)));
      KzRotateY(static_cast<Angle16>(angle));
      KzScale(scale, scale, scale);
      DrawModel(kRingModels[model]);
    }
  }
}

void RankingTask::DrawHeaders() const {
  PutSprite(0, kMaskAnchor, kMaskSprite, 0.0f, 110.0f, 0.00008f, 640.0f / 8.0f, 260.0f / 8.0f, 1.0f);
  PutSprite(0, kAnchorTopLeft, 902, 120.0f, 32.0f, kHeaderDepth, 1, 1, 1);
  PutSprite(0, kAnchorTopLeft, 865, 128.0f, 88.0f, kHeaderDepth, 1, 1, 1);
  PutSprite(0, kAnchorTopLeft, table_choice != 0 ? 871 : 869, 136.0f, 48.0f, kHeaderDepth, 1, 1, 1);
  PutSprite(0, kAnchorTopLeft, table_choice != 0 ? 867 : 866, 464.0f, 88.0f, kHeaderDepth, 1, 1, 1);
}

void RankingTask::loop() {
  PlaceCamera();
  path_time += 1.0f;
  if (children != nullptr) RunTaskList(children);
  DrawRing();
  ring_angle += 1200;
  ring_angle2 += 600;
  scale_phase += 600;
  tilt += 100;
  DrawHeaders();
  for (CRankingSpr& sprite : rows) sprite.Put();
  --frames_left;
  // With a FrameRate of 60 the count starts at 600 and reaches 301 on the 299th pass. The old rows
  // have already been drawn by then, so the new page is first drawn on the 300th. The test is for
  // equality, so the page is built once.
  if (frames_left == kRankingSeconds * FrameRate / 2 + 1) {
    BuildPage(0);
    platform::LogInfo("ranking: first page");
  }
  if (frames_left == 0) SetState(this, &RankingTask::Finish, this);
}

void RankingTask::Finish() { RequestNextScene(); }

}  // namespace kwal
