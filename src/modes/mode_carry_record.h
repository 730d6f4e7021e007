#pragma once
// `ModeCarryRecord`: the one mode controller that is alive (or null). What
// a mode's clock leaves behind for the next one is the last-clock record
// (stage/mode_display/mode_clock.h).

namespace kwal {

class ModeCtrlTask;

struct ModeCarryRecord {
  ModeCtrlTask* current = nullptr;
};

ModeCarryRecord& GetModeCarryRecord();

// The running mode as the class a caller serves, or null when no mode runs
// or it is of another class.
template <class Mode>
Mode* CurrentModeAs() {
  return dynamic_cast<Mode*>(GetModeCarryRecord().current);
}

}  // namespace kwal
