#include "demo_animations.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "world/dynamic/dyn_table.h"
#include "world/props/parking_car.h"

namespace kwal::datagen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// 0 at the first key, 1 at the last.
float Progress(std::int32_t id, std::int32_t key) {
  const DynRow* row = GetDynRow(id);
  if (row == nullptr || row->keys <= 1) return 0.0f;
  return static_cast<float>(key) / static_cast<float>(row->keys - 1);
}

std::int16_t Angle(float turns) {
  return static_cast<std::int16_t>(static_cast<std::int32_t>(turns * 65536.0f));
}

DemoKey At(float x, float y, float z) {
  DemoKey key;
  key.position = {x, y, z};
  return key;
}

// The door pair: two leaves hinged at x = -5 and 5 that swing open by a
// little more than a quarter turn, easing out.
DemoKey DoorPair(float f, std::int32_t part) {
  const float open = 0.22f * (1.0f - (1.0f - f) * (1.0f - f));
  DemoKey key = At(part == 0 ? -5.0f : 5.0f, 0.0f, 0.0f);
  key.angle[1] = Angle(part == 0 ? open : -open);
  return key;
}

// The sign hangs from a bar 20 up and swings four times over its keys.
DemoKey Sign(float f) {
  DemoKey key = At(0.0f, 20.0f, -40.0f);
  key.angle[2] = Angle(0.06f * std::sin(8.0f * kPi * f));
  return key;
}

// Four boards stacked 3 apart fall flat, tipping and squashing as they land.
DemoKey Shelf(float f, std::int32_t part) {
  const float p = static_cast<float>(part);
  const float height = (3.0f + 3.0f * p) * (1.0f - f) + (0.5f + 0.8f * p) * f;
  DemoKey key = At(0.0f, height, -40.0f);
  key.angle[2] = Angle((part % 2 == 0 ? 0.03f : -0.03f) * f);
  key.scale = {1.0f - 0.2f * f, 1.0f - 0.5f * f, 1.0f};
  return key;
}

// The cardboard box bursts: six panels, flattened copies of the box, fly out
// from its middle in a ring, tumbling, and drop back towards the floor.
DemoKey CardboardBurst(float f, std::int32_t part) {
  const float heading = 2.0f * kPi * static_cast<float>(part) / 6.0f;
  const float out = 1.0f + 9.0f * f;
  DemoKey key = At(out * std::cos(heading), 4.0f + 14.0f * f - 17.0f * f * f, out * std::sin(heading));
  key.angle[0] = Angle((part % 2 == 0 ? 0.6f : -0.5f) * f);
  key.angle[1] = Angle(static_cast<float>(part) / 6.0f);
  key.angle[2] = Angle((part % 3 == 0 ? 0.4f : -0.7f) * f);
  key.scale = {0.45f, 0.06f, 0.5f};
  return key;
}

// The car drives 60 units up to where it parks; the wheels turn as it goes.
DemoKey Car(float f, std::int32_t part) {
  static constexpr Vec3 kWheels[4] = {{-4.76598f, 3.811762f, 101.82379f},
                                      {-4.756377f, 3.811762f, 72.5574f},
                                      {11.117475f, 3.811762f, 72.557396f},
                                      {11.117292f, 3.811762f, 101.82379f}};
  const float back = 60.0f * (1.0f - f);
  if (part == 4) return At(3.188643f, 11.478062f, 89.13309f + back);
  const Vec3& wheel = kWheels[part];
  DemoKey key = At(wheel.x, wheel.y, wheel.z + back);
  key.angle[0] = Angle(-2.0f * f);
  if (part >= 2) key.angle[1] = Angle(0.5f);
  return key;
}

// The car's doors swing out from the parked body's sides.
DemoKey CarDoors(float f, std::int32_t part) {
  const float side = part == 0 ? -8.6f : 8.6f;
  DemoKey key = At(3.188643f + side, 8.14f, 80.24f);
  key.angle[1] = Angle((part == 0 ? 0.18f : -0.18f) * f);
  return key;
}

