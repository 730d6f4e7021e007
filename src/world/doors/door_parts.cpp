/*
 * Turns 40-byte part records into door parts, then moves and draws them. CreateDoorPart checks the
 * size and picks a class by the first word; the constructors read their fields at fixed offsets
 * and link the part into its door. One kind plays a recorded track on its own clock, while the
 * others wait for started and then add a changing speed to a position or angle each frame.
 */
#include "world/doors/door_parts.h"

#include "app/models/model_banks.h"
#include "world/effects/fcv_data.h"
#include "world/put_matrix.h"

namespace kwal {
namespace {

constexpr std::int16_t kFcvLengths[] = {0, 95, 98, 102};
// 65536 units make a full turn, so 90 degrees becomes 16384.
constexpr float kDegreesToAngle = 65536.0f * 0.0027777778f;
// An eighth of a turn less one unit, just under 45 degrees.
constexpr std::int16_t kSwingStop = 8191;

std::uint32_t Word(std::span<const std::uint8_t> record, std::size_t at) {
  std::uint32_t word = 0;
  // Lowest byte first: bytes 01 02 00 00 give 513, whatever the host's byte order.
  for (int i = 3; i >= 0; --i) word = word << 8 | record[at + static_cast<std::size_t>(i)];
  return word;
}

float FloatAt(std::span<const std::uint8_t> record, std::size_t at) {
  const std::uint32_t word = Word(record, at);
  float value;
  static_assert(sizeof(value) == sizeof(word));
  __builtin_memcpy(&value, &word, sizeof(value));
  return value;
}

std::int32_t IntAt(std::span<const std::uint8_t> record, std::size_t at) {
  return static_cast<std::int32_t>(Word(record, at));
}

Matrix4 TranslatedTo(const Vec4& p) {
  Matrix4 m = kIdentityMatrix;
  MatrixTranslateVec({p.x, p.y, p.z}, &m);
  return m;
}

std::int16_t Wrap16(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

}  // namespace

std::int16_t DoorFcvLength(std::int32_t effect) {
  // An unknown effect gets length 0, which leaves its part no time to play.
  if (effect < 0 || effect >= static_cast<std::int32_t>(std::size(kFcvLengths))) return 0;
  return kFcvLengths[effect];
}

CDoorPart::CDoorPart(IComponent* door, std::span<const std::uint8_t> record)
    : CComponentAdapter(door),
      model(IntAt(record, 4)),
      position{FloatAt(record, 16), FloatAt(record, 20), FloatAt(record, 24), 0.0f} {}

CDoorPartFcv::CDoorPartFcv(IComponent* door, std::span<const std::uint8_t> record)
    : CDoorPart(door, record),
      end_time(static_cast<float>(DoorFcvLength(IntAt(record, 8)))),
      offset_x(IntAt(record, 28)),
      offset_y(IntAt(record, 32)),
      offset_z(IntAt(record, 36)) {
  // A block that cannot be read leaves the tracks empty: the part keeps its
  // first pose.
  static_cast<void>(SetupFcvTracks(GetFcvData(IntAt(record, 8)), &tracks));
}

void CDoorPartFcv::Ctrl() {
  // Past the end the last pose stays, since the outputs are no longer written.
  if (!(time < end_time)) return;
  EvalFcvTracks(&tracks, time, FcvTrackOutputs{.position = &fcv_position, .rotation = &fcv_rotation});
  angle_x = static_cast<std::int32_t>(fcv_rotation.x * kDegreesToAngle);
  angle_y = static_cast<std::int32_t>(fcv_rotation.y * kDegreesToAngle);
  angle_z = static_cast<std::int32_t>(fcv_rotation.z * kDegreesToAngle);
  time += step;
}

void CDoorPartFcv::Disp() {
  Matrix4 m = TranslatedTo(
      {position.x + fcv_position.x, position.y + fcv_position.y, position.z + fcv_position.z, 0.0f});
  MatrixRotateYXZ(angle_y + offset_y, angle_x + offset_x, angle_z + offset_z, &m);
  DrawModelAt(model, m);
}

void CDoorPartUp::Ctrl() {
  if (started == 0) return;
  // Speed grows before the move: from rest, y gains 0.1, then 0.2, and stands 5.5 higher after 10
  // frames.
  velocity.y += 0.1f;
  position = {position.x + velocity.x, position.y + velocity.y, position.z + velocity.z,
              position.w + velocity.w};
}

void CDoorPartUp::Disp() { DrawModelAt(model, TranslatedTo(position)); }

CDoorPartSwing::CDoorPartSwing(IComponent* door, std::span<const std::uint8_t> record, std::int32_t part_type)
    : CDoorPart(door, record), type(part_type) {}

void CDoorPartSwing::Ctrl() {
  if (started == 0) return;
  switch (type) {
    case 2:
      // The limit is tested before the step, so the angle passes it once. From zero it runs -10,
      // -30, -60 and stops at -8200 after 40 steps; type 3 mirrors this.
      if (angle < -kSwingStop) return;
      speed = Wrap16(speed + 10);
      break;
    case 3:
      if (angle > kSwingStop) return;
      speed = Wrap16(speed - 10);
      break;
    default:
      // Types 4 and 5 have no limit: the angle wraps at 16 bits and keeps turning.
      speed = Wrap16(speed - 10);
      break;
  }
  angle = Wrap16(angle - speed);
}

void CDoorPartSwing::Disp() {
  Matrix4 m = TranslatedTo(position);
  MatrixRotateZYX(0, static_cast<Angle16>(angle), &m, 0);
  DrawModelAt(model, m);
}

CDoorPartSt2Slide::CDoorPartSt2Slide(IComponent* door, std::span<const std::uint8_t> record)
    : CDoorPart(door, record),
      rotation_x(IntAt(record, 28)),
      rotation_y(IntAt(record, 32)),
      rotation_z(IntAt(record, 36)) {}

void CDoorPartSt2Slide::Ctrl() {
  if (started == 0) return;
  speed -= 0.02f;
  position.z += speed;
}

void CDoorPartSt2Slide::Disp() {
  Matrix4 m = TranslatedTo(position);
  // The arguments run z, y, matrix, x.
  MatrixRotateZYX(static_cast<Angle16>(rotation_z), static_cast<Angle16>(rotation_y), &m,
                  static_cast<Angle16>(rotation_x));
  DrawModelAt(model, m);
}

CDoorPart* CreateDoorPart(IComponent* door, std::span<const std::uint8_t> record) {
  if (record.size() < kDoorPartRecordSize) return nullptr;
  // Read as unsigned, so a negative type falls to the default.
  const auto type = static_cast<std::uint32_t>(IntAt(record, 0));
  switch (type) {
    case 0:
      return new CDoorPartFcv(door, record);
    case 1:
      return new CDoorPartUp(door, record);
    case 2:
    case 3:
    case 4:
    case 5:
      return new CDoorPartSwing(door, record, static_cast<std::int32_t>(type));
    case 6:
      return new CDoorPartSt2Slide(door, record);
    default:
      return nullptr;
  }
}

}  // namespace kwal
