#pragma once
// The tasks that own an FCV effect and drive its time: `fcvEffTask` (a
// free-standing effect, drawn before it steps so it stays on screen under a
// pause), `fcvEffTask_FlagChk` (an effect that lives while a flag is set)
// and `bloodFallTask` (falling blood facing the camera), with their
// spawners. Effects may hold a ticket of the effect master's channels and
// give way when it is cut off.

#include <cstdint>

#include "app/objects/system_task_level_check.h"
#include "engine/math_types.h"
#include "stage/effects/effect_hooks.h"
#include "world/effects/fcv_eff_class.h"

namespace kwal {

inline constexpr std::int32_t kFcvTaskDispPriority = 0x10004;
inline constexpr std::int32_t kFcvTaskCtrlPriority = 0x20001;
inline constexpr std::int32_t kFcvTaskKillChkPriority = 1;
inline constexpr std::int32_t kFcvFlagChkPriority = 0x20004;
inline constexpr std::int32_t kBloodFallDispPriority = 4;
inline constexpr std::int32_t kBloodFallCtrlPriority = 0x10001;
// The channel value of put flags bits 1 to 2 (1 to 3: channels 0 to 2).
inline constexpr std::int32_t kFcvPutTicketShift = 1;
inline constexpr std::int32_t kNoTicketChannel = -1;

class fcvEffTask : public fcvEffClass, public virtual SystemTaskLevelCheck {
 public:
  fcvEffTask(std::int32_t effect, const Vec3& position, const EffectAngles& rotation, const Vec3& scale,
             std::int32_t put_flags, float time_step);

  void Ctrl();
  void Disp();
  void DispOnCam();
  void Ctrl_KillChk();

  std::int32_t effect;
  Vec3 position;
  EffectAngles rotation;
  Vec3 scale;
  std::int32_t ticket_channel = kNoTicketChannel;
  std::int32_t ticket = 0;
  float time_step;

 private:
  void DrawFrom(bool camera_space);
};

class fcvEffTask_FlagChk : public fcvEffTask {
 public:
  fcvEffTask_FlagChk(const std::int32_t* flag, const Vec3& position, const EffectAngles& rotation,
                     float scale);

  void FlagChk();

  const std::int32_t* flag;
};

class bloodFallTask : public fcvEffClass, public virtual SystemTaskLevelCheck {
 public:
  bloodFallTask(const Vec3& position, std::int32_t kind);

  void Ctrl();
  void Disp();

  Vec3 position;
  std::int32_t ticket_channel;
  std::int32_t ticket;
  std::int32_t angle;  // about Y, after turning to the camera
};

// The effect of a blood fall of kind 0 to 2 (3, 2, 1), and the ticket
// channel it holds: kind 0 channel 1, kinds 1 and 2 channel 2.
std::int32_t BloodFallEffect(std::int32_t kind);
std::int32_t BloodFallTicketChannel(std::int32_t kind);

// The spawners: each task a child of the running task; null when the task
// heap is full.
fcvEffTask* CreateFcvEffect(std::int32_t effect, const Vec3& position, const EffectAngles& rotation,
                            float scale, std::int32_t put_flags);
fcvEffTask* CreateFcvEffect15(const Vec3& position, const EffectAngles& rotation, const Vec3& scale,
                              std::int32_t put_flags);
fcvEffTask* CreateFcvEffectRate(std::int32_t effect, float time_step, const Vec3& position,
                                const EffectAngles& rotation, float scale);
fcvEffTask* CreateFcvEffect15Rate(float time_step, const Vec3& position, const EffectAngles& rotation,
                                  const Vec3& scale);
fcvEffTask_FlagChk* CreateFcvFlagEffect(const std::int32_t* flag, const Vec3& position,
                                        const EffectAngles& rotation, float scale);
bloodFallTask* CreateBloodFall(const Vec3& position, std::int32_t kind);

}  // namespace kwal
