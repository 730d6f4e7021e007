/*
 * Decodes put records for the objects placed from them. A kind picks its family, and the family
 * gives the byte count that the dispatcher checks before it calls a factory. PutBody then reads
 * fields by byte offset, each read bounded by Int or Half, and PlacementMatrix and ReadPutTiming
 * turn the family's layout into a matrix and camera points.
 */
#include "world/put_record.h"

#include <cstring>

#include "world/put_matrix.h"

namespace kwal {
namespace {

using F = PutFamily;

// By kind, 0 to 50. Kinds that create nothing have kNone as well; the
// dispatcher's table tells them apart.
constexpr PutFamily kFamilies[kPutKindCount] = {
    // clang-format off
    F::kGroup, F::kGroup, F::kGroup, F::kNone, F::kP,     // 0-4
    F::kNone,  F::kR,     F::kNone,  F::kS,    F::kNone,  // 5-9
    F::kP,     F::kR,     F::kNone,  F::kP,    F::kG,     // 10-14
    F::kF,     F::kS,     F::kR,     F::kE,    F::kNone,  // 15-19
    F::kP,     F::kS,     F::kNone,  F::kP,    F::kT,     // 20-24
    F::kT,     F::kY,     F::kOwn,   F::kOwn,  F::kNone,  // 25-29
    F::kOwn,   F::kOwn,   F::kNone,  F::kK,    F::kModelId,  // 30-34
    F::kNone,  F::kNone,  F::kNone,  F::kNone, F::kNone,  // 35-39
    F::kNone,  F::kNone,  F::kNone,  F::kP,    F::kP,     // 40-44
    F::kP,     F::kP,     F::kP,     F::kNone, F::kNone,  // 45-49
    F::kNone,                                             // 50
    // clang-format on
};

}  // namespace

PutFamily PutFamilyOfKind(std::int32_t kind) {
  if (kind < 0 || kind >= kPutKindCount) return PutFamily::kNone;
  return kFamilies[kind];
}

// Own and none families give 0, so for them the dispatcher's range check proves nothing about the
// length of the body.
std::size_t PutBodySize(PutFamily family) {
  switch (family) {
    case F::kP:
    case F::kG:
      return 48;
    case F::kR:
      return 40;
    case F::kS:
    case F::kY:
      return 60;
    case F::kT:
    case F::kE:
      return 52;
    case F::kF:
      return 44;
    case F::kK:
      return 20;
    case F::kGroup:
    case F::kModelId:
      return 4;
    case F::kOwn:
    case F::kNone:
      return 0;
  }
  return 0;
}

std::int32_t PutBody::Int(std::size_t offset) const {
  // The subtraction comes after the first test, so the unsigned difference cannot wrap. With 10
  // bytes, offset 6 is read and offset 7 gives 0.
  if (offset > bytes_.size() || bytes_.size() - offset < 4) return 0;
  std::uint32_t word = 0;
  // Starting from the highest byte makes the result independent of the host's byte order: 01 02 00
  // 00 gives 0x201.
  for (int i = 3; i >= 0; --i) word = word << 8 | bytes_[offset + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(word);
}

std::uint16_t PutBody::Half(std::size_t offset) const {
  if (offset > bytes_.size() || bytes_.size() - offset < 2) return 0;
  return static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
}

float PutBody::Float(std::size_t offset) const {
  const std::int32_t word = Int(offset);
  float value;
  // Copies the bits without converting the number: the word 0x3F800000 becomes 1.0.
  std::memcpy(&value, &word, sizeof value);
  return value;
}

Vec3 PutBody::Position(std::size_t offset) const {
  return {Float(offset), Float(offset + 4), Float(offset + 8)};
}

CameraPoint PutBody::Point(std::size_t offset) const { return {Int(offset), Float(offset + 4)}; }

Matrix4 PlacementMatrix(const PutBody& body, PutFamily family) {
  Matrix4 matrix = kIdentityMatrix;
  // A K body has no id in front, so its position starts at 0, and it stores no rotation.
  if (family == F::kK) {
    MatrixTranslateVec(body.Position(0), &matrix);
    return matrix;
  }
  MatrixTranslateVec(body.Position(4), &matrix);
  if (family == F::kF) {
    // The halfwords lie in the order X, Y, Z, while the call takes Z, Y and then X last.
    MatrixRotateZYX(body.Half(20), body.Half(18), &matrix, body.Half(16));
    return matrix;
  }
  // The angles are stored as 32-bit words; their low 16 bits are the angle.
  const auto angle = [&](std::size_t offset) { return static_cast<Angle16>(body.Int(offset)); };
  MatrixRotateZYX(angle(24), angle(20), &matrix, angle(16));
  if (family == F::kS) MatrixScale(&matrix, body.Float(28), body.Float(32), body.Float(36));
  return matrix;
}

std::optional<PutTiming> ReadPutTiming(const PutBody& body, PutFamily family) {
  PutTiming timing;
  switch (family) {
    case F::kP:
      timing = {body.Int(28), body.Point(32), body.Point(40)};
      break;
    case F::kR:
      // The empty start would read as path 0, time 0, so has_start must be cleared to keep it from
      // being tested.
      timing = {body.Int(28), {}, body.Point(32)};
      timing.has_start = false;
      break;
    case F::kS:
      timing = {body.Int(40), body.Point(44), body.Point(52)};
      break;
    case F::kT:
    case F::kE:
      // Offset 32 is stepped over: T keeps its animation start time there and E its enemy count.
      timing = {body.Int(28), body.Point(36), body.Point(44)};
      break;
    case F::kF:
      timing = {-1, body.Point(28), body.Point(36)};
      timing.cancel_rule = PutCancelRule::kAlwaysRemove;
      break;
    default:
      return std::nullopt;
  }
  return timing;
}

}  // namespace kwal
