/*
 * Brackets a result screen with two pairs of steps: construction and destruction switch the game
 * state, while Enter and Leave switch the display mode and flags. A derived class calls Enter and
 * Leave itself, so Leave runs before the base destructor sets the state back to normal.
 */
#include "modes/results/base_result_task.h"

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/task_state.h"
#include "gamestate/game_vars.h"
#include "gamestate/stage_flow.h"
#include "gamestate/typing_commit.h"
#include "gamestate/typing_stats.h"
#include "stage/result_flags.h"

namespace kwal {
namespace {

constexpr std::int32_t kCommitVar = 19;

}  // namespace

BaseResultTask::BaseResultTask() { SetGameState(kGameStateInterrupted); }

BaseResultTask::~BaseResultTask() { SetGameState(kGameStateNormal); }

void BaseResultTask::Enter() {
  ResultFlags& flags = GetResultFlags();
  // Must be read before the overwrite below; a second Enter without a Leave would save the
  // result's own mode.
  saved_display_mode_ = flags.display_mode;
  flags.display_mode = kDisplayModeResult;
  GameFlags |= kStageFlowResultShown;
  flags.result_active = 1;
  // Play is over: the sides' active frames stop counting until the next
  // stage starts the play timing again.
  SetPlayTimingFlag(false);
  SummariseKeyStreaks();
}

void BaseResultTask::Leave() {
  ResultFlags& flags = GetResultFlags();
  GameFlags &= ~kStageFlowResultShown;
  flags.leave_notice = 1;
  flags.result_active = 0;
  flags.display_mode = saved_display_mode_;
  // The commit comes before the clear, which discards this play's statistics.
  if (GetGameVar(kCommitVar) != -1) CommitTypingStats();
  ClearRoundKeyStats();
}

TimeOutResultTask::TimeOutResultTask() {
  Enter();
  AddState(this, &TimeOutResultTask::Exec, 0, "&TimeOutResultTask::Exec", this);
}

TimeOutResultTask::~TimeOutResultTask() { Leave(); }

void TimeOutResultTask::Exec() {
  // At a FrameRate of 60 the 121st call removes the state.
  if (++frames > 2 * FrameRate) RemoveState(this);
}

}  // namespace kwal
