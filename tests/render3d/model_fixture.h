#pragma once
// Small models for the drawing tests: meshes of one triangle-list group over
// shared vertex memory. The vertex count the group declares for its class
// buffer tags each mesh in the device log ("DrawIndexedPrimitiveUP(4, 0,
// <tag>, ...").

#include <deque>
#include <vector>

#include "render3d/model_records.h"

namespace kwal::testing {

class TestModel {
 public:
  // A mesh of one triangle (group flags `group_flags`, list, vertex code 0
  // unless the flags say otherwise) whose group reports `tag` class vertices.
  Kz3DMesh& AddMesh(uint32_t mesh_flags, int32_t tag, uint32_t group_flags = 2);
  // The model over the meshes added so far (valid until the next AddMesh).
  const Kz3DModel* model();
  Kz3DModel* mutable_model() { return const_cast<Kz3DModel*>(model()); }

 private:
  std::vector<Kz3DMesh> meshes_;
  std::deque<Kz3DGroup> groups_;
  Kz3DModel model_;
  // Enough zeroed vertices of the largest layout for any tag below 64.
  std::vector<uint8_t> vertices_ = std::vector<uint8_t>(64 * 40);
  uint16_t indices_[3] = {0, 1, 2};
};

}  // namespace kwal::testing
