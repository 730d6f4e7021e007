#pragma once
// `StatusItemChangeClass`: the status page on which the player chooses the
// character's equipment: one carried item (held by the character) and up to
// four usable items in the function-key slots. It lists the items with the
// ones owned and in use marked, asks before each change and writes the
// choice into the profile and its own clone record when it is left
// (cancel, which answers 1). The guest gets an empty list and writes
// nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "profile/status/item_change_list.h"
#include "profile/status/personal_status_mode_task.h"

namespace kwal {

class NpcMenuDispTask2;
class YnStrWindowClass;

inline constexpr std::int32_t kItemDecideSound = 22;

enum ItemChangeStep : std::int16_t {
  kItemBrowse = 0,
  kItemQuestion = 1,
  kItemSlotChoice = 2,
};

class StatusItemChangeClass : public PersonalStatusModeTask {
 public:
  StatusItemChangeClass();
  ~StatusItemChangeClass() override;

  void Ctrl();
  bool OnDecide();
  bool OnCancel();

  std::int16_t& subState() { return pageWords[3]; }
  std::int16_t itemCount() const { return pageWords[2]; }
  const ItemListEntry* Selected() const;

  ItemWindow window;
  ItemEquipment equipment;
  std::int16_t slotCursor = 0;
  std::int32_t confirmAdds = 0;
  YnStrWindowClass* popup = nullptr;
  NpcMenuDispTask2* board = nullptr;
  std::vector<ItemListEntry> list;
  std::vector<std::string> names;
  std::string heldName;
  std::int32_t guest = 0;
  // The held cursor's pulse, from the page's first frame.
  std::int32_t pulseCounter = 0;

 private:
  void CreateBoard();
  void RemoveBoard();
  void HoldOnBoard(std::uint16_t item);
  void CacheDescription(bool cache);
  void StepBrowse();
  void StepQuestion();
  void Draw();
  void DrawModels();
  const char* DescriptionLine(int line) const;
};

}  // namespace kwal
