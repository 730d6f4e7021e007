/*
 * Holds the installable functions behind four play states and runs the one for the current state,
 * falling back to a request for the next scene.
 */
#include "stage/play/name_entry_steps.h"

#include "app/scenes/scene_machine.h"
#include "platform/log.h"

namespace kwal {
namespace {

PlayStepFunction g_name_entry_start = nullptr;
PlayStepFunction g_name_entry_run = nullptr;
PlayStepFunction g_game_save_start = nullptr;
PlayStepFunction g_game_save_run = nullptr;

// A null step still requests the next scene, so a state without a function cannot hold the stage;
// `what` goes to the log alone.
void RunInstalledStep(PlayStepFunction step, const char* what) {
  if (step == nullptr) {
    platform::LogWarning("stage play: no %s installed; leaving the stage", what);
    RequestNextScene();
    return;
  }
  step();
}

}  // namespace

// A null in one place restores the default for that step alone.
void SetNameEntrySteps(PlayStepFunction start, PlayStepFunction run) {
  g_name_entry_start = start;
  g_name_entry_run = run;
}

void RunNameEntryStartStep() { RunInstalledStep(g_name_entry_start, "name entry"); }

void RunNameEntryRunStep() { RunInstalledStep(g_name_entry_run, "name entry"); }

void SetGameSaveSteps(PlayStepFunction start, PlayStepFunction run) {
  g_game_save_start = start;
  g_game_save_run = run;
}

void RunGameSaveStartStep() { RunInstalledStep(g_game_save_start, "game-save step"); }

void RunGameSaveRunStep() { RunInstalledStep(g_game_save_run, "game-save step"); }

}  // namespace kwal
