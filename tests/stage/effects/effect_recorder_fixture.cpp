/*
 * Stands in for the effect system in tests: each installed hook turns its call into one
 * RecordedEffect, which Add appends to the recorder now alive. The hooks capture nothing, so they
 * find that recorder through a file-wide pointer that the constructor sets and the destructor
 * clears. Tests read the list directly, by hook name with Count, or whole with Take.
 */
#include "stage/effects/effect_recorder_fixture.h"

#include <algorithm>
#include <utility>

namespace kwal::testing {
namespace {

// Room for one recorder at a time: a second constructor would take the hooks over, and either
// destructor would clear this pointer for both.
EffectRecorder* g_recorder = nullptr;

void Add(RecordedEffect effect) {
  if (g_recorder != nullptr) g_recorder->effects.push_back(std::move(effect));
}

}  // namespace

EffectRecorder::EffectRecorder() {
  g_recorder = this;
  EffectHooks hooks;
  hooks.CreateFcvEffect = [](std::int32_t effect, const Vec3& position, const EffectAngles& rotation,
                             float scale, std::int32_t put_flags) {
    Add({"CreateFcvEffect", effect, position, rotation, {scale, scale, scale}, 1.0f, put_flags, nullptr});
  };
  hooks.CreateFcvEffect15 = [](const Vec3& position, const EffectAngles& rotation, const Vec3& scale,
                               std::int32_t put_flags) {
    Add({"CreateFcvEffect15", 15, position, rotation, scale, 1.0f, put_flags, nullptr});
  };
  hooks.CreateFcvEffectRate = [](std::int32_t effect, float time_step, const Vec3& position,
                                 const EffectAngles& rotation, float scale) {
    Add({"CreateFcvEffectRate", effect, position, rotation, {scale, scale, scale}, time_step, 0, nullptr});
  };
  hooks.CreateHitSpark = [](float rate, const Vec3& position, const EffectAngles& rotation,
                            const Vec3& scale) {
    Add({"CreateHitSpark", 15, position, rotation, scale, rate, 6, nullptr});
  };
  hooks.CreateFcvFlagEffect = [](const std::int32_t* flag, const Vec3& position, const EffectAngles& rotation,
                                 float scale) {
    // The flag is kept as the pointer passed in, so a test can compare addresses. This hook
    // receives no effect id or put flags, so the record holds a fixed 0 and 1.
    Add({"CreateFcvFlagEffect", 0, position, rotation, {scale, scale, scale}, 1.0f, 1, flag});
  };
  hooks.CreateBloodFall = [](const Vec3& position, std::int32_t kind) {
    Add({"CreateBloodFall", kind, position, {}, {1.0f, 1.0f, 1.0f}, 1.0f, 0, nullptr});
  };
  hooks.CreateObjFallRot = [](std::int32_t kind, const Matrix4& from, float floor_y) {
    // Row 3 of the matrix is its translation, and floor_y travels in scale.y: a translation of (2,
    // 5, 3) with floor_y -1 is recorded as position (2, 5, 3) and scale (1, -1, 1).
    Add({"CreateObjFallRot",
         kind,
         {from.m[3][0], from.m[3][1], from.m[3][2]},
         {},
         {1.0f, floor_y, 1.0f},
         1.0f,
         0,
         nullptr});
  };
  hooks.CreateSawFallRot = [](float floor_y, const Matrix4& from) {
    Add({"CreateSawFallRot", 11, {from.m[3][0], from.m[3][1], from.m[3][2]}, {}, {1.0f, floor_y, 1.0f}, 1.0f, 0,
         nullptr});
  };
  hooks.CreateDynamicEffect = [](std::int32_t animation, const Vec3& position, std::int32_t yaw,
                                 float scale) {
    Add({"CreateDynamicEffect", animation, position, {0, yaw, 0}, {scale, scale, scale}, 1.0f, 0, nullptr});
  };
  hooks.CreateEffectAt = [](std::int32_t kind, const Vec3& position, float scale) {
    Add({"CreateEffectAt", kind, position, {}, {scale, scale, scale}, 1.0f, 0, nullptr});
  };
  hooks.StartSharedEffectSe = [](std::int32_t sound) { Add({"StartSharedEffectSe", sound}); };
  hooks.StopSharedEffectSe = [](std::int32_t sound) { Add({"StopSharedEffectSe", sound}); };
  InstallEffectHooks(hooks);
}

EffectRecorder::~EffectRecorder() {
  InstallEffectHooks({});
  g_recorder = nullptr;
}

int EffectRecorder::Count(std::string_view call) {
  const auto n =
      std::count_if(effects.begin(), effects.end(), [&](const RecordedEffect& e) { return e.call == call; });
  // Only the counted name is erased, so a second Count of it gives 0 while the records of other
  // hooks stay in their order.
  std::erase_if(effects, [&](const RecordedEffect& e) { return e.call == call; });
  return static_cast<int>(n);
}

std::vector<RecordedEffect> EffectRecorder::Take() { return std::exchange(effects, {}); }

}  // namespace kwal::testing
