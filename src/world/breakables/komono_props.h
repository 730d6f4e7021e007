#pragma once
// The single breakable props of put kind 27: `TKomonoStatic` (a drum,
// cardboard box, bucket, monitor or tank by the prop kind), `TKomonoBombe`
// (a column of gas cylinders with four collision spheres) and
// `TKomonoHukuro` (a sack that puffs when shot, at most every 40 frames,
// and is never destroyed). Each places its collision object in camera
// space every frame and dies at its end point; the first two break when
// shot, play their break effects and drop their item.
//
// Body (48 bytes): +0 prop kind, +4 position, +16 scale, +28 u16 rotations
// about X, Y, Z, +36 u16 item type (non-zero also gives a word box), +38
// u16 item type in the second kind of play, +40 end point.

#include <array>
#include <cstdint>

#include "typing/colli_obj_task.h"
#include "world/put_task.h"

namespace kwal {

inline constexpr std::size_t kKomonoBodySize = 48;
inline constexpr std::int32_t kBombeModel = 386;
inline constexpr std::int32_t kHukuroModel = 2364;
inline constexpr std::int32_t kHukuroPuffGap = 40;

struct KomonoRecord {
  explicit KomonoRecord(const PutBody& body);
  std::int32_t kind;
  Vec3 position;
  Vec3 scale;
  std::int32_t angle_x, angle_y, angle_z;
  std::int32_t item;
  std::int32_t second_item;
  CameraPoint end;
  // The item of this play.
  std::int32_t DropType() const;
};

struct KomonoPropRow {
  std::int32_t model;
  float radius;
  Vec3 offset;
};
// The row of single-prop kinds 0 to 7; null for others.
const KomonoPropRow* GetKomonoPropRow(std::int32_t kind);

class TKomonoStatic : public TPutTask {
 public:
  explicit TKomonoStatic(const KomonoRecord& record);
  void ctrl() override;
  void disp() override;

  Matrix4 model_matrix;
  Vec3 centre;
  ColliObjTask colli;
  KomonoRecord record;
  std::uint8_t box_placed = 0;
  std::uint8_t broken = 0;
};

class TKomonoBombe : public TPutTask {
 public:
  explicit TKomonoBombe(const KomonoRecord& record);
  void ctrl() override;
  void disp() override;

  Matrix4 model_matrix;
  std::array<Vec3, 4> centres{};
  std::array<ColliObjTask, 4> colli;
  KomonoRecord record;
  std::uint8_t broken = 0;
};

class TKomonoHukuro : public TPutTask {
 public:
  explicit TKomonoHukuro(const KomonoRecord& record);
  void ctrl() override;
  void disp() override;

  std::int32_t frames = 0;
  ColliObjTask colli;
  KomonoRecord record;
  Matrix4 model_matrix;
};

// `PutKomono` (put kind 27). A body shorter than its record, or a prop
// kind of no row (8, or outside 0 to 10), creates nothing and is reported.
void PutKomono(const PutBody& body);

}  // namespace kwal
