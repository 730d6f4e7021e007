#pragma once
// The in-game display sits below the game modes, so it cannot look at the
// running mode itself: the shell hands it this view of the current mode
// controller (its knock-down tally per side; for a drill, the tally's total
// and the summon notice, which the display shows as the drill's final
// banner). The players, below the modes too, ask the same way whether the
// running mode ends a stage its sides have lost.

#include "stage/display/game_spr_disp.h"

namespace kwal {

// The current mode controller as the display reads it (all clear while no
// mode runs).
HudModeView RunningModeHudView();

// Whether a mode other than the story's runs (it then ends a lost stage).
bool RunningModeDecidesLoss();

// Installs RunningModeHudView as the display's mode source, and
// RunningModeDecidesLoss as the players' query.
void InstallHudModeSource();

}  // namespace kwal
