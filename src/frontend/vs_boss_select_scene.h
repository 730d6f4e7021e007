#pragma once
// Scene 23, the boss select list: a plain text list of the boss fights.
// Choosing an entry starts stage play on that boss's stage for player 0
// alone with five lives; cancel returns to the main menu. The staff roll's
// entry, and an entry whose stage has no script in the event file, are
// refused with the refusal sound and change nothing.

#include <cstdint>

#include "app/menu/menu_cursor.h"
#include "engine/task_system.h"

namespace kwal {

inline constexpr int kVsBossEntryCount = 10;
inline constexpr int kVsBossFirstStage = 10;

// The entry's text (Shift-JIS).
const char* VsBossEntryText(int column);
// The stage entry `column` starts.
int VsBossEntryStage(int column);
// The decide of entry `column`: true when the stage starts.
bool DecideVsBossEntry(int column);

class VsBossSelectTask : public virtual SystemTask2 {
 public:
  VsBossSelectTask();
  ~VsBossSelectTask() override;
  void loop();

  SYSTEM_TASK* children = nullptr;
};

class VsBossSelectCtrlTask : public virtual SystemTask2 {
 public:
  VsBossSelectCtrlTask();
  ~VsBossSelectCtrlTask() override;
  void Ctrl();
  void Put();

  MenuCursor cursor{};
};

}  // namespace kwal
