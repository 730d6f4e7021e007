#pragma once
// Building a stage: the stage globals reset, a new root task list for the
// scene, and in it the tasks every stage starts with, in a fixed order (they
// run in that order every frame). The tasks of subsystems above the stage
// play (enemies, the stage world, the game modes) are
// made by the creators those subsystems install; a step with no creator
// installed makes nothing and says so in the log.

#include <cstdint>

#include "engine/task_node.h"

namespace kwal {

// The build steps, in the order a stage's tasks are made.
enum class StageBuildStep : std::uint8_t {
  kEventController,
  kFog,
  kCamera,
  kPrePlayer,
  kPlayer0,
  kPlayer1,
  kPostPlayer,
  kGameScreen,
  kBackground,
  kEnemyControl,
  kEffectControl,
  kHitJudgement,
  kComponentTree,
  kCloneOpponent,  // only while the clone option and its data are on
  kWordBoxManager,
  kInGameDisplay,
  kShadowManager,
  kKeyboardGuide,
  kCount,
};

// A creator makes its task (or tasks) at the end of `list`, as children of
// the list.
using StageTaskCreator = void (*)(SYSTEM_TASK* list);

// Installs the creator of a step; null leaves the step without one.
void SetStageTaskCreator(StageBuildStep step, StageTaskCreator creator);
// The creator a step runs now (null outside the steps).
StageTaskCreator GetStageTaskCreator(StageBuildStep step);
const char* StageBuildStepName(StageBuildStep step);
// Runs the installed creator of one step (scenes that build some of the
// stage's services without a stage).
void RunStageTaskCreator(StageBuildStep step, SYSTEM_TASK* list);

// The stage world's `KillComponentRoot`, which the rebuild and the end of
// the play run, installed by the shell; until then (or after null) there is
// no component tree to kill.
void SetComponentRootKill(void (*kill)());
void KillStageComponentRoot();

// `startStagePlay`: the stage globals reset, the common banks queued, then a
// new root list for the scene with the stage's tasks in it. The tasks run
// first in the next frame's session step.
void startStagePlay();
// The ending's build: the same without the enemy control, the hit
// judgement, the clone opponent, the word-box manager, the in-game display
// and the keyboard guide.
void StartEndingPlay();
// The demonstration's build: the stage's tasks without the clone opponent
// and the keyboard guide, the in-game display made before the word-box
// manager, in a new list that the caller owns and runs (the scene's root
// list stays as it is). Null when the task heap is full.
SYSTEM_TASK* StartDemonstrationPlay();

// The rebuild of a retry or the next stage: streams stopped, the component
// tree, shadows and task list killed, the load queue emptied, the task heap
// re-initialised, the stage resources reset, then `startStagePlay`; the next
// stage number becomes the stage number + 1 and the random seed the global
// frame counter (0 in the attract demo).
void RebuildStage();
// The scene's task list killed; the scene itself stays.
void KillStageTasks();

// `ResetStageGlobals`, `ResetPlayFlags`, `ResetScreenState`,
// `ResetPlayGlobals` (the front end's reset before a new game).
void ResetStageGlobals();
void ResetPlayFlags();
void ResetScreenState();
void ResetPlayGlobals();

}  // namespace kwal
