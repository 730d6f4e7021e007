/*
 * Connects the effect system to lower layers that know it only through function pointers. Small
 * adapters fit the creation functions to the hook signatures, and one installer registers them
 * together with the master's creator, the model part reader and the bullet mark service. Run the
 * installer before a stage is built or an effect is requested through the hooks.
 */
#include "world/effects/effect_wiring.h"

#include <algorithm>

#include "app/models/effect_model_parts.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/effects/effect_hooks.h"
#include "stage/play/stage_build.h"
#include "world/effects/bullet_mark_ctrl_task.h"
#include "world/effects/dyn_eff_task.h"
#include "world/effects/effect_master.h"
#include "world/effects/effect_task.h"
#include "world/effects/fcv_eff_task.h"
#include "world/effects/fcv_effect_table.h"
#include "world/effects/obj_fall_rot_task.h"

namespace kwal {
namespace {

void FcvEffect(std::int32_t effect, const Vec3& position, const EffectAngles& rotation, float scale,
               std::int32_t put_flags) {
  CreateFcvEffect(effect, position, rotation, scale, put_flags);
}

void FcvEffect15(const Vec3& position, const EffectAngles& rotation, const Vec3& scale,
                 std::int32_t put_flags) {
  CreateFcvEffect15(position, rotation, scale, put_flags);
}

void FcvEffectRate(std::int32_t effect, float time_step, const Vec3& position, const EffectAngles& rotation,
                   float scale) {
  CreateFcvEffectRate(effect, time_step, position, rotation, scale);
}

// Forwards to the rate variant of effect 15, with `rate` first and a separate scale for each axis.
void HitSpark(float rate, const Vec3& position, const EffectAngles& rotation, const Vec3& scale) {
  CreateFcvEffect15Rate(rate, position, rotation, scale);
}

void FlagEffect(const std::int32_t* flag, const Vec3& position, const EffectAngles& rotation, float scale) {
  CreateFcvFlagEffect(flag, position, rotation, scale);
}

void BloodFall(const Vec3& position, std::int32_t kind) { CreateBloodFall(position, kind); }

// Only the yaw comes from the caller; pitch and roll are 0. The new task is not handed back, so a
// full heap goes unnoticed here and simply shows nothing.
void DynamicEffect(std::int32_t animation, const Vec3& position, std::int32_t yaw, float scale) {
  CreateDynEffect(animation, position, EffectAngles{0, yaw, 0}, scale);
}

// An unknown kind creates nothing, and the caller is not told.
void TableEffect(std::int32_t kind, const Vec3& position, float scale) {
  CreateEffectAt(kind, position, scale);
}

// The parts of an effect row as the duplication orders read them.
std::vector<EffectModelPart> RowModelParts(std::int32_t effect) {
  std::vector<EffectModelPart> parts;
  const FcvEffectRow* row = GetFcvEffectRow(effect);
  // An unknown effect yields an empty list, so callers need no separate check.
  if (row == nullptr) return parts;
  // The row's own count is capped at the size of its part array, so a larger count cannot read
  // past the end.
  const std::size_t count = std::min<std::size_t>(row->part_count, row->parts.size());
  for (std::size_t j = 0; j < count; ++j) {
    const FcvPartRow& part = row->parts[j];
    // The reader's struct is narrower than the table row: the visible count becomes 16 bits and
    // only the low 8 flag bits are passed on.
    parts.push_back({static_cast<std::int16_t>(part.visible_count), part.first_model,
                     static_cast<std::uint8_t>(part.flags & 0xFF)});
  }
  return parts;
}

}  // namespace

void InstallWorldEffects() {
  SetStageTaskCreator(StageBuildStep::kEffectControl, &CreateEffectPutCtrlMasterIn);
  EffectHooks hooks;
  hooks.CreateFcvEffect = &FcvEffect;
  hooks.CreateFcvEffect15 = &FcvEffect15;
  hooks.CreateFcvEffectRate = &FcvEffectRate;
  hooks.CreateHitSpark = &HitSpark;
  hooks.CreateFcvFlagEffect = &FlagEffect;
  hooks.CreateBloodFall = &BloodFall;
  hooks.CreateEffectAt = &TableEffect;
  hooks.CreateObjFallRot = &CreateObjFallRot;
  hooks.CreateSawFallRot = &CreateNokogiriFallRot;
  hooks.CreateDynamicEffect = &DynamicEffect;
  hooks.StartSharedEffectSe = &StartSharedEffectSe;
  hooks.StopSharedEffectSe = &StopSharedEffectSe;
  // The hooks are handed over once all fields are filled, so a new hook has to be assigned above
  // this call.
  InstallEffectHooks(hooks);
  SetEffectModelPartsReader(&RowModelParts);
  SetBulletMarkService({&CreateBulletMarkCtrlTask, &AddBulletMark});
}

}  // namespace kwal
