#pragma once
// Decorations that live on one body part and end when that part is lost:
// the long-armed zombie's wriggling growths (`keinUneUneTask`, a 59-frame
// model loop) and the roving eye on a head (`zm07EyeTask`).

#include <cstdint>

#include "enemy/items/ene_item_base_task.h"

namespace kwal {

inline constexpr int kGrowthRowCount = 9;
inline constexpr int kGrowthLoopFrames = 59;

class keinUneUneTask : public eneItemBaseTask {
 public:
  keinUneUneTask(EnemyTask& owner, int row);

  int row;
  float frame;
  std::int32_t first_model;

 private:
  void Ctrl();
  void Disp();
};

class zm07EyeTask : public eneItemBaseTask {
 public:
  explicit zm07EyeTask(EnemyTask& owner);

  std::int32_t pitch = 0;
  std::int32_t yaw = 0;
  std::int32_t counter = 0;

 private:
  void Ctrl();
  void Disp();
};

// `CreateKeinGrowths`: the nine growths.
void CreateKeinGrowths(EnemyTask& owner);

}  // namespace kwal
