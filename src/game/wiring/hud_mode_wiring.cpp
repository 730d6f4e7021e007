#include "game/wiring/hud_mode_wiring.h"

#include "modes/drill/drill_mode_task.h"
#include "modes/mode_carry_record.h"
#include "modes/mode_ctrl_task.h"
#include "modes/story/story_ctrl_task.h"
#include "stage/player/player_task.h"

namespace kwal {

HudModeView RunningModeHudView() {
  HudModeView view;
  const ModeCtrlTask* mode = GetModeCarryRecord().current;
  if (mode == nullptr) return view;
  view.running = true;
  for (int side = 0; side < 2; ++side) view.tally_net[side] = mode->tally.Net(side);
  if (const auto* drill = dynamic_cast<const DrillModeTask*>(mode)) {
    view.drill = true;
    view.drill_total_net = drill->tally.TotalNet();
    view.drill_final = drill->summon_notice != 0;
  }
  return view;
}

// The story's controller leaves a lost stage to the continue and the game
// over; every other mode ends it itself.
bool RunningModeDecidesLoss() {
  const ModeCtrlTask* mode = GetModeCarryRecord().current;
  return mode != nullptr && dynamic_cast<const StoryCtrlTask*>(mode) == nullptr;
}

void InstallHudModeSource() {
  SetHudModeSource(&RunningModeHudView);
  SetModeDecidesLossQuery(&RunningModeDecidesLoss);
}

}  // namespace kwal
