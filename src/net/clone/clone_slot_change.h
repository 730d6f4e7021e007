#pragma once
// `CloneDataSlotTask`: moves a downloaded clone (slots 1 to 8) to another
// of those slots, asking first (and warning when the target holds a clone,
// which is then lost). Result 0 after a move, 1 when cancelled.

#include <cstdint>

#include "app/menu/menu_cursor.h"
#include "net/clone/clone_slot_draw.h"
#include "profile/personal_clone_mode_task.h"

namespace kwal {

class inputOkTask;
class inputYesNoTask;

// The whole record of clone slot `from` into slot `to` (1 to 8 both), the
// source emptied. The opponent selection follows the clone it named, so a
// move never leaves it on an empty slot. False, nothing changed, for a slot
// outside 1 to 8 or `from` == `to`.
bool MoveCloneToSlot(int from, int to);

class CloneDataSlotTask : public PersonalCloneModeTask {
 public:
  explicit CloneDataSlotTask(std::int32_t fromIndex);
  ~CloneDataSlotTask() override;

  void Exec() override;
  bool OnDecide();
  bool OnCancel();

  MenuCursor cursor{};
  inputYesNoTask* confirmWindow = nullptr;
  inputOkTask* messageWindow = nullptr;
  std::int32_t fromIndex = 0;

 private:
  std::int32_t TargetIndex() const { return cursor.row + 4 * cursor.column; }
  void Draw() const;

  CloneNameCache names_;
};

}  // namespace kwal
