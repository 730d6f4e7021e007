/*
 * Measures each polygon's edges once at construction, then pulls its corners back towards those
 * lengths on every Relax, working directly on the cloth's shared positions.
 */
#include "world/cloth/cloth_polygons.h"

#include "engine/geometry.h"
#include "engine/vector_math.h"

namespace kwal {

std::array<float, 2> EdgeShares(float w0, float w1) {
  const float sum = w0 + w1;
  // Two pinned ends would otherwise divide 0 by 0. Weights 0 and 0.25 give shares 0 and 1, so the
  // free end takes the whole correction.
  if (sum == 0.0f) return {0.5f, 0.5f};
  return {w0 / sum, w1 / sum};
}

Vec4 ClothFaceNormal(const Vec4& a, const Vec4& b, const Vec4& c) {
  Vec4 normal;
  TriangleNormal(b, a, c, &normal);
  return normal;
}

template <int N>
ClothPolygonWithWeight<N>::ClothPolygonWithWeight(const std::array<Vec4*, N>& corners,
                                                  const std::array<float, N>& weights)
    : corners_(corners) {
  for (int i = 0; i < N; ++i) {
    const int j = (i + 1) % N;
    shares_[i] = EdgeShares(weights[i], weights[j]);
    Vec4 edge;
    Vec4Sub(&edge, *corners_[i], *corners_[j]);
    rest_[i] = Vec4Length(edge);
  }
  normal_ = ClothFaceNormal(*corners_[0], *corners_[1], *corners_[N - 1]);
}

template <int N>
void ClothPolygonWithWeight<N>::Relax() {
  // Edges are relaxed in turn and in place, so each one starts from corners the edge before it may
  // have moved.
  for (int i = 0; i < N; ++i) {
    const int j = (i + 1) % N;
    RelaxDistance(corners_[i], corners_[j], rest_[i], shares_[i][0], shares_[i][1]);
  }
  normal_ = ClothFaceNormal(*corners_[0], *corners_[1], *corners_[N - 1]);
}

template class ClothPolygonWithWeight<3>;
template class ClothPolygonWithWeight<4>;

}  // namespace kwal
