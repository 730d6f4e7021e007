#pragma once
// What the three cloth solvers share: the per-vertex state (rest place on
// the bone, anchor, current and previous place, velocity, normal), the
// weighted polygons, the model copies they write their vertices into, and
// the common steps (anchoring, blending toward the anchor, the Verlet
// velocity, the snap of a runaway vertex, normals, the mesh write).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/objects/cloth.h"
#include "engine/math_types.h"
#include "render3d/model_records.h"
#include "world/cloth/cloth_polygons.h"
#include "world/cloth/cloth_shapes.h"

namespace kwal {

// Gravity per frame, along -y.
inline constexpr float kClothGravity = 98.0665f / 60.0f / 60.0f;

class ClothSheet : public ICloth {
 public:
  ClothSheet(const ClothShape& shape, float damping);
  ~ClothSheet() override;
  ClothSheet(const ClothSheet&) = delete;
  ClothSheet& operator=(const ClothSheet&) = delete;

  void Reset(const Matrix4& bone) override;
  void Draw() override;

  // Takes `copies` private copies of the model (released by the cloth),
  // checks that every mesh the cloth writes matches its map (vertex size,
  // count and rest positions) and keeps what the solver reads of it. False
  // with a diagnostic when a copy cannot be made or does not match.
  bool BindModel(std::int32_t kind, std::int32_t model, int copies, std::uint32_t vertex_size);

  std::size_t vertex_count() const { return rest.size(); }
  const Vec4& position(std::size_t i) const { return current[i]; }
  const Vec4& vertex_normal(std::size_t i) const { return normal[i]; }
  const Vec4& vertex_velocity(std::size_t i) const { return velocity[i]; }
  const Vec4& vertex_anchor(std::size_t i) const { return anchor[i]; }
  std::size_t polygon_count() const { return polygons.size(); }
  // The model copy drawn this frame.
  Kz3DModel* drawn_copy() const { return copies[written]; }

 protected:
  bool Pinned(std::size_t i) const { return shape.stiffness_index[i] == 0; }
  float Stiffness(std::size_t i) const;
  void AnchorTo(std::size_t i, const Matrix4& bone);
  // current := anchor (1 - w) + current w.
  void BlendToAnchor(std::size_t i);
  // velocity := (current - previous) damping + gravity.
  void VerletVelocity(std::size_t i);
  // The runaway vertex one unit from its anchor against its motion; the
  // solvers differ in which of the two is assigned first.
  void SnapVelocityFirst(std::size_t i);
  void SnapPlaceFirst(std::size_t i);
  void RelaxPolygons();
  // The mean of the touching polygons' normals; a vertex no polygon touches
  // keeps the normal it had.
  void UpdateVertexNormal(std::size_t i);
  // Swaps the two copies (the one written is the one drawn).
  void SwapCopies() { written = copies[1] != nullptr ? 1 - written : 0; }
  // Positions and normals through `map` into mesh `mesh` of the written
  // copy; `v_base` (when given) gets `v_offset` added as each vertex's v.
  void WriteMesh(int mesh, const std::vector<std::int32_t>& map, const std::vector<float>* v_base = nullptr,
                 float v_offset = 0.0f);

  const ClothShape& shape;
  float damping;
  std::vector<Vec4> rest;
  std::vector<Vec4> anchor;
  std::vector<Vec4> current;
  std::vector<Vec4> previous;
  std::vector<Vec4> velocity;
  std::vector<Vec4> normal;
  std::vector<std::unique_ptr<IClothPolygon>> polygons;
  // Where each vertex's run of the adjacency list starts.
  std::vector<std::size_t> adjacency_start;
  std::array<Kz3DModel*, 2> copies{};
  int written = 0;
  // The v texture coordinate of each mesh-0 vertex as loaded.
  std::vector<float> loaded_v;
};

}  // namespace kwal
