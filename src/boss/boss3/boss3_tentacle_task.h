#pragma once
// `Boss3TentacleTask`: one of the third boss's three tentacles. Idle it
// sways beside the stem; in a tentacle attack it winds up, grows along its
// route's path toward the player with a word box, strikes the side it aims
// at and withdraws. One hit destroys it for the attack. In the quiz attack
// the three tentacles carry the three choices.

#include <cstdint>

#include "app/objects/mot_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "boss/boss3/boss3_task.h"
#include "boss/boss3/tentacle_path.h"

namespace kwal {

// Tentacle states.
inline constexpr int kTentacleIdle = 0;
inline constexpr int kTentacleWindUp = 1;
inline constexpr int kTentacleExtend = 2;
inline constexpr int kTentacleStrike = 3;
inline constexpr int kTentacleRecoil = 4;
inline constexpr int kTentacleRetract = 5;
inline constexpr int kTentacleRegrow = 6;

// The head at the chain's tip: its body and its bite, held at frame 20
// while the tentacle grows and bitten shut at 36.
inline constexpr std::int16_t kBoss3TentacleModelSet = 37;
inline constexpr std::int32_t kBoss3TentacleMotion = 793;
inline constexpr float kTentacleRestFrame = 20.0f;
inline constexpr float kTentacleStrikeFrame = 36.0f;

class Boss3TentacleTask : public DmgPartsClass,
                          public MotObjTask,
                          public TentaclePathClass,
                          public virtual SystemTaskLevelCheck {
 public:
  Boss3TentacleTask(const Boss3PartRecord& record, Boss3Task& owner, int index);
  ~Boss3TentacleTask() override;

  void ctrl();
  void disp();
  void postctrl();

  int index = 0;
  std::int32_t wave_phase = 0;
  std::int32_t fade = 0;
  int state = kTentacleIdle;
  std::int32_t hold = 32;
  std::int32_t hit_points = 0;
  std::int32_t hit_points_max = 0;
  int target_side = 0;
  int path = -1;
  std::int32_t colour_timer = 0;

 private:
  void Idle();
  void WindUp();
  void Extend();
  void Strike();
  void Recoil();
  void Retract();
  void Regrow();
  void PoseIdleChain();
  // The attack is over for this tentacle: its holder count goes.
  void LetGo();
  bool Broken() const;
  bool QuizAttack() const;
  Boss3Task& Boss() const { return *boss; }
};

void CreateBoss3Tentacle(const Boss3PartRecord& record, Boss3Task& boss, int index);

}  // namespace kwal
