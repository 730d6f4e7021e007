// Arbitrary bytes as a collision mesh: the check and every query run within
// the bytes, and a reported hit carries a non-zero attribute.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "stage/collision/collision_mesh.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kwal::CollisionMesh mesh{data, size};
  std::string problem;
  if (!kwal::CheckCollisionMesh(mesh, &problem)) Check(!problem.empty());

  const float segments[][2][3] = {
      {{0, 50, 0}, {0, -50, 0}}, {{-100, 10, -20}, {100, 10, -20}}, {{0, 15, 0}, {0, 15, -1000}}};
  for (const auto& segment : segments) {
    const std::int32_t attribute = kwal::MeshSegmentQuery(segment[1], segment[0], mesh);
    Check(attribute == kwal::GetMeshHitResult().attribute);
  }
  const float centres[][3] = {{0, 0, 0}, {55, 10, -100}, {0, 5, -200}};
  for (const auto& centre : centres) {
    for (const float radius : {0.0f, 1.0f, 30.0f}) {
      const std::int32_t attribute = kwal::MeshSphereTest(centre, radius, mesh);
      Check(attribute == kwal::GetMeshHitResult().attribute);
    }
  }
  return 0;
}
