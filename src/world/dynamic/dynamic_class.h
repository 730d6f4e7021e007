#pragma once
// `DynamicClass` plays one animated model: it holds the id and the current
// time, evaluates each part's pose from the key data at that time and draws
// the parts. It knows nothing of when to start or stop; its owners decide.
// The key data stays in the loaded pack and each draw evaluates the parts
// into matrices on the stack: playing allocates nothing.
//
// An object set up while its key data is not loaded (or is shorter than its
// row asks) has no parts and draws nothing until `Init` runs again. The
// data is looked up again on every evaluation, so a pack released under a
// live object makes it draw nothing rather than read freed memory.

#include <cstdint>
#include <span>

#include "engine/math_types.h"
#include "world/dynamic/dyn_table.h"

namespace kwal {

// A part's pose: position, angles about X, Y and Z, scale.
struct DynPartPose {
  Vec3 position{0.0f, 0.0f, 0.0f};
  Angle16 angle[3] = {0, 0, 0};
  Vec3 scale{0.0f, 0.0f, 0.0f};
};

// The pose of a part at time t from a row and its key data (which must hold
// the row's whole key data). Outside the row's parts the pose is all zero.
DynPartPose EvalDynPose(const DynRow& row, std::span<const std::uint8_t> keys, std::int32_t part, float t);
// The model of a part at time t.
std::int32_t DynPartModel(const DynRow& row, std::int32_t part, float t);

class DynamicClass {
 public:
  DynamicClass() = default;
  explicit DynamicClass(std::int32_t id) { Init(id); }
  virtual ~DynamicClass() = default;

  // `DynamicClass::Init`: the fields from the id's row and its loaded state;
  // the time goes back to 0. An id outside the table is refused (no parts).
  void Init(std::int32_t id);
  // The same with a row and key data standing for the id's.
  void Init(std::int32_t id, const DynRow& row, std::span<const std::uint8_t> keys);

  // `DynamicClass::AdvanceTime`: on frames the time-slow gate lets objects
  // step, the time grows by step / the frame-rate factor; then a time past
  // the end is set to the end and 1 answered.
  int AdvanceTime(float step);
  // The same with the gate's answer and the factor given.
  int AdvanceTime(float step, bool gate_open, float frame_rate_factor);

  // `DynamicClass::EvalPartMatrix`: m := the part's pose x m; the part's
  // model. Without key data m becomes the identity and the model is 0.
  std::int32_t EvalPartMatrix(Matrix4* m, std::int32_t part) const;
  // `DynamicClass::EvalPart`: the pose and model; all zero without key data.
  std::int32_t EvalPart(std::int32_t part, DynPartPose* out) const;
  // `DynamicClass::PartModel`: the part's model at the current key.
  std::int32_t PartModel(std::int32_t part) const;

  // `DynamicClass::Draw`, `DrawAlpha`: each part's model at the world matrix
  // times its pose. `DrawCurrent`: through the matrix stack, from the
  // current matrix.
  void Draw(const Matrix4& world) const;
  void DrawAlpha(const Matrix4& world, float alpha) const;
  void DrawCurrent() const;

  bool HasParts() const { return part_count > 0; }
  bool IsAtEnd() const { return time >= end_time; }

  std::int32_t record_size = 0;
  std::int32_t kind = 0;
  const DynRow* row = nullptr;
  std::int32_t key_count = 1;
  std::int32_t id = -1;
  float time = 0.0f;
  float end_time = 0.0f;
  std::int32_t part_count = 0;

 private:
  // The key data now: the given data, or the pack's while it stays loaded.
  std::span<const std::uint8_t> Keys() const;
  void Clear(std::int32_t new_id);

  DynRow own_row_;
  std::span<const std::uint8_t> given_keys_;
  bool keys_given_ = false;
};

}  // namespace kwal
