/*
 * Turns a world position into a pan and a volume and applies them to a handle effect.
 * PositionSound is plain arithmetic on the points it is given; PlaySeAt starts the effect first,
 * then writes the values into the matching sound slots.
 */
#include "boss/positioned_sound.h"

#include <algorithm>
#include <cmath>

#include "app/sound/sound_manager.h"
#include "engine/vector_math.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

constexpr std::int32_t kSilent = -10000;
constexpr std::int32_t kPanFull = 10000;

// The camera's right-hand direction, from its view matrix's first column.
Vec3 CameraRight() {
  const Matrix4& view = GetCameraViewMatrix();
  return {view.m[0][0], view.m[1][0], view.m[2][0]};
}

}  // namespace

PositionedSound PositionSound(const Vec3& eye, const Vec3& right, const Vec3& source) {
  Vec3 d{};
  KzVec3Sub(eye, source, &d);
  const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  PositionedSound sound;
  const float right_length = std::sqrt(right.x * right.x + right.y * right.y + right.z * right.z);
  // A source at the eye keeps pan 0 and avoids a division by zero.
  if (distance > 0.0f && right_length > 0.0f) {
    const float side = (d.x * right.x + d.y * right.y + d.z * right.z) / (distance * right_length);
    sound.pan = static_cast<std::int32_t>(std::lround(std::clamp(side, -1.0f, 1.0f) * kPanFull));
  }
  // Six decibels quieter for each doubling of the distance past the near range.
  if (distance > kPositionedSoundNear) {
    // At 200 units, 2000 * log10(2) is about 602, so the volume is -602.
    const double attenuation = 2000.0 * std::log10(distance / kPositionedSoundNear);
    sound.volume = std::max(kSilent, -static_cast<std::int32_t>(std::lround(attenuation)));
  }
  return sound;
}

void PlaySeAt(std::int32_t key, const Vec3& at, SeHandle* handle) {
  SeHandle own = nullptr;
  PlaySeWithHandle(key, handle != nullptr ? handle : &own);
  const PositionedSound sound = PositionSound(GetCameraPos(), CameraRight(), at);
  for (const SeSlot& slot : GetSeSlots(SeSet::kHandle)) {
    // Slots are matched by key alone, so an earlier copy of the same effect still in a slot is
    // moved to the new place too.
    if (slot.key != key || slot.buffer == nullptr) continue;
    slot.buffer->SetPan(sound.pan);
    slot.buffer->SetVolume(std::max(kSilent, GetSeVolume() + sound.volume));
  }
}

}  // namespace kwal
