#pragma once
// `StartModeEventScript`: a mode moves the stage's script to the stage's own
// branch (an event scene and variant of the current stage), once per mode
// controller.

namespace kwal {

class ModeCtrlTask;

struct ModeScriptBranch {
  int event_scene = -1;
  int variant = -1;
};

// The branch of a stage; (-1, -1) for a stage without one.
ModeScriptBranch ModeScriptBranchOf(int stage);

// Nothing for a stage without a branch, or once the mode has started it.
void StartModeEventScript(ModeCtrlTask& mode);

}  // namespace kwal
