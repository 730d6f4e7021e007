#pragma once
// `ModeCarryRecord`: the one mode controller that is alive (or null), and
// what its clock leaves behind for a mode that continues the clock across
// stage parts: the added, credited and saved time and the play-time counter.

#include <cstdint>

namespace kwal {

class ModeCtrlTask;

struct ModeCarryRecord {
  ModeCtrlTask* current = nullptr;
  std::int32_t added = 0;
  std::int32_t credited = 0;
  std::int32_t saved_time = 0;
  std::int32_t play_time = 0;
  std::uint8_t frozen = 0;
};

ModeCarryRecord& GetModeCarryRecord();

// The running mode as the class a caller serves, or null when no mode runs
// or it is of another class.
template <class Mode>
Mode* CurrentModeAs() {
  return dynamic_cast<Mode*>(GetModeCarryRecord().current);
}

}  // namespace kwal
