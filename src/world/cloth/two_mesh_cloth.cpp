/*
 * Steps one set of vertices and writes it through two maps into two meshes. The runaway test reads
 * the speed that moved the vertex this frame, before `VerletVelocity` replaces it.
 */
#include "engine/vector_math.h"
#include "world/cloth/cloth_solvers.h"

namespace kwal {
namespace {

constexpr float kRunawaySpeed = 4.0f;

}  // namespace

void CClothSetNormalWithMat2::Simulate(const Matrix4& bone) {
  SwapCopies();
  for (std::size_t i = 0; i < vertex_count(); ++i) {
    AnchorTo(i, bone);
    Vec4AddAssign(&current[i], velocity[i]);
  }
  RelaxPolygons();
  for (std::size_t i = 0; i < vertex_count(); ++i) {
    if (Pinned(i)) {
      current[i] = anchor[i];
      // Otherwise the next frame's step would carry the vertex off before the relaxing.
      velocity[i] = {0, 0, 0, 0};
    } else if (Vec4Length(velocity[i]) > kRunawaySpeed) {
      SnapPlaceFirst(i);
    } else {
      BlendToAnchor(i);
      VerletVelocity(i);
    }
    UpdateVertexNormal(i);
    previous[i] = current[i];
  }
  WriteMesh(0, shape.mesh_maps[0]);
  WriteMesh(1, shape.mesh_maps[1]);
}

}  // namespace kwal
