/*
 * Runs FCV effects as tasks. Each constructor sets the effect up through its base class and
 * registers the task's states, so drawing and stepping run separately. The control states advance
 * the time and evaluate the parts; the display states draw the last evaluation under a matrix
 * built from the task's placement. An effect ends at its end time, when its ticket is cut off or
 * when a watched flag reads zero, and the model copies are released before the task kills itself.
 */
#include "world/effects/fcv_eff_task.h"

#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "stage/camera/camera_task.h"
#include "world/effects/effect_master.h"
#include "world/effects/fcv_data.h"

namespace kwal {
namespace {

constexpr std::int32_t kHitSparkEffect = 15;
constexpr std::int32_t kHitSparkPutFlags = 6;  // ticket channel 2
constexpr std::int32_t kFlagEffect = 0;
constexpr std::int32_t kBloodFallEffects[] = {3, 2, 1};
constexpr std::int32_t kBloodFallChannels[] = {1, 2, 2};

// An unknown kind falls back to 0, which keeps both table lookups in range: kind 5 gives effect 3
// and channel 1.
std::int32_t BloodKind(std::int32_t kind) { return kind >= 0 && kind <= 2 ? kind : 0; }

}  // namespace

fcvEffTask::fcvEffTask(std::int32_t effect_id_in, const Vec3& at, const EffectAngles& angles,
                       const Vec3& size, std::int32_t put_flags, float step)
    : fcvEffClass(effect_id_in),
      effect(effect_id_in),
      position(at),
      rotation(angles),
      scale(size),
      time_step(step) {
  if ((put_flags & kFcvPutInCameraSpace) != 0) {
    AddState(this, &fcvEffTask::DispOnCam, kFcvTaskDispPriority, "&fcvEffTask::DispOnCam", this);
  } else {
    AddState(this, &fcvEffTask::Disp, kFcvTaskDispPriority, "&fcvEffTask::Disp", this);
  }
  AddState(this, &fcvEffTask::Ctrl, kFcvTaskCtrlPriority, "&fcvEffTask::Ctrl", this);
  // Zero means no ticket, so no kill check is added and the effect cannot be cut off that way. Put
  // flags 6 give (6 >> 1) & 3 = 3, hence channel 2.
  const std::int32_t channel_value = (put_flags >> kFcvPutTicketShift) & 3;
  if (channel_value != 0) {
    ticket_channel = channel_value - 1;
    ticket = TakeEffectTicket(ticket_channel);
    AddState(this, &fcvEffTask::Ctrl_KillChk, kFcvTaskKillChkPriority, "&fcvEffTask::Ctrl_KillChk", this);
  }
}

void fcvEffTask::Ctrl() {
  // An effect that is not ready ends here without its time being advanced.
  if (!IsReady() || AdvanceOnce(time_step)) {
    ReleaseInstances();
    KillSelf();
    return;
  }
  Step();
}

void fcvEffTask::DrawFrom(bool camera_space) {
  // The push and pop must stay paired, since the matrix is rebuilt from scratch in between and the
  // caller's has to come back.
  KzPushCurrent();
  if (camera_space) {
    LoadCameraViewMatrix();
  } else {
    KzLoadIdentity();
  }
  KzTranslate(position.x, position.y, position.z);
  KzRotateY(static_cast<Angle16>(rotation.y));
  KzRotateX(static_cast<Angle16>(rotation.x));
  KzRotateZ(static_cast<Angle16>(rotation.z));
  KzScale(scale.x, scale.y, scale.z);
  Draw();
  KzPopMatrix();
}

void fcvEffTask::Disp() { DrawFrom(false); }

void fcvEffTask::DispOnCam() { DrawFrom(true); }

void fcvEffTask::Ctrl_KillChk() {
  // The effect survives only while its ticket is above the cutoff: with ticket 10, a cutoff of 9
  // keeps it and 10 ends it.
  if (EffectTicketCutoff(ticket_channel) < ticket) return;
  ReleaseInstances();
  KillSelf();
}

// The flag is read through the pointer on each check, so it must outlive the task. The inherited
// Ctrl still runs, so a set flag does not prolong the effect past its end time.
fcvEffTask_FlagChk::fcvEffTask_FlagChk(const std::int32_t* watched, const Vec3& at,
                                       const EffectAngles& angles, float size)
    : fcvEffTask(kFlagEffect, at, angles, {size, size, size}, kFcvPutInCameraSpace, 1.0f), flag(watched) {
  AddState(this, &fcvEffTask_FlagChk::FlagChk, kFcvFlagChkPriority, "&fcvEffTask_FlagChk::FlagChk", this);
}

void fcvEffTask_FlagChk::FlagChk() {
  // A null flag counts as cleared and ends the effect at the first check.
  if (flag != nullptr && *flag != 0) return;
  ReleaseInstances();
  KillSelf();
}

std::int32_t BloodFallEffect(std::int32_t kind) { return kBloodFallEffects[BloodKind(kind)]; }

std::int32_t BloodFallTicketChannel(std::int32_t kind) { return kBloodFallChannels[BloodKind(kind)]; }

// The ticket is drawn from `ticket_channel`, so that member must stay declared before `ticket`.
// The angle moves in steps of 256: a remainder of 0 gives -8192, 64 gives 8192.
bloodFallTask::bloodFallTask(const Vec3& at, std::int32_t kind)
    : fcvEffClass(BloodFallEffect(kind)),
      position(at),
      ticket_channel(BloodFallTicketChannel(kind)),
      ticket(TakeEffectTicket(ticket_channel)),
      angle((NextRandom() % 65 - 32) * 256) {
  AddState(this, &bloodFallTask::Disp, kBloodFallDispPriority, "&bloodFallTask::Disp", this);
  AddState(this, &bloodFallTask::Ctrl, kBloodFallCtrlPriority, "&bloodFallTask::Ctrl", this);
}

void bloodFallTask::Disp() {
  KzPushCurrent();
  KzLoadIdentity();
  KzTranslate(position.x, position.y, position.z);
  LoadCameraRotation();
  KzRotateY(static_cast<Angle16>(angle));
  Draw();
  KzPopMatrix();
}

void bloodFallTask::Ctrl() {
  // The ticket is tested first, so a cut-off effect does not advance its time.
  if (EffectTicketCutoff(ticket_channel) >= ticket || AdvanceOnce(1.0f)) {
    ReleaseInstances();
    KillSelf();
  }
  Step();
}

fcvEffTask* CreateFcvEffect(std::int32_t effect, const Vec3& position, const EffectAngles& rotation,
                            float scale, std::int32_t put_flags) {
  return SpawnTask<fcvEffTask>(effect, position, rotation, Vec3{scale, scale, scale}, put_flags, 1.0f);
}

fcvEffTask* CreateFcvEffect15(const Vec3& position, const EffectAngles& rotation, const Vec3& scale,
                              std::int32_t put_flags) {
  return SpawnTask<fcvEffTask>(kHitSparkEffect, position, rotation, scale, put_flags, 1.0f);
}

fcvEffTask* CreateFcvEffectRate(std::int32_t effect, float time_step, const Vec3& position,
                                const EffectAngles& rotation, float scale) {
  // Put flags of 0 mean no ticket and the plain `Disp` state.
  return SpawnTask<fcvEffTask>(effect, position, rotation, Vec3{scale, scale, scale}, 0, time_step);
}

fcvEffTask* CreateFcvEffect15Rate(float time_step, const Vec3& position, const EffectAngles& rotation,
                                  const Vec3& scale) {
  return SpawnTask<fcvEffTask>(kHitSparkEffect, position, rotation, scale, kHitSparkPutFlags, time_step);
}

fcvEffTask_FlagChk* CreateFcvFlagEffect(const std::int32_t* flag, const Vec3& position,
                                        const EffectAngles& rotation, float scale) {
  return SpawnTask<fcvEffTask_FlagChk>(flag, position, rotation, scale);
}

bloodFallTask* CreateBloodFall(const Vec3& position, std::int32_t kind) {
  return SpawnTask<bloodFallTask>(position, kind);
}

}  // namespace kwal
