/*
 * Turns key records and a time into part poses and draws the parts. Init takes a copy of the row
 * and sets the part count once the key data proves whole; AdvanceTime moves the time; the draws
 * then go part by part through the key data, the pose and the model at that time. The part count
 * doubles as the sign that the object can play: at 0 the draw loops do not run. Init has to come
 * first, and again if the data arrives after it.
 */
#include "world/dynamic/dynamic_class.h"

#include <algorithm>
#include <cstring>

#include "app/loading/pack_loaders.h"
#include "app/models/model_banks.h"
#include "app/scenes/game_globals.h"
#include "engine/angle_math.h"
#include "engine/matrix_stack.h"
#include "platform/log.h"
#include "stage/time_slow.h"
#include "world/put_matrix.h"

namespace kwal {
namespace {

struct KeyRecord {
  Vec3 position;
  std::int16_t angle[3];
  Vec3 scale;
};

// Checks no bounds: the caller must have made sure that key and part lie in the row and that the
// data is whole. In id 2 (4 parts, 32 bytes a record) key 3 of part 1 starts at (3 * 4 + 1) * 32 =
// 416. The bytes are copied out because packed data promises no alignment.
KeyRecord ReadKey(const DynRow& row, std::span<const std::uint8_t> keys, std::int32_t key,
                  std::int32_t part) {
  const std::size_t size = DynKeyRecordBytes(row);
  const std::size_t at =
      (static_cast<std::size_t>(key) * static_cast<std::size_t>(row.parts) + static_cast<std::size_t>(part)) *
      size;
  KeyRecord record{};
  const std::uint8_t* bytes = keys.data() + at;
  std::memcpy(&record.position, bytes, 12);
  std::memcpy(record.angle, bytes + 12, 6);
  if (size == kDynScaledKeyBytes) {
    std::memcpy(&record.scale, bytes + 20, 12);
  } else {
    // Scale 1 lets the later averaging and scaling leave the size as it is.
    record.scale = {1.0f, 1.0f, 1.0f};
  }
  return record;
}

bool RowUsable(const DynRow& row) { return row.parts > 0 && row.keys > 0; }

// The key at or below time t (the key count for t at or past the end is
// clamped to the last key; a time below 0 counts as key 0).
float KeyPosition(const DynRow& row, float t) {
  // With 25 keys over 50, t = 3 gives 1.5, halfway between keys 1 and 2. The factor is the key
  // count, not the count less one, so the last key (24) is reached at t = 48 and held from there.
  // Both callers deal with t at or past the end first, so an end time of 0 is not divided by for t
  // of 0 or more.
  const float m = static_cast<float>(row.keys) * t / static_cast<float>(row.end_time);
  return m > 0.0f ? m : 0.0f;
}

// Adds a share of the angle difference to the start instead of mixing the raw values, which would
// turn the wrong way across the wrap. Fractions of exactly 0 and 1 return the key's own angle
// without passing through float. The last cast wraps the sum back to an angle.
Angle16 BlendAngle(std::int16_t from, std::int16_t to, float f) {
  if (f == 1.0f) return static_cast<Angle16>(to);
  if (f == 0.0f) return static_cast<Angle16>(from);
  const auto base = static_cast<float>(static_cast<Angle16>(from));
  const float turn = f * static_cast<float>(AngleDiff(static_cast<Angle16>(to), static_cast<Angle16>(from)));
  return static_cast<Angle16>(static_cast<std::int32_t>(base + turn));
}

// Position, turns and scale must go on in this order, or the scale would stretch the offset and
// the turns would swing the part about the wrong point.
void ApplyPose(const DynPartPose& pose, bool scaled, Matrix4* m) {
  MatrixTranslateVec(pose.position, m);
  MatrixRotateZYX(pose.angle[2], pose.angle[1], m, pose.angle[0]);
  if (scaled) MatrixScale(m, pose.scale.x, pose.scale.y, pose.scale.z);
}

}  // namespace

DynPartPose EvalDynPose(const DynRow& row, std::span<const std::uint8_t> keys, std::int32_t part, float t) {
  DynPartPose pose;
  // The size test here is what allows ReadKey to go without one. The pose returned on failure has
  // scale 0 as well, not 1.
  if (!RowUsable(row) || part < 0 || part >= row.parts || keys.size() < DynKeyDataBytes(row)) return pose;
  const std::int32_t last = row.keys - 1;
  // From the end on, the last key is taken whole, with no blending.
  if (t >= static_cast<float>(row.end_time)) {
    const KeyRecord key = ReadKey(row, keys, last, part);
    pose.position = key.position;
    for (int axis = 0; axis < 3; ++axis) pose.angle[axis] = static_cast<Angle16>(key.angle[axis]);
    pose.scale = key.scale;
    return pose;
  }
  const float m = KeyPosition(row, t);
  // Both indices stop at the last key. With 25 keys over 50, t = 49 gives m = 24.5: k0 and k1 are
  // both 24, and the fraction of 0.5 blends that key with itself.
  const std::int32_t k0 = std::min(static_cast<std::int32_t>(m), last);
  const std::int32_t k1 = std::min(static_cast<std::int32_t>(m + 1.0f), last);
  const float f = m - static_cast<float>(k0);
  const KeyRecord a = ReadKey(row, keys, k0, part);
  const KeyRecord b = ReadKey(row, keys, k1, part);
  pose.position = {a.position.x + (b.position.x - a.position.x) * f,
                   a.position.y + (b.position.y - a.position.y) * f,
                   a.position.z + (b.position.z - a.position.z) * f};
  for (int axis = 0; axis < 3; ++axis) pose.angle[axis] = BlendAngle(a.angle[axis], b.angle[axis], f);
  // The scale is the mean of the two keys, whatever the fraction.
  pose.scale = {0.5f * (a.scale.x + b.scale.x), 0.5f * (a.scale.y + b.scale.y),
                0.5f * (a.scale.z + b.scale.z)};
  return pose;
}

std::int32_t DynPartModel(const DynRow& row, std::int32_t part, float t) {
  if (!RowUsable(row) || part < 0 || part >= row.parts) return 0;
  std::size_t index = static_cast<std::size_t>(part);
  // Models are switched, not blended: the key at or below t picks the block of the list. With 4
  // parts, part 1 at key 3 uses entry 13.
  if ((row.flags & kDynModelPerPart) == 0) {
    std::int32_t key = row.keys - 1;
    if (t < static_cast<float>(row.end_time))
      key = std::min(static_cast<std::int32_t>(KeyPosition(row, t)), key);
    index += static_cast<std::size_t>(key) * static_cast<std::size_t>(row.parts);
  }
  return index < row.models.size() ? row.models[index] : 0;
}

// The copied row keeps its old content, but with the part count at 0 nothing evaluates it.
void DynamicClass::Clear(std::int32_t new_id) {
  id = new_id;
  time = 0.0f;
  end_time = 0.0f;
  part_count = 0;
  key_count = 1;
  row = nullptr;
  record_size = 0;
  kind = 0;
  keys_given_ = false;
  given_keys_ = {};
}

void DynamicClass::Init(std::int32_t new_id) {
  Clear(new_id);
  const DynRow* table_row = GetDynRow(new_id);
  if (table_row == nullptr) {
    platform::LogWarning("animated model %d: no such id; nothing is drawn", new_id);
    return;
  }
  // Evaluation reads this copy; `row` is the pointer shown to owners.
  own_row_ = *table_row;
  row = table_row;
  record_size = static_cast<std::int32_t>(DynKeyRecordBytes(own_row_));
  kind = static_cast<std::int32_t>(own_row_.flags & 3u);
  // The row's fields are set by now, but the end time stays 0, so IsAtEnd is true at once for an
  // object without data.
  if (!IsDynLoaded(new_id)) {
    const PackItem item = GetDynItem(new_id);
    // An item that is not loaded passes silently; the warning is for one that is loaded and still
    // refused.
    if (IsPackStateLoaded(item.state)) {
      platform::LogWarning("animated model %d: %zu bytes of key data where %zu are needed; nothing is drawn",
                           new_id, item.bytes, DynKeyDataBytes(own_row_));
    }
    return;
  }
  key_count = own_row_.keys;
  end_time = static_cast<float>(own_row_.end_time);
  part_count = own_row_.parts;
}

// The row is copied, but its model list and the key data are only referred to, so both must
// outlive the object's use of them. Data that is too short leaves the object without parts, and no
// warning is logged.
void DynamicClass::Init(std::int32_t new_id, const DynRow& given_row, std::span<const std::uint8_t> keys) {
  Clear(new_id);
  own_row_ = given_row;
  row = &own_row_;
  record_size = static_cast<std::int32_t>(DynKeyRecordBytes(own_row_));
  kind = static_cast<std::int32_t>(own_row_.flags & 3u);
  if (!RowUsable(own_row_) || keys.size() < DynKeyDataBytes(own_row_)) return;
  keys_given_ = true;
  given_keys_ = keys;
  key_count = own_row_.keys;
  end_time = static_cast<float>(own_row_.end_time);
  part_count = own_row_.parts;
}

std::span<const std::uint8_t> DynamicClass::Keys() const {
  if (part_count <= 0) return {};
  if (keys_given_) return given_keys_;
  return GetDynKeyData(id);
}

// The end test runs on held frames too, and is strict: with an end of 50 and steps of 1, the call
// that reaches 50 answers 0, and the next one goes to 51, is set back to 50 and answers 1. IsAtEnd
// is already true at the first of these. A factor of 0 or less counts as 1.
int DynamicClass::AdvanceTime(float step, bool gate_open, float frame_rate_factor) {
  if (gate_open) time += step / (frame_rate_factor > 0.0f ? frame_rate_factor : 1.0f);
  if (time > end_time) {
    time = end_time;
    return 1;
  }
  return 0;
}

int DynamicClass::AdvanceTime(float step) { return AdvanceTime(step, TimeSlowGate() != 0, TimeScale); }

// The pose is applied on top of what m holds, so the caller fills m with the parent matrix first.
std::int32_t DynamicClass::EvalPartMatrix(Matrix4* m, std::int32_t part) const {
  const std::span<const std::uint8_t> keys = Keys();
  if (keys.empty() || part < 0 || part >= part_count) {
    *m = kIdentityMatrix;
    return 0;
  }
  ApplyPose(EvalDynPose(own_row_, keys, part, time), (own_row_.flags & kDynNoScale) == 0, m);
  return DynPartModel(own_row_, part, time);
}

std::int32_t DynamicClass::EvalPart(std::int32_t part, DynPartPose* out) const {
  const std::span<const std::uint8_t> keys = Keys();
  if (keys.empty() || part < 0 || part >= part_count) {
    *out = DynPartPose{};
    return 0;
  }
  *out = EvalDynPose(own_row_, keys, part, time);
  return DynPartModel(own_row_, part, time);
}

std::int32_t DynamicClass::PartModel(std::int32_t part) const {
  if (part_count <= 0) return 0;
  return DynPartModel(own_row_, part, time);
}

void DynamicClass::Draw(const Matrix4& world) const {
  for (std::int32_t part = 0; part < part_count; ++part) {
    // A fresh copy for each part, because the evaluation changes it in place; parts hang from the
    // world matrix, not from one another.
    Matrix4 m = world;
    const std::int32_t model = EvalPartMatrix(&m, part);
    if (model != 0) DrawModelAt(model, m);
  }
}

void DynamicClass::DrawAlpha(const Matrix4& world, float alpha) const {
  for (std::int32_t part = 0; part < part_count; ++part) {
    Matrix4 m = world;
    const std::int32_t model = EvalPartMatrix(&m, part);
    if (model != 0) DrawModelAtAlpha(model, m, alpha);
  }
}

void DynamicClass::DrawCurrent() const {
  for (std::int32_t part = 0; part < part_count; ++part) {
    DynPartPose pose;
    const std::int32_t model = EvalPart(part, &pose);
    if (model == 0) continue;
    // A refused push ends the draw before the matrix is touched, and parts without a model are
    // skipped before the push, so pushes and pops stay paired.
    if (!KzPushMatrix(nullptr)) return;
    KzTranslate(pose.position.x, pose.position.y, pose.position.z);
    KzRotateZ(pose.angle[2]);
    KzRotateY(pose.angle[1]);
    KzRotateX(pose.angle[0]);
    KzScale(pose.scale.x, pose.scale.y, pose.scale.z);
    DrawModel(model);
    KzPopMatrix();
  }
}

}  // namespace kwal
