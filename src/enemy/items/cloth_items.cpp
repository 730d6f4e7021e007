/*
 * Hangs a simulated cloth on one enemy bone. The constructor picks the table row and resets the
 * cloth to the bone's matrix, Ctrl then steps it with that bone each frame, and Disp draws it. A
 * cloth that could not be made leaves an item that draws nothing but still ends by the same rules.
 */
#include "enemy/items/cloth_items.h"

#include "enemy/enemy_parts.h"
#include "engine/task_state.h"

namespace kwal {
namespace {

// {cloth kind, bone}.
constexpr ClothItemRow kClothItemRows[kClothItemRowCount] = {
    {0, 10}, {1, 16}, {3, 8}, {4, 14}, {2, 4}, {5, 9}, {6, 15}, {8, 7}, {9, 13}, {7, 3},
};
constexpr int kPiecesPerSet = 5;

}  // namespace

const ClothItemRow& GetClothItemRow(int row) {
  return kClothItemRows[row >= 0 && row < kClothItemRowCount ? row : 0];
}

EbitanItemTask::EbitanItemTask(EnemyTask& owner, int row)
    : eneItemBaseTask(owner), cloth(MakeCloth(GetClothItemRow(row).cloth_kind)), bone(GetClothItemRow(row).bone) {
  // A copy of the bone's matrix: the cloth keeps nothing of the owner.
  const Matrix4 at = EnemyBoneMatrix(owner, bone);
  if (cloth != nullptr) cloth->Reset(at);
  AddState(this, &EbitanItemTask::Ctrl, 0x10001, "&EbitanItemTask::Ctrl", this);
  AddState(this, &EbitanItemTask::Disp, 0x30004, "&EbitanItemTask::Disp", this);
}

void EbitanItemTask::Ctrl() {
  const EnemyTask* owner = Owner();
  if (owner == nullptr) return;
  const Matrix4 at = EnemyBoneMatrix(*owner, bone);
  if (cloth != nullptr) cloth->Simulate(at);
  // The owner's death alone does not end the cloth: it stays until this bone's part is lost or the
  // owner's task is gone.
  if (IsPartLost(*owner, bone)) KillSelf();
}

void EbitanItemTask::Disp() {
  if (cloth != nullptr) cloth->Draw();
}

void CreateClothPieces(EnemyTask& owner, int first_row) {
  for (int row = first_row; row < first_row + kPiecesPerSet; ++row) CreateEnemyItem<EbitanItemTask>(owner, row);
}

}  // namespace kwal
