#pragma once
// The body a collision cloth drapes over: polygons on a set of collider
// vertices carried by the bone. A cloth vertex moving from the front of a
// polygon to behind it, inside it, is stopped just before it.

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/math_types.h"
#include "world/cloth/cloth_shapes.h"

namespace kwal {

class IClothCollisionPolygon {
 public:
  virtual ~IClothCollisionPolygon() = default;
  // The segment from `start` to `point`: 1 when it crosses the polygon from
  // its front, with the contact (0.01 before the crossing) and the
  // polygon's normal; 0 otherwise.
  virtual int Collide(const Vec4& start, const Vec4& point, Vec4* contact, Vec4* normal) const = 0;
  virtual void UpdateNormal() = 0;
};

// A collider polygon of N corners on the set's current vertices.
template <int N>
class ClothColliderPolygon : public IClothCollisionPolygon {
 public:
  explicit ClothColliderPolygon(const std::array<const Vec4*, N>& corners);

  int Collide(const Vec4& start, const Vec4& point, Vec4* contact, Vec4* normal) const override;
  void UpdateNormal() override;
  const Vec4& normal() const { return normal_; }

 private:
  std::array<const Vec4*, N> corners_;
  Vec4 normal_{};
};

using CCCTriangle = ClothColliderPolygon<3>;
using CCCQuadrangle = ClothColliderPolygon<4>;

class ClothColliderSet {
 public:
  // The polygons of `list` (see ClothColliderTable) on `rest`; an entry
  // that runs past the list's end or names a vertex the set lacks ends it.
  ClothColliderSet(std::span<const Vec4> rest, std::span<const std::uint8_t> list);
  ClothColliderSet(const ClothColliderSet&) = delete;
  ClothColliderSet& operator=(const ClothColliderSet&) = delete;

  // The vertices carried by the bone, and the normals taken afresh.
  void Update(const Matrix4& bone);
  // The segment against every polygon in order, each hit shortening it to
  // its contact; the count of hits, the last contact and normal.
  int Collide(const Vec4& start, const Vec4& end, Vec4* contact, Vec4* normal) const;

  std::size_t polygon_count() const { return polygons_.size(); }
  const IClothCollisionPolygon& polygon(std::size_t i) const { return *polygons_[i]; }

 private:
  std::vector<Vec4> rest_;
  std::vector<Vec4> current_;
  std::vector<std::unique_ptr<IClothCollisionPolygon>> polygons_;
};

}  // namespace kwal
