#pragma once
// The battery enemy's electricity: `batterySparkTask` keeps two electrodes
// turning through their 64 frames, throws a spark between them in the spark
// windows of the owner's motions (with a flash when a window closes) and
// lights the scene from between them; `flashSparkTask` is the short flash.

#include <cstdint>

#include "app/objects/system_task_level_check.h"
#include "enemy/items/ene_item_base_task.h"
#include "engine/math_types.h"

namespace kwal {

inline constexpr int kElectrodeFrames = 64;
inline constexpr int kSparkLight = 3;

class batterySparkTask : public eneItemBaseTask {
 public:
  explicit batterySparkTask(EnemyTask& owner);
  ~batterySparkTask() override;

  // Called from the battery's draw: scene light 3 flickers between the
  // electrodes.
  void SetSparkLight() const;

  std::int32_t electrode_frame = 0;
  bool sparking = false;
  std::int32_t spark_row = 0;
  float electrode_scale = 1.0f;
  bool attacking = false;
  Vec3 point_a{};
  Vec3 point_b{};
  Vec3 spark_point{};
  std::int32_t spark_angles[3] = {};

 private:
  void Ctrl();
  void Disp();
  void DrawSparkAt(int node, const Vec3& offset);
};

class flashSparkTask : public virtual SystemTaskLevelCheck {
 public:
  flashSparkTask(const Vec3& position, float scale);

  Vec3 position;
  std::int32_t angles[3] = {};
  float alpha = 1.0f;
  float scale;

 private:
  void Ctrl();
  void Disp();
};

// `CreateBatterySpark`: the battery's sparks, or null when the heap is full.
batterySparkTask* CreateBatterySpark(EnemyTask& battery);
// `CreateFlashSpark`.
flashSparkTask* CreateFlashSpark(const Vec3& position, float scale);

}  // namespace kwal
