/*
 * Animates two electrodes on the owner's bones and a spark that shows during set frame ranges of
 * its motions. Ctrl decides whether a spark is on and starts or stops its sound; Disp draws it and
 * records the world points that SetSparkLight and the closing flash use later. The flash is a
 * separate task that grows, fades and ends by itself.
 */
#include "enemy/items/battery_spark.h"

#include <iterator>

#include "app/models/model_banks.h"
#include "app/scenes/game_globals.h"
#include "enemy/enemy_parts.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "enemy/items/item_services.h"
#include "stage/effects/effect_hooks.h"

namespace kwal {
namespace {

constexpr std::int32_t kHum = 0;
constexpr std::int32_t kCrackle = 1;
constexpr std::int32_t kSparkModel = 3715;
constexpr std::int32_t kFirstElectrodeA = 3716;
constexpr std::int32_t kLastElectrodeB = 3779;
constexpr std::uint32_t kSparkBlend = 0x1900;
constexpr int kNodeA = 9;
constexpr int kNodeB = 15;
constexpr Vec3 kElectrodeA = {1.62f, -1.63f, -0.14f};
constexpr Vec3 kElectrodeB = {1.72f, -1.73f, 0.15f};
constexpr Vec3 kSecondSpark = {2.12f, -4.13f, -0.14f};
constexpr int kDoubleSparkRow = 2;

// The window runs from `first` to `last` with both ends included.
struct SparkRow {
  int owner_motion;
  float first;
  float last;
  Vec3 offset;  // from node 15
};
constexpr SparkRow kSparkRows[] = {
    {1385, 20, 24, {2.22f, -2.73f, 0.15f}},
    {1385, 70, 110, {2.22f, -2.53f, 0.15f}},
    {1387, 50, 80, {2.22f, -4.13f, 0.15f}},
};

// The order is Y, X, Z, and the casts keep the low 16 bits, so the angles may grow without being
// wrapped by hand.
void Turn(const std::int32_t angles[3]) {
  KzRotateY(static_cast<Angle16>(angles[1]));
  KzRotateX(static_cast<Angle16>(angles[0]));
  KzRotateZ(static_cast<Angle16>(angles[2]));
}

}  // namespace

batterySparkTask::batterySparkTask(EnemyTask& owner) : eneItemBaseTask(owner) {
  Effects().StartSharedEffectSe(kHum);
  AddState(this, &batterySparkTask::Ctrl, 0x10001, "&batterySparkTask::Ctrl", this);
  AddState(this, &batterySparkTask::Disp, 0x30004, "&batterySparkTask::Disp", this);
}

// The hum runs for the whole life of the task. The crackle is stopped here just when a spark is
// still on, since Ctrl has already stopped it in the other case.
batterySparkTask::~batterySparkTask() {
  Effects().StopSharedEffectSe(kHum);
  if (sparking) Effects().StopSharedEffectSe(kCrackle);
}

void batterySparkTask::Ctrl() {
  const EnemyTask* owner = Owner();
  if (owner == nullptr) return;  // the owner tie ends it
  electrode_frame = (electrode_frame + 1) % kElectrodeFrames;
  // The previous state is kept because the sound and the flash depend on the change, not on the
  // state: off to on starts the crackle, on to off flashes and stops it.
  const bool was_sparking = sparking;
  sparking = false;
  for (int row = 0; row < static_cast<int>(std::size(kSparkRows)); ++row) {
    const SparkRow& r = kSparkRows[row];
    if (r.owner_motion != owner->current_motion || owner->motion_frame < r.first || owner->motion_frame > r.last)
      continue;
    if (!was_sparking) Effects().StartSharedEffectSe(kCrackle);
    spark_angles[0] += 0x800;
    spark_angles[1] += 0x400;
    spark_angles[2] += 0x1000;
    sparking = true;
    spark_row = row;
    break;
  }
  // `spark_row` still names the window that has just closed, and `spark_point` is where Disp last
  // put the spark. The first flash must be made before the double row reuses `spark_point` for the
  // second place.
  if (was_sparking && !sparking) {
    CreateFlashSpark(spark_point, 1.0f);
    if (spark_row == kDoubleSparkRow) {
      KzLoadMatrixFrom(EnemyBoneMatrix(*owner, kNodeA));
      KzTranslate(kSecondSpark.x, kSecondSpark.y, kSecondSpark.z);
      KzGetTranslation(&spark_point);
      CreateFlashSpark(spark_point, 1.0f);
    }
    Effects().StopSharedEffectSe(kCrackle);
  }
  attacking = owner->action == 3;
  // Disp applies this to x and z alone, so an attack makes the electrodes three times as thick but
  // no longer.
  electrode_scale = attacking ? 3.0f : 1.0f;
}

// The owner must exist when this is called; Disp checks it first.
void batterySparkTask::DrawSparkAt(int node, const Vec3& offset) {
  KzLoadMatrixFrom(EnemyBoneMatrix(*Owner(), node));
  KzTranslate(offset.x, offset.y, offset.z);
  Turn(spark_angles);
  DrawModel(kSparkModel);
}

void batterySparkTask::Disp() {
  const EnemyTask* owner = Owner();
  if (owner == nullptr) return;
  const float s = electrode_scale;
  KzLoadMatrixFrom(EnemyBoneMatrix(*owner, kNodeA));
  KzTranslate(kElectrodeA.x, kElectrodeA.y, kElectrodeA.z);
  KzRotateX(910);
  KzScale(s, 1.0f, s);
  DrawModel(kFirstElectrodeA + electrode_frame);
  KzGetTranslation(&point_a);
  KzLoadMatrixFrom(EnemyBoneMatrix(*owner, kNodeB));
  KzTranslate(kElectrodeB.x, kElectrodeB.y, kElectrodeB.z);
  // 64626 is 65536 - 910, the same tilt as the other electrode but in the opposite direction.
  KzRotateX(static_cast<Angle16>(64626));
  KzScale(s, 1.0f, s);
  // Both electrodes share one run of 64 models and play it in opposite directions: frame 0 draws
  // 3716 and 3779, frame 63 draws 3779 and 3716.
  DrawModel(kLastElectrodeB - electrode_frame);
  KzGetTranslation(&point_b);
  if (!sparking) return;
  DrawSparkAt(kNodeB, kSparkRows[spark_row].offset);
  // The spark's place is where the first spark was drawn.
  KzLoadMatrixFrom(EnemyBoneMatrix(*owner, kNodeB));
  const Vec3& offset = kSparkRows[spark_row].offset;
  KzTranslate(offset.x, offset.y, offset.z);
  KzGetTranslation(&spark_point);
  if (spark_row == kDoubleSparkRow) DrawSparkAt(kNodeA, kSecondSpark);
}

// The points are those of the last Disp, and zero before the first. With a spark or an attack,
// frames 1 and 2 light the middle with range 30, frame 3 lights point_a with range 4, frames 4 and
// 5 the middle again, and frame 6 point_b. Otherwise the small light swaps between the electrodes
// every frame.
void batterySparkTask::SetSparkLight() const {
  Vec3 at = point_a;
  float range = 4.0f;
  const std::uint32_t frame = GlobalFrameCount;
  if ((sparking || attacking) && frame % 3 != 0) {
    at = {(point_a.x + point_b.x) * 0.5f, (point_a.y + point_b.y) * 0.5f, (point_a.z + point_b.z) * 0.5f};
    range = 30.0f;
  } else if (frame % 2 == 0) {
    at = point_b;
  }
  ShowPointLight(kSparkLight, at, {0.5f, 0.5f, 2.0f}, range);
}

flashSparkTask::flashSparkTask(const Vec3& at, float size) : position(at), scale(size) {
  AddState(this, &flashSparkTask::Ctrl, 0x10001, "&flashSparkTask::Ctrl", this);
  AddState(this, &flashSparkTask::Disp, 0x30004, "&flashSparkTask::Disp", this);
}

// From alpha 1.0 the flash lasts about ten frames. A flash made at scale 1.0 has grown to about
// 2.8 by its last drawn one.
void flashSparkTask::Ctrl() {
  alpha -= 0.1f;
  if (alpha <= 0.0f) {
    KillSelf();
    return;
  }
  angles[0] += 0x800;
  angles[1] += 0x400;
  angles[2] += 0x1000;
  scale += 0.2f;
}

void flashSparkTask::Disp() {
  KzLoadIdentity();
  KzTranslate(position.x, position.y, position.z);
  Turn(angles);
  KzScale(scale, scale, scale);
  DrawModelAlpha(kSparkModel, alpha, kSparkBlend);
}

batterySparkTask* CreateBatterySpark(EnemyTask& battery) { return CreateEnemyItem<batterySparkTask>(battery); }

flashSparkTask* CreateFlashSpark(const Vec3& position, float scale) {
  return SpawnTask<flashSparkTask>(position, scale);
}

}  // namespace kwal
