#pragma once
// `CloneDataItemClass`: the DNA item window of the own clone. It lists the
// DNA items the profile owns (the plain DNA, item 50, always, as one), five
// rows at a time, and asks "<name>を投与しますか？" before it reports the
// chosen item. Giving an item does not use it up.

#include <cstdint>
#include <string>
#include <vector>

#include "app/menu/menu_cursor.h"
#include "profile/personal_clone_mode_task.h"

namespace kwal {

inline constexpr int kDnaWindowRows = 5;

struct DnaListEntry {
  std::uint16_t item = 0;
  std::uint16_t count = 0;
};

// Items 42 to 50 in order: 50 always (count 1), the others when the
// profile of `slot` owns at least one.
std::vector<DnaListEntry> BuildDnaItemList(int slot);
// The first visible row after the cursor moved to `cursor`: the cursor
// above `top` pulls it up, five rows below it pushes it down by one, the
// last item shows the last five rows; never below 0.
std::int16_t FollowDnaListTop(std::int16_t top, std::int32_t cursor, std::int32_t count);

class CloneDataItemClass : public PersonalCloneModeTask {
 public:
  CloneDataItemClass();
  ~CloneDataItemClass() override;

  void Exec() override;
  bool OnListDecide();
  bool OnListCancel();
  bool OnConfirmDecide();
  bool OnConfirmCancel();

  MenuCursor listCursor{};
  MenuCursor confirmCursor{};
  std::int16_t top = 0;
  std::vector<DnaListEntry> items;
  std::int32_t chosenItem = -1;

 private:
  void BuildList();
  void Draw() const;

  std::vector<std::string> cached_;
};

}  // namespace kwal