// A parked car thrown up, turned over and dropped back, with two pieces
// flying off to the sides.
DemoKey BlowUp(std::int32_t car, float f, std::int32_t part) {
  const ParkedCarPlace& place = kParkedCarPlaces[car];
  const float lift = std::sin(kPi * f);
  DemoKey key;
  if (part == 0) {
    key = At(place.position.x, place.position.y + 30.0f * lift, place.position.z);
    key.angle[0] = static_cast<std::int16_t>(place.x + Angle(0.5f * f));
    key.angle[1] = static_cast<std::int16_t>(place.y);
    key.angle[2] = static_cast<std::int16_t>(place.z);
    return key;
  }
  const float side = part == 1 ? -1.0f : 1.0f;
  key = At(place.position.x + side * 30.0f * f, place.position.y + 5.0f + 40.0f * lift,
           place.position.z + 10.0f * f);
  key.angle[0] = Angle(2.0f * f * side);
  key.angle[2] = Angle(1.5f * f);
  return key;
}

// The lift: the cables run up and down beside the shaft; the cabin goes
// down 50 units; the fifth area's doors slide aside.
DemoKey Cable(std::int32_t id, float f) {
  const float x = 420.0f + static_cast<float>(id - 100) * 1.5f;
  return At(x, 20.0f * (id % 2 == 0 ? f : 1.0f - f), 8.0f);
}

DemoKey Cabin(float f) { return At(0.0f, -50.0f * f * f, 0.0f); }

DemoKey LiftDoor(std::int32_t id, float f) {
  const float side = (id % 2 == 0) ? -1.0f : 1.0f;
  return At(side * (3.0f + 6.0f * f), 0.0f, -30.0f - static_cast<float>(id - 304) * 2.0f);
}

// The cut door tips over backwards.
DemoKey CutDoor(float f) {
  DemoKey key = At(0.0f, 0.0f, 0.0f);
  key.angle[0] = Angle(-0.25f * f * f);
  return key;
}

// Every other row: its boxes in rows of eleven, turning slowly.
DemoKey Boxes(std::int32_t key, std::int32_t part) {
  DemoKey pose =
      At(static_cast<float>(part % 11) * 12.0f - 60.0f, static_cast<float>(part / 11) * 12.0f, -120.0f);
  pose.angle[1] = static_cast<std::int16_t>(key * 300);
  return pose;
}

template <typename T>
void Append(std::vector<std::uint8_t>& bytes, const T& value) {
  const std::size_t at = bytes.size();
  bytes.resize(at + sizeof(T));
  std::memcpy(bytes.data() + at, &value, sizeof(T));
}

}  // namespace

DemoKey DemoAnimationKey(std::int32_t id, std::int32_t key, std::int32_t part) {
  const float f = Progress(id, key);
  if (id == 1 || id == 139 || id == 140) return DoorPair(f, part);
  if (id == 2) return Shelf(f, part);
  if (id == 4) return CardboardBurst(f, part);
  if (id == 7 || id == 8) return Sign(f);
  if (id == 55) return Car(f, part);
  if (id == 56 || id == 57) return CarDoors(f, part);
  if (id >= 77 && id <= 80) return BlowUp(id - 77, f, part);
  if (id >= 100 && id <= 115) return Cable(id, f);
  if (id == 143) return Cabin(f);
  if (id == 170) return CutDoor(f);
  if (id >= 304 && id <= 309) return LiftDoor(id, f);
  return Boxes(key, part);
}

std::vector<std::uint8_t> DemoAnimationItem(std::int32_t id) {
  std::vector<std::uint8_t> bytes;
  const DynRow* row = GetDynRow(id);
  if (row == nullptr) return bytes;
  const bool scaled = (row->flags & kDynNoScale) == 0;
  for (std::int32_t key = 0; key < row->keys; ++key) {
    for (std::int32_t part = 0; part < row->parts; ++part) {
      const DemoKey pose = DemoAnimationKey(id, key, part);
      for (float value : {pose.position.x, pose.position.y, pose.position.z}) Append(bytes, value);
      for (std::int16_t value : {pose.angle[0], pose.angle[1], pose.angle[2], std::int16_t{0}})
        Append(bytes, value);
      if (scaled) {
        for (float value : {pose.scale.x, pose.scale.y, pose.scale.z}) Append(bytes, value);
      }
    }
  }
  return bytes;
}

}  // namespace kwal::datagen
