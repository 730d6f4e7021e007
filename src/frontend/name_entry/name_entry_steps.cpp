/*
 * Runs the ranking name entry from the end of play to the game over. The set-up places both sides
 * by score first, and only when a row is won does it clear the stage and build a new task list.
 * The run step then advances that list once a frame until NameEntryFinished is set, writes the
 * table and requests the game over. The rows found at the start are kept in g_rows, which both the
 * controller task and the final write use.
 */
#include "frontend/name_entry/name_entry_steps.h"

#include "app/pause/pause_state.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/shadows/shadow_registry.h"
#include "app/sound/sound_streams.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_system.h"
#include "frontend/name_entry/name_ent_ctrl_task.h"
#include "frontend/name_entry/ranking_rows.h"
#include "gamestate/game_record.h"
#include "gamestate/screen_effects.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/play/name_entry_steps.h"
#include "stage/play/stage_build.h"
#include "stage/play/stage_play_scene.h"
#include "stage/player/player_task.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/stage_resources.h"

namespace kwal {
namespace {

constexpr int kGameOverScene = 11;
constexpr std::int32_t kSideNotPlaying = 9;
constexpr std::int32_t kSideEnteringName = 8;

// The table row each side won, or -1 for none. Set once in StartNameEntry, before the tasks that
// receive it are created.
std::array<std::int32_t, kNameEntrySides> g_rows = {-1, -1};

void CreateNameEntryTasks(SYSTEM_TASK* list) {
  CreatePlainCameraTask(list);
  CreatePrePlayerTask(list);
  CreatePlayerTasks(list);
  CreatePostPlayerTask(list);
  RunStageTaskCreator(StageBuildStep::kGameScreen, list);
  RunStageTaskCreator(StageBuildStep::kHitJudgement, list);
  if (CreateTask<NameEntCtrlTask>(list, list->prev, list, g_rows[0], g_rows[1]) == nullptr) {
    platform::LogError("KZ_ERROR: no task heap left for the name entry");
  }
}

std::array<RankingCandidate, kNameEntrySides> Candidates() {
  std::array<RankingCandidate, kNameEntrySides> sides{};
  for (int side = 0; side < kNameEntrySides; ++side) {
    const PlayerSideRecord& record = GetSideRecord(side);
    sides[side].enters = record.state != kSideNotPlaying;
    sides[side].score = record.score;
  }
  return sides;
}

// The row was fixed at the start but the score is read again here, so the two agree only while the
// side records' scores stay unchanged during the entry. A side with row -1 is passed along too and
// matches no table row.
void WriteRanking() {
  std::array<RankingNewRow, kNameEntrySides> rows{};
  for (int side = 0; side < kNameEntrySides; ++side) {
    const PlayerSideRecord& record = GetSideRecord(side);
    rows[side].row = g_rows[side];
    rows[side].initials = LastNameEntryInitials()[side];
    rows[side].progress = record.player_rank;
    rows[side].score = record.score;
  }
  const int rate = FrameRate > 0 ? FrameRate : 60;
  WriteRankingRows(GetUserData().ranking, rows, MakeRankingPlayTime(GetStagePlayGlobals().play_frames, rate));
  platform::LogInfo("name entry: ranking written (rows %d and %d)", g_rows[0], g_rows[1]);
}

}  // namespace

void StartNameEntry() {
  // Both sides start from the default initials, so a side that enters nothing does not carry over
  // those of an earlier entry.
  LastNameEntryInitials() = {kDefaultInitials, kDefaultInitials};
  g_rows = PlaceByScore(GetUserData().ranking, Candidates());
  if (g_rows[0] < 0 && g_rows[1] < 0) {
    platform::LogInfo("name entry: no score reaches the ranking");
    RequestScene(kGameOverScene);
    return;
  }
  StopAllStreams();
  KillStageComponentRoot();
  ResetShadowRegistry();
  KillStageTasks();
  DrainLoadQueue();
  MallocInit();
  ResetStageResources();
  for (int side = 0; side < kNameEntrySides; ++side) {
    // A side that did not play keeps its state, which is how Candidates tells it apart.
    PlayerSideRecord& record = GetSideRecord(side);
    if (record.state != kSideNotPlaying) record.state = kSideEnteringName;
  }
  GetStagePlayGlobals().play_time_flag = 1;
  // Cleared before the first run step below; a flag left set would write the ranking at once with
  // the default initials.
  NameEntryFinished() = false;
  // The list head is allocated after MallocInit, while the old stage tasks are killed and the load
  // queue drained before it. Keep new allocations below that call.
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  SetSceneRootList(list);
  if (list == nullptr) {
    platform::LogError("KZ_ERROR: no task heap left for the name entry's task list");
    RequestScene(kGameOverScene);
    return;
  }
  TaskListHeadInit(list, &CreateNameEntryTasks);
  ResetPause();
  ResetScreenView();
  GetPlayState().state = kPlayStateNameEntryRun;
  // The first frame runs within the set-up call, so the list, pause, view and play state must all
  // be ready by now.
  RunNameEntry();
}

void RunNameEntry() {
  StepStageSession();
  if (NameEntryFinished()) {
    // Cleared before writing, because a second pass would insert the rows again: a side at row 3
    // would appear at rows 3 and 4.
    NameEntryFinished() = false;
    WriteRanking();
    RequestScene(kGameOverScene);
  }
  ++GetPlayState().frame_counter;
}

}  // namespace kwal
