/*
 * Ties the running staff roll to the typing code and the event script. The installed hooks count
 * completed words on the roll's task and let script records branch by sub-mode and side mode. The
 * roll is looked up anew on each call, so while another mode runs nothing is counted and the
 * script just moves on. Installing and removing must cover the same slots.
 */
#include "modes/staff_roll/staff_roll_hooks.h"

#include "modes/mode_carry_record.h"
#include "modes/staff_roll/staff_roll_ctrl_task.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/mode_display/mode_signals.h"
#include "stage/stage_flag_bytes.h"

namespace kwal {
namespace {

constexpr std::int32_t kBranchState = 8;
constexpr EventOffset kHookRecordBytes = 20;

EditionLogoDrawer g_edition_logo = nullptr;

// The hook's record: a jump to `offset` when the roll is at its branch and
// the condition holds, else on to the next record.
std::int32_t BranchIf(bool condition, std::int32_t offset) {
  const StaffRollCtrlTask* roll = CurrentModeAs<StaffRollCtrlTask>();
  // A negative offset counts as no branch even when the condition holds, so the cast below never
  // receives one.
  if (roll != nullptr && roll->state == kBranchState && condition && offset >= 0) {
    JumpEventScript(static_cast<EventOffset>(offset));
    return 1;
  }
  // Without this advance the script would stay on the same record; a pointer at 400 moves to 420.
  GetEventScriptState().script_pointer += kHookRecordBytes;
  return 0;
}

}  // namespace

void StaffRollCountName(int, SingleWordBoxClass*, int, int, int, const KeyStatsTable&) {
  if (StaffRollCtrlTask* roll = CurrentModeAs<StaffRollCtrlTask>()) ++roll->names_typed;
}

std::int32_t StaffRollBranchSubMode2(std::int32_t offset, std::int32_t, std::int32_t) {
  return BranchIf(PlaySubMode() == 2, offset);
}

std::int32_t StaffRollBranchSubMode1Side0(std::int32_t offset, std::int32_t, std::int32_t) {
  return BranchIf(PlaySubMode() == 1 && SideMode() == 0, offset);
}

std::int32_t StaffRollBranchSubMode1Side1(std::int32_t offset, std::int32_t, std::int32_t) {
  return BranchIf(PlaySubMode() == 1 && SideMode() == 1, offset);
}

void InstallStaffRollHooks() {
  SetWordCompleteHook(&StaffRollCountName);
  // Slots 0 and 1 share one function, so a record naming either branches on sub-mode 2. Sub-mode 1
  // takes two slots because it also splits by side mode.
  SetEventHook(&StaffRollBranchSubMode2, 0);
  SetEventHook(&StaffRollBranchSubMode2, 1);
  SetEventHook(&StaffRollBranchSubMode1Side0, 2);
  SetEventHook(&StaffRollBranchSubMode1Side1, 3);
  // The script's handshake reaches the signal bytes through the mode's
  // signal hook.
  SetEventHook(&ModeSignalHook, kModeSignalEventHook);
}

void RemoveStaffRollHooks() {
  SetWordCompleteHook(nullptr);
  // The bound matches the slots 0 to 3 filled above; another branch hook needs it raised.
  for (int index = 0; index < 4; ++index) SetEventHook(nullptr, index);
  SetEventHook(nullptr, kModeSignalEventHook);
}

void SetEditionLogoDrawer(EditionLogoDrawer drawer) { g_edition_logo = drawer; }

void DrawEditionLogo() {
  if (g_edition_logo != nullptr) g_edition_logo();
}

}  // namespace kwal
