#include "stage/play/name_entry_steps.h"

#include "app/scenes/scene_machine.h"
#include "platform/log.h"

namespace kwal {
namespace {

PlayStepFunction g_start = nullptr;
PlayStepFunction g_run = nullptr;

void LeaveWithoutNameEntry() {
  platform::LogWarning("stage play: no name entry installed; leaving the stage");
  RequestNextScene();
}

}  // namespace

void SetNameEntrySteps(PlayStepFunction start, PlayStepFunction run) {
  g_start = start;
  g_run = run;
}

void RunNameEntryStartStep() {
  if (g_start == nullptr) {
    LeaveWithoutNameEntry();
    return;
  }
  g_start();
}

void RunNameEntryRunStep() {
  if (g_run == nullptr) {
    LeaveWithoutNameEntry();
    return;
  }
  g_run();
}

}  // namespace kwal
