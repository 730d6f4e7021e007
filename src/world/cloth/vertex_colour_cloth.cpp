/*
 * Steps a cloth of one mesh and slides its texture along v each frame, from a random starting
 * offset.
 */
#include "engine/random.h"
#include "engine/vector_math.h"
#include "world/cloth/cloth_solvers.h"

namespace kwal {
namespace {

constexpr float kRunawaySpeed = 2.0f;
constexpr float kScrollStep = 0.01f;

}  // namespace

CClothVertexColorSetNormal::CClothVertexColorSetNormal(const ClothShape& shape_tables, float damping_factor)
    : ClothSheet(shape_tables, damping_factor), scroll(NextRandomFloat()) {}

void CClothVertexColorSetNormal::Simulate(const Matrix4& bone) {
  for (std::size_t i = 0; i < vertex_count(); ++i) {
    AnchorTo(i, bone);
    Vec4AddAssign(&current[i], velocity[i]);
  }
  RelaxPolygons();
  // Tested before the step, so 1 still goes to 1.01, and the frame after starts again at 0.
  scroll = scroll > 1.0f ? 0.0f : scroll + kScrollStep;
  for (std::size_t i = 0; i < vertex_count(); ++i) {
    // Taken before the blend, so the runaway test sees this frame's own motion.
    VerletVelocity(i);
    if (Vec4Length(velocity[i]) > kRunawaySpeed) {
      SnapVelocityFirst(i);
    } else {
      BlendToAnchor(i);
    }
    UpdateVertexNormal(i);
    previous[i] = current[i];
  }
  WriteMesh(0, shape.mesh_maps[0], &loaded_v, scroll);
}

}  // namespace kwal
