/*
 * Builds collider polygons from a byte list and stops moving points at them. The polygons hold
 * pointers into the set's current vertices, so Update moves them all by rewriting those vertices
 * and then retaking the normals. Until the first Update they stand at their rest positions.
 * Collide uses whatever pose the last Update left.
 */
#include "world/cloth/cloth_colliders.h"

#include "engine/geometry.h"
#include "engine/vector_math.h"
#include "platform/log.h"
#include "world/cloth/cloth_polygons.h"

namespace kwal {

template <int N>
ClothColliderPolygon<N>::ClothColliderPolygon(const std::array<const Vec4*, N>& corners) : corners_(corners) {
  UpdateNormal();
}

template <int N>
void ClothColliderPolygon<N>::UpdateNormal() {
  normal_ = ClothFaceNormal(*corners_[0], *corners_[1], *corners_[N - 1]);
}

template <int N>
int ClothColliderPolygon<N>::Collide(const Vec4& start, const Vec4& point, Vec4* contact, Vec4* normal) const {
  bool hit = false;
  if constexpr (N == 3) {
    hit = SegmentHitsTriangle(point, *corners_[0], *corners_[1], *corners_[2], normal_, start, contact);
  } else {
    hit = SegmentHitsQuad(point, *corners_[0], *corners_[1], *corners_[2], *corners_[3], normal_, start, contact);
  }
  if (!hit) return 0;
  *normal = normal_;
  return 1;
}

template class ClothColliderPolygon<3>;
template class ClothColliderPolygon<4>;

ClothColliderSet::ClothColliderSet(std::span<const Vec4> rest, std::span<const std::uint8_t> list)
    : rest_(rest.begin(), rest.end()), current_(rest.begin(), rest.end()) {
  polygons_.reserve(128);
  std::size_t at = 0;
  while (at < list.size()) {
    const std::size_t count = list[at++];
    if (at + count > list.size()) {
      platform::LogError("KZ_ERROR: a cloth collider entry runs past the end of its list");
      break;
    }
    if (count == 3 || count == 4) {
      std::array<const Vec4*, 4> corners{};
      bool known = true;
      for (std::size_t k = 0; k < count; ++k) {
        const std::size_t vertex = list[at + k];
        known = known && vertex < current_.size();
        // These pointers stay good because current_ gets its full size before any polygon is made
        // and is never resized afterwards.
        if (known) corners[k] = &current_[vertex];
      }
      if (!known) {
        platform::LogError("KZ_ERROR: a cloth collider names a vertex the set lacks");
        break;
      }
      if (count == 3) {
        polygons_.push_back(std::make_unique<CCCTriangle>(std::array<const Vec4*, 3>{corners[0], corners[1], corners[2]}));
      } else {
        polygons_.push_back(std::make_unique<CCCQuadrangle>(corners));
      }
    }
    // An entry with a count other than 3 or 4 makes no polygon, but its vertices are still stepped
    // over.
    at += count;
  }
}

void ClothColliderSet::Update(const Matrix4& bone) {
  for (std::size_t i = 0; i < rest_.size(); ++i) Vec4Transform(&current_[i], bone, rest_[i]);
  for (const auto& polygon : polygons_) polygon->UpdateNormal();
}

int ClothColliderSet::Collide(const Vec4& start, const Vec4& end, Vec4* contact, Vec4* normal) const {
  int hits = 0;
  Vec4 shortened = end;
  // Each hit lies on the already shortened segment, so the last contact is the nearest to the
  // start. With crossings at 6, 8 and 3 along the segment, the second is no longer reached and the
  // result is 2 hits, stopped just before 3. Without a hit, contact and normal are left unwritten.
  for (const auto& polygon : polygons_) {
    Vec4 at, facing;
    if (polygon->Collide(start, shortened, &at, &facing) == 0) continue;
    ++hits;
    shortened = at;
    *contact = at;
    *normal = facing;
  }
  return hits;
}

}  // namespace kwal
