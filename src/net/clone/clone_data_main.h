#pragma once
// `CloneDataMainTask`: the clone screen of the current profile: the own
// clone (slot 0) and the eight downloaded clones, the one that plays
// against the player marked. Deciding on a clone opens its menu (the own
// clone's only when it is ready to play). On opening it asks the server
// whether it answers; the clone menus offer their server entries only then
// (`IsCloneNetworkOn`). Result 0 when the player leaves with cancel.

#include <cstdint>

#include "app/menu/menu_cursor.h"
#include "net/clone/clone_slot_draw.h"
#include "profile/personal_clone_mode_task.h"

namespace kwal {

// States.
inline constexpr std::int32_t kCloneMainStart = 0;
inline constexpr std::int32_t kCloneMainServerCheck = 1;
inline constexpr std::int32_t kCloneMainBrowsing = 2;
inline constexpr std::int32_t kCloneMainOpenOwnMenu = 4;
inline constexpr std::int32_t kCloneMainOwnMenu = 5;
inline constexpr std::int32_t kCloneMainOpenOtherMenu = 6;
inline constexpr std::int32_t kCloneMainOtherMenu = 7;
inline constexpr std::int32_t kCloneMainClosed = 8;

// The slot of a cursor position: row 0 the own clone, else row r is slot r
// in column 0 and r + 4 in column 1.
std::uint8_t CloneMainSlotAt(std::int32_t row, std::int32_t column);

// The server answered the clone screen's check.
bool IsCloneNetworkOn();

class CloneDataMainTask : public PersonalCloneModeTask {
 public:
  CloneDataMainTask();
  ~CloneDataMainTask() override;

  void Exec() override;
  bool OnDecide();
  bool OnCancel();

  // The living main task's drawing on (1) or off (0); the downloaded-clone
  // menu hides it under the search screen.
  static void SetVisible(std::uint8_t flag);

  std::int32_t state = kCloneMainStart;
  std::uint8_t slot = 0;
  MenuCursor cursor{};
  PersonalCloneModeTask* child = nullptr;
  std::uint8_t visible = 1;

 private:
  void StepCursor();
  void Draw() const;

  CloneNameCache names_;
  std::int32_t modelYaw_ = 0;
};

}  // namespace kwal
