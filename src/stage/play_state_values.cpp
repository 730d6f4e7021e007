/*
 * Holds one shared set of values, made on first use, and joins it with GameFlags to detect the
 * result phase.
 */
#include "stage/play_state_values.h"

#include "app/scenes/game_globals.h"
#include "stage/result_flags.h"

namespace kwal {

PlayStateValues& GetPlayStateValues() {
  static PlayStateValues values;
  return values;
}

bool IsResultPhase() {
  return (GameFlags & kStageFlowResultShown) != 0 || GetPlayStateValues().result_phase_value == 1;
}

}  // namespace kwal
