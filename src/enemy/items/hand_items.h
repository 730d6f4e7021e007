#pragma once
// `eneHandItemTask`: a model an enemy holds at one of its bones (a pipe, a
// bag, a lamp...). It follows the bone; when the owner dies or the part at
// that bone is lost it falls to the floor as a piece of its drop model and
// ends.

#include <cstdint>

#include "enemy/items/ene_item_base_task.h"
#include "engine/math_types.h"

namespace kwal {

struct HandItemRow {
  std::int16_t model;
  std::int16_t bone;
  Vec3 offset;
  std::int32_t angles[3];   // x, y, z
  std::int16_t drop_model;  // 0: nothing falls
};

inline constexpr int kHandItemRowCount = 14;
// Rows outside the table read row 0.
const HandItemRow& GetHandItemRow(int row);

class eneHandItemTask : public eneItemBaseTask {
 public:
  eneHandItemTask(EnemyTask& owner, int row);

  virtual void Disp();
  virtual void Ctrl();

  const HandItemRow* row;

 protected:
  // The hand's matrix (the bone's, then the row's offset) as the current
  // matrix.
  void LoadHandMatrix(const EnemyTask& owner) const;

 private:
  void CtrlState() { Ctrl(); }
  void DispState() { Disp(); }
};

}  // namespace kwal
