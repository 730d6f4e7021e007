#pragma once
// `Boss3RootTask`: one of the third boss's two roots. In a root attack it
// waits until the camera's ride reaches its mark, grows under the ground
// toward the player with a grey word box, bursts out (the box can then be
// typed), strikes and withdraws. One hit destroys it for the attack.

#include <cstdint>

#include "app/objects/mot_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "boss/boss3/boss3_task.h"
#include "boss/boss3/tentacle_path.h"

namespace kwal {

class Boss3TargetFcvTask;

inline constexpr int kRootIdle = 0;
inline constexpr int kRootWait = 1;
inline constexpr int kRootGrow = 2;
inline constexpr int kRootStrike = 3;
inline constexpr int kRootRecoil = 4;
inline constexpr int kRootRetract = 5;

// The root's body burst out of the ground: its strike (the blow lands at
// 61) and the recoil of a cut root; the collision rides the head's bone.
inline constexpr std::int16_t kBoss3RootModelSet = 38;
inline constexpr std::int32_t kBoss3RootBurstMotion = 794;
inline constexpr std::int32_t kBoss3RootRecoilMotion = 795;
inline constexpr std::int32_t kBoss3RootHeadBone = 10;
inline constexpr float kRootStrikeFrame = 61.0f;
// Motion slots whose hit mark the root clears each frame.
inline constexpr int kRootFirstMarkedSlot = 1;
inline constexpr int kRootLastMarkedSlot = 11;

class Boss3RootTask : public DmgPartsClass,
                      public MotObjTask,
                      public TentaclePathClass,
                      public virtual SystemTaskLevelCheck {
 public:
  Boss3RootTask(const Boss3PartRecord& record, Boss3Task& owner, int index);
  ~Boss3RootTask() override;

  void ctrl();
  void disp();
  void postctrl();

  int index = 0;
  int state = kRootIdle;
  int holding = 0;
  std::int32_t hit_points = 0;
  std::int32_t hit_points_max = 0;
  int target_side = 0;
  float threshold = 0.0f;
  int far = 0;
  std::int32_t frame_counter = 0;
  // The mark on the root while it attacks (the mark clears this).
  Boss3TargetFcvTask* target_mark = nullptr;

 private:
  void Idle();
  void Wait();
  void GrowStep();
  void Strike();
  void Recoil();
  void Retract();
  bool Broken() const { return boss->attack_broken != 0 || hit_points <= 0; }
  // One holder fewer; the last one stops the loop and grunts.
  void LetGo();
  void StartLoop();
  void StopLoop();
  void BurstForm(bool on);
  // The head's point in the burst form, else the root's position.
  Vec3 StrikePoint() const;
};

void CreateBoss3Root(const Boss3PartRecord& record, Boss3Task& boss, int index);

}  // namespace kwal
