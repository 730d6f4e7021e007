#pragma once
// `acidNebaTask`: the trail of slime a crawling enemy leaves: up to five
// drops where it has been (the oldest fades when a sixth is laid), a stretch
// of slime from the newest drop to where it is now, and strings of slime
// while it attacks. Clinging to a wall or a ceiling it lays them above its
// body; when it dies every drop fades.

#include <cstdint>

#include "enemy/items/ene_item_base_task.h"
#include "engine/math_types.h"

namespace kwal {

inline constexpr int kSlimeDrops = 5;

struct SlimeDrop {
  Vec3 position{};
  std::int32_t angles[3] = {};
};

class acidNebaTask : public eneItemBaseTask {
 public:
  explicit acidNebaTask(EnemyTask& owner);

  SlimeDrop drops[kSlimeDrops];
  std::int32_t drop_count = 1;
  std::int32_t newest = 0;
  float stretch = 0.0f;
  Vec3 current_point{};

 private:
  void Ctrl();
  void Disp();
  void Lay(const EnemyTask& owner, SlimeDrop& drop, float lift) const;
  void FadeAll();
};

}  // namespace kwal
