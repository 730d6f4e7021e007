/*
 * Hangs small animated models on an enemy's bones. Each task checks in Ctrl that the owner and the
 * body part are still there, ends itself if not, and otherwise advances its animation; Disp then
 * places the model from the owner's current bone matrix. The growths step through a run of models,
 * while the eye turns a single model.
 */
#include "enemy/items/body_growths.h"

#include "app/models/model_banks.h"
#include "enemy/enemy_parts.h"
#include "enemy/items/item_services.h"
#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"

namespace kwal {
namespace {

// `bone` carries the model and `part` is the one whose loss ends it. They can differ: rows 5 and 7
// ride on bone 2 but end with part 1.
struct GrowthRow {
  int bone;
  int part;
  Vec3 offset;
  std::int32_t angles[3];  // x, y, z
  Vec3 scale;
  // The first model frame. Differing values keep growths that share a model run from moving in
  // step.
  int start;
};

// clang-format off
constexpr GrowthRow kGrowthRows[kGrowthRowCount] = {
    {28, 28, {2.29f, 0.02f, -0.44f},  {0xEBB5, 0xA44A, 0xD0B3}, {0.34f, 0.34f, 0.34f}, 0},
    {23, 23, {2.30f, 0.02f, 0.52f},   {0xBF92, 0x2EE2, 0x39FA}, {0.34f, 0.34f, 0.34f}, 37},
    {4,  4,  {0.09f, -0.02f, 0.54f},  {0x97F9, 0x1CA9, 0x38F4}, {0.26f, 0.26f, 0.26f}, 0},
    {4,  4,  {-0.23f, -0.45f, -0.37f}, {0x4000, 0xC001, 0x4000}, {0.18f, 0.18f, 0.18f}, 39},
    {4,  4,  {0.48f, -0.83f, -0.43f}, {0x0A60, 0x8CD4, 0xFEBF}, {0.23f, 0.23f, 0.23f}, 0},
    {2,  1,  {0.89f, 0.86f, 0.43f},   {0x5D82, 0x6AE7, 0x34D0}, {0.51f, 0.51f, 0.51f}, 10},
    {4,  4,  {0.61f, -0.17f, 0.29f},  {0x8000, 0xFB7D, 0},      {0.21f, 0.21f, 0.21f}, 0},
    {2,  1,  {0.69f, 0.86f, -0.55f},  {0xFE3F, 0x661C, 0xCDDC}, {0.42f, 0.36f, 0.36f}, 0},
    {1,  1,  {1.79f, 0.65f, 0.29f},   {0, 0x8484, 0xC000},      {0.43f, 0.43f, 0.43f}, 40},
};
// clang-format on

constexpr std::int32_t kFirstGrowthModels[2] = {4735, 4794};  // rows 0 to 5, rows 6 to 8
constexpr int kEyeBone = 4;
constexpr Vec3 kEyeOffset = {1.295178f, -0.13305f, -0.313301f};
constexpr std::int32_t kEyeModel = 3593;

}  // namespace

// A row outside 0 to 8 becomes row 0. `row` must stay declared ahead of `frame` and `first_model`
// in the class, because their initialisers read it.
keinUneUneTask::keinUneUneTask(EnemyTask& owner, int growth_row)
    : eneItemBaseTask(owner),
      row(growth_row >= 0 && growth_row < kGrowthRowCount ? growth_row : 0),
      frame(static_cast<float>(kGrowthRows[row].start)),
      first_model(kFirstGrowthModels[row < 6 ? 0 : 1]) {
  AddState(this, &keinUneUneTask::Ctrl, 0x10001, "&keinUneUneTask::Ctrl", this);
  AddState(this, &keinUneUneTask::Disp, 0x30004, "&keinUneUneTask::Disp", this);
}

void keinUneUneTask::Ctrl() {
  const EnemyTask* owner = Owner();
  if (owner == nullptr || IsPartLost(*owner, kGrowthRows[row].part)) {
    KillSelf();
    return;
  }
  frame += 1.0f / kItemFrameFactor;
  // Keeps the model offset within 0 to 58. The two runs lie back to back: 4735 + 58 = 4793 is the
  // last model of the first, and an offset of 59 would already draw 4794, the start of the second.
  // Any overshoot is dropped, not carried over.
  if (frame >= static_cast<float>(kGrowthLoopFrames)) frame = 0.0f;
}

void keinUneUneTask::Disp() {
  const EnemyTask* owner = Owner();
  if (owner == nullptr) return;
  const GrowthRow& growth = kGrowthRows[row];
  KzLoadMatrixFrom(EnemyBoneMatrix(*owner, growth.bone));
  KzTranslate(growth.offset.x, growth.offset.y, growth.offset.z);
  RotateZYX(static_cast<Angle16>(growth.angles[0]), static_cast<Angle16>(growth.angles[1]),
            static_cast<Angle16>(growth.angles[2]));
  KzScale(growth.scale.x, growth.scale.y, growth.scale.z);
  DrawModel(first_model + static_cast<std::int32_t>(frame));
}

zm07EyeTask::zm07EyeTask(EnemyTask& owner) : eneItemBaseTask(owner) {
  AddState(this, &zm07EyeTask::Ctrl, 0x10001, "&zm07EyeTask::Ctrl", this);
  AddState(this, &zm07EyeTask::Disp, 0x30004, "&zm07EyeTask::Disp", this);
}

void zm07EyeTask::Ctrl() {
  const EnemyTask* owner = Owner();
  if (owner == nullptr || IsPartLost(*owner, kEyeBone)) {
    KillSelf();
    return;
  }
  // Pitch swings up to 4096 either side of 0, and yaw equally far around 0x4000, from 0x3000 to
  // 0x5000. The counter factors differ, so the eye traces a loop instead of a line; with 16-bit
  // angles the pattern repeats after 256 frames, four pitch swings against three of yaw.
  pitch = static_cast<std::int32_t>(KzSin(static_cast<Angle16>(counter * 1024)) * 4096.0f);
  yaw = 0x4000 + static_cast<std::int32_t>(KzCos(static_cast<Angle16>(counter * 768)) * 4096.0f);
  ++counter;
}

void zm07EyeTask::Disp() {
  const EnemyTask* owner = Owner();
  if (owner == nullptr) return;
  KzLoadMatrixFrom(EnemyBoneMatrix(*owner, kEyeBone));
  KzTranslate(kEyeOffset.x, kEyeOffset.y, kEyeOffset.z);
  KzRotateY(static_cast<Angle16>(yaw));
  KzRotateX(static_cast<Angle16>(pitch));
  DrawModel(kEyeModel);
}

void CreateKeinGrowths(EnemyTask& owner) {
  // The new tasks are not kept here, as each one watches its own body part and ends by itself.
  for (int row = 0; row < kGrowthRowCount; ++row) CreateEnemyItem<keinUneUneTask>(owner, row);
}

}  // namespace kwal
