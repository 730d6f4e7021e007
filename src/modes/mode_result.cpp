/*
 * Copies what the running mode has achieved into a plain view, so the reader needs no access to
 * the controller. The ranked value depends on the controller's class, with the tally's net total
 * for modes that are neither drill nor brain shock.
 */
#include "modes/mode_result.h"

#include "gamestate/stage_number.h"
#include "modes/brain_shock/brain_shock_mode_task.h"
#include "modes/brain_shock/brain_shock_rules.h"
#include "modes/drill/drill_mode_task.h"
#include "modes/drill/drill_result_task.h"
#include "modes/mode_carry_record.h"
#include "modes/mode_ctrl_task.h"

namespace kwal {
namespace {

constexpr std::int32_t kFramesPerSecond = 60;

// The clock's final time once the mode stopped it, else the time so far.
std::int32_t PlayFrames(const ModeCtrlTask& mode) {
  // A stopped_time of 0 means the clock has not been stopped.
  return mode.clock.stopped_time != 0 ? mode.clock.stopped_time : mode.clock.Elapsed();
}

}  // namespace

ModeResultView CurrentModeResult() {
  ModeCtrlTask* mode = GetModeCarryRecord().current;
  ModeResultView view;
  if (mode == nullptr) return view;
  view.present = true;
  // Negative time becomes 0 before the cast, which would otherwise wrap it to a huge unsigned
  // count.
  view.play_frames = static_cast<std::uint32_t>(PlayFrames(*mode) > 0 ? PlayFrames(*mode) : 0);
  view.count = mode->counters.total;
  view.frames_per_second = kFramesPerSecond;
  if (const auto* drill = dynamic_cast<const DrillModeTask*>(mode)) {
    view.result_value = DrillResultValue(*drill, GetStageNumber());
  } else if (dynamic_cast<const BrainShockModeTask*>(mode) != nullptr) {
    // The cast above just tests the class; the values come from the shared record.
    const BrainShockRecord& record = GetBrainShockRecord();
    view.result_value =
        IsBrainPointsStage(GetStageNumber()) ? record[kBrainRecordPoints] : record[kBrainRecordTimeMs];
  } else {
    view.result_value = mode->tally.TotalNet();
  }
  return view;
}

}  // namespace kwal
