#pragma once
// `Boss2KomonoTask`: everything small the second boss throws into the shaft,
// one class dispatching on its kind: the falling minions (some carry a word
// and strike the players when they reach them), the falling debris, the dust
// flash, and the spawners that release minions and debris over time.

#include <cstdint>
#include <optional>

#include "app/objects/system_task_level_check.h"
#include "boss/boss2/boss2_spawner.h"
#include "typing/colli_obj_task.h"

namespace kwal {

inline constexpr int kBoss2Minion = 0;
inline constexpr int kBoss2Debris = 2;
inline constexpr int kBoss2DropDebris = 3;
inline constexpr int kBoss2DustFlash = 10;
inline constexpr int kBoss2MinionSpawner = 20;
inline constexpr int kBoss2DebrisSpawner = 30;
inline constexpr int kBoss2DebrisDropSpawner = 31;

// Minion flags.
inline constexpr std::uint32_t kMinionCounted = 0x1;
inline constexpr std::uint32_t kMinionCarrierCounted = 0x2;
inline constexpr std::uint32_t kMinionCarries = 0x4;
inline constexpr std::uint32_t kMinionAttacked = 0x8;

inline constexpr std::int32_t kBoss2MinionModel = 3622;
inline constexpr std::int32_t kBoss2DebrisModel = 79;

class Boss2KomonoTask : public ColliObjTask, public virtual SystemTaskLevelCheck {
 public:
  Boss2KomonoTask(int kind, const Vec3& parameters);
  ~Boss2KomonoTask() override;
  void Ctrl();

  int kind = 0;
  int step = 0;
  int timers[2] = {0, 0};
  std::int32_t spin_angle = 0;
  int spin_mode = 0;
  std::int32_t spin_speed = 0;
  std::int32_t spin_sum = 0;
  std::uint32_t minion_flags = 0;
  int sequence = 0;
  bool close_sound_done = false;
  int summon_frames = 0;
  int model_frame = 0;
  int special_pick = -1;
  Vec3 parameters{};

 private:
  void MinionCtrl(bool level0);
  void MinionAttack();
  void DrawMinion(bool level0);
  void DebrisCtrl(bool level0);
  void DustCtrl();
  void MinionSpawnerCtrl(bool level0);
  void DebrisSpawnerCtrl();
  void CountDown();
  void Remove();

  std::optional<Boss2MinionSpawner> spawner_;
  int released_ = 0;
};

// `CreateBoss2Komono`: null when no task could be made.
Boss2KomonoTask* CreateBoss2Komono(int kind, const Vec3& parameters);

}  // namespace kwal
