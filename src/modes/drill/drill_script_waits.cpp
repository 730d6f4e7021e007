/*
 * Holds the event script at a wait record until the drill's object counts let it move on. The two
 * hooks share one routine and differ only in how many targets may still stand. That routine marks
 * the wait on its first run, then on later frames either calls the given subroutine or jumps past
 * the record, and it answers 1 only when it has moved the script.
 */
#include "modes/drill/drill_script_waits.h"

#include "enemy/enemy_ctrl_master.h"
#include "gamestate/hook_slots.h"
#include "modes/drill/drill_mode_task.h"
#include "modes/mode_carry_record.h"
#include "platform/log.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"

namespace kwal {
namespace {

constexpr EventOffset kWaitRecordBytes = 20;

// The wait record runs again every frame until the hook moves the script:
// the first run only marks the wait, so that the frame's script stops there.
std::int32_t CountWait(std::int32_t subroutine, int most_targets) {
  if (CurrentModeAs<DrillModeTask>() == nullptr) return 0;
  EventScriptState& script = GetEventScriptState();
  if (script.wait_flag == 0) {
    SetEventWait();
    return 0;
  }
  if (script.waits_may_end == 0) return 0;
  // The call also gets this offset, so the record after the wait is where the script resumes in
  // both outcomes.
  const EventOffset next = script.script_pointer + kWaitRecordBytes;
  if (CountObjectsOfKind(kDrillCountObjectKind) == 0) {
    if (subroutine < 0) {
      StopEventScriptOnDamage("drill count wait with a negative subroutine offset");
      return 0;
    }
    script.wait_flag = 0;
    platform::LogDebug("drill mode: count wait at %u calls %d", script.script_pointer, subroutine);
    EventScriptCall(next, static_cast<EventOffset>(subroutine));
    return 1;
  }
  if (CountObjectsOfKind(kDrillTargetObjectKind) > most_targets) return 0;
  // The flag is cleared before the script moves; left set, the next wait record would skip its
  // marking run.
  script.wait_flag = 0;
  JumpEventScript(next);
  return 1;
}

}  // namespace

std::int32_t OnDrillCountEvent0(std::int32_t subroutine, std::int32_t, std::int32_t) {
  return CountWait(subroutine, 0);
}

std::int32_t OnDrillCountEvent1(std::int32_t subroutine, std::int32_t, std::int32_t) {
  return CountWait(subroutine, 1);
}

void InstallDrillCountEvents() {
  SetEventHook(&OnDrillCountEvent0, 0);
  SetEventHook(&OnDrillCountEvent1, 1);
}

void RemoveDrillCountEvents() {
  SetEventHook(nullptr, 0);
  SetEventHook(nullptr, 1);
}

}  // namespace kwal
