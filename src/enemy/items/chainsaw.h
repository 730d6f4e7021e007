#pragma once
// `reimonndChainSouTask`: the chainsaw in an enemy's right hand. It revs in
// the windows of the owner's attack motions (outside a motion blend), its
// chain spins down when the owner stops attacking, it lights the scene with
// a flicker while it revs, and it keeps an engine sound running that stops
// while the game is paused and comes back as it was. It is a hit target
// without a word: shots spark and count for the side, nothing breaks it.
// When the owner dies it falls.

#include <cstdint>
#include <vector>

#include "enemy/items/ene_item_base_task.h"
#include "typing/colli_obj_task.h"

namespace kwal {

// Bits of the sound flags.
inline constexpr std::int32_t kSawIdleLoop = 0x1;
inline constexpr std::int32_t kSawSecondLoop = 0x2;
inline constexpr std::int32_t kSawRevLoop = 0x4;
inline constexpr std::int32_t kSawLoopsHeld = 0x8;
inline constexpr int kSawRevSteps = 16;

// Start and stop keys of the three loops.
struct SawSoundTable {
  std::int32_t idle_start, idle_stop, second_start, second_stop, rev_start, rev_stop;
};
const SawSoundTable& SawSoundsOfStage(int stage);
// The keys that start (or stop) every loop the flags hold, in table order.
std::vector<std::int32_t> SawLoopKeys(std::int32_t sound_flags, const SawSoundTable& table, bool start);

struct SawRow {
  int owner_motion;
  int saw_motion;
  int rev_from;  // -1: never revs
  int rev_to;
};
// The row of an owner motion, or null.
const SawRow* FindSawRow(int owner_motion);

class reimonndChainSouTask : public ColliObjTask, public eneItemBaseTask {
 public:
  explicit reimonndChainSouTask(EnemyTask& owner);
  ~reimonndChainSouTask() override;

  // Called from the owner's draw: scene light 3 at the saw's tip.
  void SetSawLight() const;

  std::int32_t pose[3] = {};
  std::int32_t previous_pose[3] = {};
  std::int32_t blend_target[3] = {};
  std::int32_t spin_angle = 0;
  std::int32_t spin_speed = 0;
  std::int32_t saw_motion = 0;
  std::int32_t rev = -1;
  std::int32_t slot_in_use = 0;
  std::int32_t sound_flags = kSawIdleLoop;
  Matrix4 saw_matrix = kIdentityMatrix;
  Vec3 light_point{};
  float light_level = 0.0f;
  const SawSoundTable* sounds;

 private:
  void Ctrl();
  void Disp();
  void SndCtrl();
  void FollowOwnerMotion(const EnemyTask& owner);
  void Spin(const EnemyTask& owner);
  void Attach(const EnemyTask& owner);
  void PlayLoopKeys(bool start) const;
};

// `CreateChainsaw`: the saw for `enemy`, or null when the heap is full.
reimonndChainSouTask* CreateChainsaw(EnemyTask& enemy);

}  // namespace kwal
