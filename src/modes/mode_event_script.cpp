/*
 * Looks up the current stage's event scene and variant and starts that script, with the
 * controller's script_started byte making later calls do nothing.
 */
#include "modes/mode_event_script.h"

#include "gamestate/stage_number.h"
#include "modes/mode_ctrl_task.h"
#include "platform/log.h"
#include "stage/event/event_interpreter.h"

namespace kwal {
namespace {

struct BranchRow {
  int first_stage;
  int last_stage;
  ModeScriptBranch branch;
};

// Ranges include both ends and each branch is {scene, variant}: stage 13 falls in the 12 to 15 row
// and gives scene 0, variant 5.
constexpr BranchRow kBranches[] = {
    {7, 7, {7, 3}},   {10, 10, {2, 4}}, {11, 11, {3, 5}}, {12, 15, {0, 5}}, {16, 16, {8, 6}},
    {17, 17, {9, 6}}, {18, 18, {0, 4}}, {19, 19, {0, 3}}, {20, 20, {0, 2}}, {21, 21, {0, 3}},
    {22, 23, {0, 2}}, {24, 26, {0, 3}}, {27, 30, {0, 2}}, {31, 31, {0, 4}}, {32, 32, {0, 6}},
    {33, 35, {0, 2}}, {36, 36, {2, 3}}, {37, 37, {0, 8}}, {38, 39, {3, 4}}, {40, 40, {3, 2}},
    {41, 41, {3, 6}}, {42, 43, {8, 2}}, {44, 44, {1, 4}}, {45, 45, {2, 3}}, {46, 46, {2, 0}},
    {47, 47, {1, 7}}, {48, 48, {3, 0}}, {49, 50, {1, 0}}, {51, 51, {2, 8}}, {52, 52, {2, 6}},
    {53, 62, {0, 2}},
};

}  // namespace

ModeScriptBranch ModeScriptBranchOf(int stage) {
  for (const BranchRow& row : kBranches) {
    if (stage >= row.first_stage && stage <= row.last_stage) return row.branch;
  }
  return {};
}

void StartModeEventScript(ModeCtrlTask& mode) {
  if (mode.script_started != 0) return;
  const ModeScriptBranch branch = ModeScriptBranchOf(GetStageNumber());
  if (branch.event_scene < 0) return;
  // Set after the branch test, so a stage without a branch leaves the byte clear.
  mode.script_started = 1;
  platform::LogDebug("mode script: event scene %d, variant %d", branch.event_scene, branch.variant);
  // The call takes the variant first, the reverse of the struct's order.
  StartEventScript(branch.variant, branch.event_scene, -1);
}

}  // namespace kwal
