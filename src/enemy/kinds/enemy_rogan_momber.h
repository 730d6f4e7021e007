#pragma once
// The dodging kinds:
//  - `Enemy_RoganMomber` (sub-type 10) side-steps when a player's aim lies
//    on it, leaving four fading afterimages, and picks the attack that fits
//    its distance from the camera;
//  - `Enemy_RoganMomberA` (sub-type 11) is one with a very large life that
//    fights in six phases: at each change it is untouchable for a change
//    motion and speeds up, and at two of them it sheds its damaged body
//    (`moemoeBodyTask`), which decays beside it.

#include <cstdint>
#include <span>

#include "app/objects/mot_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "enemy/enemy_handle.h"
#include "enemy/kinds/death_variants.h"

namespace kwal {

// Kind flags.
inline constexpr int kDodgedRecently = 0x1;
inline constexpr int kDodgeSide1 = 0x2;
inline constexpr int kDodgeSide2 = 0x4;
inline constexpr int kDodgeSides = kDodgeSide1 | kDodgeSide2;
inline constexpr int kPhaseChangeWaits = 0x10000;
inline constexpr int kPhaseChangeRuns = 0x20000;

inline constexpr int kRoganAfterimages = 4;
inline constexpr int kRoganPhaseCount = 6;
inline constexpr int kShedBodyFrames = 80;

struct RoganPhase {
  int threshold;
  float next_speed;
};
const RoganPhase& GetRoganPhase(int phase);

class Enemy_RoganMomber : public Enemy_DeadSplash {
 public:
  explicit Enemy_RoganMomber(std::span<const std::uint8_t> record);

  void Draw() override;
  void Ctrl() override;
  void StartDead() override;
  void SelectAttack(int start) override;
  void ActApproach() override;
  void ActClose() override;
  void ActAttack() override;
  void ActRecoil() override;
  void ActWait() override;
  void ActBackOff() override;
  void ActSpecial() override;
  void SelectMotion(const Vec3& d, float distance) override;
  // Slots 40 and 41.
  virtual void PickDodgeSide();
  virtual bool CanDodge();

  bool Dodging() const { return (kind_flags & kDodgeSides) != 0; }

  int saved_action = 0;
  int kind_flags = kDodgedRecently;
  int last_row = -1;
  int last_plain_row = -1;
  int afterimage_frames = 0;
  Matrix4 afterimage_matrices[kRoganAfterimages] = {};
  float afterimage_alphas[kRoganAfterimages] = {};
  int next_afterimage = 0;

 protected:
  void EnterDodge();
  void DodgeDrift();
  void KeepAfterimages();
};

class Enemy_RoganMomberA : public Enemy_RoganMomber {
 public:
  explicit Enemy_RoganMomberA(std::span<const std::uint8_t> record);

  void Ctrl() override;
  void SelectAttack(int start) override;
  void ActSpecial() override;
  void SelectMotion(const Vec3& d, float distance) override;
  bool CanDodge() override;

  // The phase check after the control step.
  void CheckPhase();
  void ShedBody();

  std::int16_t phase = 0;
  float speed_factor = 1.0f;
};

// The shed body: the owner's model in the owner's pose beside it, decaying
// over its 80 frames; it goes at once when its owner dies.
class moemoeBodyTask : public MotObjTask, public DeadTexChg, public virtual SystemTaskLevelCheck {
 public:
  explicit moemoeBodyTask(EneHuman& owner);

  void Disp() override;

  EnemyHandle owner;
  int timer = kShedBodyFrames;
  bool decay_started = false;

 private:
  void Ctrl();
  void DispState();
  void Follow(const EnemyTask& enemy);
};

}  // namespace kwal
