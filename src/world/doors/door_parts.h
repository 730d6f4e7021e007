#pragma once
// The moving parts of a door, one model each: an FCV-animated part (type
// 0), a part that rises (1), parts that swing about the vertical axis to a
// stop (2 right, 3 left) or keep turning faster (4, 5), and a part that
// slides along z (6). Only the FCV part moves from its creation; the others
// wait for `Start`. `Stop` (the door's second point) does nothing in any of
// them.
//
// Part record (40 bytes): +0 type, +4 model id, +8 FCV effect id (type 0),
// +16 position, +28 u32 angles about X, Y, Z (type 0: offsets; type 6: its
// rotation).

#include <cstdint>
#include <span>

#include "engine/math_types.h"
#include "stage/fcv/key_tracks.h"
#include "world/components/component_tree.h"

namespace kwal {

inline constexpr std::size_t kDoorPartRecordSize = 40;
inline constexpr std::int32_t kDoorPartTypeCount = 7;

class CDoorPart : public CComponentAdapter {
 public:
  CDoorPart(IComponent* door, std::span<const std::uint8_t> record);
  virtual void Start() {}
  virtual void Stop() {}

  std::int32_t model;
  Vec4 position;
};

class CDoorPartFcv : public CDoorPart {
 public:
  CDoorPartFcv(IComponent* door, std::span<const std::uint8_t> record);
  void Ctrl() override;
  void Disp() override;

  FcvTracks tracks{};
  float time = 0.0f;
  float step = 1.0f;
  float end_time;
  std::int32_t offset_x, offset_y, offset_z;
  std::int32_t angle_x = 0, angle_y = 0, angle_z = 0;
  FcvVec3 fcv_position{};
  FcvVec3 fcv_rotation{};
};

class CDoorPartUp : public CDoorPart {
 public:
  using CDoorPart::CDoorPart;
  void Start() override { started = 1; }
  void Ctrl() override;
  void Disp() override;

  Vec4 velocity{0, 0, 0, 0};
  std::uint8_t started = 0;
};

// Types 2 to 5. Angle and speed are 16-bit angle units kept wrapped to 16
// bits, which leaves the turn as it would be but cannot overflow on a door
// that lives long.
class CDoorPartSwing : public CDoorPart {
 public:
  CDoorPartSwing(IComponent* door, std::span<const std::uint8_t> record, std::int32_t type);
  void Start() override { started = 1; }
  void Ctrl() override;
  void Disp() override;

  std::int32_t type;
  std::int16_t angle = 0;
  std::int16_t speed = 0;
  std::uint8_t started = 0;
};

class CDoorPartSt2Slide : public CDoorPart {
 public:
  CDoorPartSt2Slide(IComponent* door, std::span<const std::uint8_t> record);
  void Start() override { started = 1; }
  void Ctrl() override;
  void Disp() override;

  float speed = 0.0f;
  std::uint8_t started = 0;
  std::int32_t rotation_x, rotation_y, rotation_z;
};

// The length in frames of an FCV effect (0 for ids the table does not have).
std::int16_t DoorFcvLength(std::int32_t effect);

// A part of the record's type under `door`; null (nothing made) for a type
// above 6.
CDoorPart* CreateDoorPart(IComponent* door, std::span<const std::uint8_t> record);

}  // namespace kwal
