/*
 * Holds small helpers that the enemy items share: view positions, hit counts, a point light, hit
 * sparks, the word list for thrown things and break effects. They keep no state of their own and
 * pass their results to the object, the side records, the scene lights or the effect hooks.
 */
#include "enemy/items/item_services.h"

#include <cmath>

#include "typing/colli_obj_task.h"
#include "enemy/enemy_entries.h"
#include "stage/effects/effect_hooks.h"
#include "engine/random.h"
#include "render3d/scene_lights.h"
#include "stage/camera/camera_task.h"
#include "stage/side_record.h"
#include "typing/input_layout.h"
#include "typing/word_services.h"

namespace kwal {
namespace {

constexpr std::int32_t kLastFallingPieceModel = 18;
constexpr std::int32_t kFirstDynamicEffect = 19;
constexpr std::int32_t kSlowBreakModel = 3528;

}  // namespace

void UpdateViewPosition(MvObjTask& object) { object.view_position = CameraViewPoint(object.position); }

void CountSideHits(std::uint32_t hit_flags) {
  // Bit 0 stands for side 0 and bit 1 for side 1, so flags with both bits set add one hit to each.
  for (int side = 0; side < kPlaySideCount; ++side) {
    if ((hit_flags & (1u << side)) != 0) ++GetSideRecord(side).hits_this_frame;
  }
}

float RandomBetween(float low, float high) { return low + (high - low) * NextRandomFloat(); }

void ShowPointLight(int index, const Vec3& at, const Vec3& colour, float range) {
  SetLightType(index, kLightPoint);
  SetLightPosition(index, at.x, at.y, at.z);
  SetLightDiffuse(index, colour.x, colour.y, colour.z);
  SetLightAmbient(index, 0.0f, 0.0f, 0.0f);
  SetLightRange(index, range, 1.0f, 0.0f, 0.0f);
  // The light is enabled and applied only after its values are set.
  EnableSceneLight(true, index);
  ApplySceneLight(index);
}

void ShowHitSparkAt(const Vec3& position, std::int32_t yaw) {
  const float h = (position.y - GroundHeightAt(position)) / 10.0f;
  // Height above ground counts in tens: 40 units up give h = 4 and a rate of 0.5. At h of 1 or
  // less the rate stays 1, which also keeps zero and negative heights out of the root.
  const float rate = h > 1.0f ? 1.0f / std::sqrt(h) : 1.0f;
  Effects().CreateHitSpark(rate, position, EffectAngles{0, yaw, 0}, {1.0f, h, 1.0f});
}

// A random yaw in 256 steps, from 0 to 0xFF00.
void ShowHitSpark(const Vec3& position) { ShowHitSparkAt(position, (NextRandom() & 0xFF) * 256); }

int ThrownWordListKind() {
  return GetWordRecordServices().RecordInputLayout() == InputLayout::kKanaKeys ? 6 : 3;
}

void PlayBreakEffect(std::int32_t effect, std::int32_t second, const Matrix4& from, const Vec3& position,
                     std::int32_t yaw, std::int32_t model) {
  // Effects 1 to 18 drop a falling piece and those from 19 on start a dynamic effect counted from
  // zero, so 25 starts number 6. Zero or less starts neither.
  if (effect >= 1 && effect <= kLastFallingPieceModel) {
    Effects().CreateObjFallRot(effect, from, GroundHeightAt(position));
  } else if (effect >= kFirstDynamicEffect) {
    Effects().CreateDynamicEffect(effect - kFirstDynamicEffect, position, yaw, 1.0f);
  }
  // The second effect does not depend on the first: it plays even when the first number started
  // nothing.
  if (second == 0) return;
  const EffectAngles rotation{0, yaw, 0};
  if (model == kSlowBreakModel) {
    Effects().CreateFcvEffectRate(second, 0.5f, position, rotation, 0.8f);
  } else {
    Effects().CreateFcvEffect(second, position, rotation, 1.0f, 0);
  }
}

}  // namespace kwal
