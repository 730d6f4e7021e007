#pragma once
// `EbitanItemTask`: a piece of cloth hanging from one bone of an enemy (the
// rag-draped enemies of model sets 4 and 24 wear five each). The cloth is
// placed on the bone when the item is made, steps with the bone every frame
// and goes with the part it hangs from.

#include <cstdint>
#include <memory>

#include "app/objects/cloth.h"
#include "enemy/items/ene_item_base_task.h"

namespace kwal {

struct ClothItemRow {
  std::int32_t cloth_kind;
  std::int16_t bone;
};

inline constexpr int kClothItemRowCount = 10;
// Rows outside the table read row 0.
const ClothItemRow& GetClothItemRow(int row);

class EbitanItemTask : public eneItemBaseTask {
 public:
  EbitanItemTask(EnemyTask& owner, int row);

  std::unique_ptr<ICloth> cloth;  // null when the cloth could not be made
  std::int16_t bone;

 private:
  void Ctrl();
  void Disp();
};

// The five cloth pieces of a model set: rows 0 to 4 for set 4, rows 5 to 9
// for set 24.
void CreateClothPieces(EnemyTask& owner, int first_row);

}  // namespace kwal
