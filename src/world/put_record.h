#pragma once
// The put records of the event script's `EVENT_ENTC` lists (little-endian,
// offsets in bytes): a 32-bit kind, then the body that the kind's object
// keeps reading for its whole life (the script stays loaded while the stage
// runs). Bodies come in families:
//
//   P  +0 resource id, +4 position, +16 rotation X, Y, Z (s32, 16-bit angle
//      units), +28 cancel mode, +32 start point, +40 end point      (48 bytes)
//   R  as P to +28, then the point at which the object goes        (40 bytes)
//   S  as P to +24, +28 scale, +40 cancel mode, +44 start, +52 end  (60 bytes)
//   T  as P to +28, +32 animation start time, +36 start, +44 end   (52 bytes)
//   F  +0 id, +4 position, +16 u16 rotations, +24 animation start,
//      +28 start, +36 end                                          (44 bytes)
//   G  as P to +28, +32 start flag index and value, +40 end flag    (48 bytes)
//   E  as P to +28, +32 enemy-counter target, +36 start, +44 end    (52 bytes)
//   Y  +0 model id, +4 position, +28 show, +36 end, +44 follow
//      start, +52 follow stop                                      (60 bytes)
//   K  +0 position, +12 end point                                  (20 bytes)
//   group  +0 entry count N, a head, N entries of 44 bytes
//   none   the body is not read
//
// A camera point is a path id (s32) and a path time (f32).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/math_types.h"

namespace kwal {

enum class PutFamily : std::uint8_t { kP, kR, kS, kT, kF, kG, kE, kY, kK, kGroup, kModelId, kOwn, kNone };

inline constexpr int kPutKindCount = 51;  // kinds 0 to 50

// Cancel modes: what an object does when the player cancels an event scene.
inline constexpr std::int32_t kCancelRemove = 0;
inline constexpr std::int32_t kCancelFinish = 2;

struct CameraPoint {
  std::int32_t path_id = 0;
  float time = 0.0f;
};

// The body family of a kind (kNone for kinds that create nothing).
PutFamily PutFamilyOfKind(std::int32_t kind);
// The bytes a body of the family must hold; for a group, the head and the
// entries are measured by the group's own reader.
std::size_t PutBodySize(PutFamily family);

// A bounds-checked view of a body inside the event file.
class PutBody {
 public:
  PutBody() = default;
  explicit PutBody(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::span<const std::uint8_t> bytes() const { return bytes_; }
  bool Holds(std::size_t size) const { return bytes_.size() >= size; }
  // 0 outside the body.
  std::int32_t Int(std::size_t offset) const;
  std::uint16_t Half(std::size_t offset) const;
  float Float(std::size_t offset) const;
  Vec3 Position(std::size_t offset) const;
  CameraPoint Point(std::size_t offset) const;

 private:
  std::span<const std::uint8_t> bytes_;
};

// The placement matrix of a body: the position, the rotation about Z, Y and
// X, and for the S family the scale.
Matrix4 PlacementMatrix(const PutBody& body, PutFamily family);

// How a put answers the cancel of an event scene.
enum class PutCancelRule : std::uint8_t {
  kByMode,        // the record's cancel mode: 0 removed, 2 finished, others unaffected
  kAlwaysRemove,  // removed whatever the record says (the F family has no mode)
  kIgnore,        // never affected
};

// The cancel mode, start and end points of the families that have them.
struct PutTiming {
  std::int32_t cancel_mode = -1;  // -1: the family has none
  CameraPoint start;
  CameraPoint end;
  PutCancelRule cancel_rule = PutCancelRule::kByMode;
  // False for the R family, whose only point is where the put goes: it is
  // started from its creation.
  bool has_start = true;
};
std::optional<PutTiming> ReadPutTiming(const PutBody& body, PutFamily family);

}  // namespace kwal
