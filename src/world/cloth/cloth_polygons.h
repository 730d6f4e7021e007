#pragma once
// The polygons that hold a cloth together: each edge is kept near its rest
// length, the ends moving by shares that follow the stiffness of their
// vertices (the stiffer end, nearer its anchor, moves less), and the
// polygon's normal is taken afresh after each relaxation.

#include <array>

#include "engine/math_types.h"

namespace kwal {

class IClothPolygon {
 public:
  virtual ~IClothPolygon() = default;
  virtual void Relax() = 0;
  virtual const Vec4& GetNormal() const = 0;
};

// The two shares of an edge's ends for their stiffness weights: w0 / (w0 +
// w1) and w1 / (w0 + w1), both 0.5 when both ends are pinned.
std::array<float, 2> EdgeShares(float w0, float w1);

// A polygon of N corners on the cloth's current positions (which the cloth
// owns and outlives the polygon), its edges closing back to the first.
template <int N>
class ClothPolygonWithWeight : public IClothPolygon {
 public:
  ClothPolygonWithWeight(const std::array<Vec4*, N>& corners, const std::array<float, N>& weights);

  void Relax() override;
  const Vec4& GetNormal() const override { return normal_; }

 private:
  std::array<Vec4*, N> corners_;
  Vec4 normal_{};
  std::array<std::array<float, 2>, N> shares_{};
  std::array<float, N> rest_{};
};

using CCTriangleWithWeight = ClothPolygonWithWeight<3>;
using CCQuadrangleWithWeight = ClothPolygonWithWeight<4>;

// normalise((c - a) x (b - a)): the normal of a triangle (a, b, c) and,
// with its fourth corner as c, of a quadrangle.
Vec4 ClothFaceNormal(const Vec4& a, const Vec4& b, const Vec4& c);

}  // namespace kwal
