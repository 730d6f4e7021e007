#include "game/wiring/hud_mode_wiring.h"

#include "modes/drill/drill_mode_task.h"
#include "modes/mode_carry_record.h"
#include "modes/mode_ctrl_task.h"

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

void InstallHudModeSource() { SetHudModeSource(&RunningModeHudView); }

}  // namespace kwal
