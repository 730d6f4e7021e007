/*
 * Builds a cloth's vertices and polygons from its shape tables, ties them to private copies of a
 * model and supplies the steps from which the solvers put a frame together. `BindModel` comes
 * first, then `Reset` sets the sheet on its bone and runs the solver once. A solver's `Simulate`
 * moves `current`, which the polygons point into, derives `velocity` from the distance to
 * `previous`, and ends with `WriteMesh` into the copy at `written`. `Draw` shows that same copy,
 * so both do nothing while no copy is bound.
 */
#include "world/cloth/cloth_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/models/model_banks.h"
#include "app/models/model_duplicates.h"
#include "engine/frame_pacer.h"
#include "engine/vector_math.h"
#include "platform/log.h"
#include "render3d/draw_list_model.h"
#include "render3d/mesh_iterators.h"
#include "render3d/model_lifetime.h"
#include "render3d/render_core_transforms.h"
#include "render3d/vertex_layouts.h"

namespace kwal {
namespace {

// Per axis and strict: a loaded x of 1.0005 matches a rest x of 1, while 1.002 does not.
constexpr float kRestTolerance = 1e-3f;

Vec4 Normalised(const Vec4& v) {
  Vec4 out;
  Vec4Normalize(&out, v);
  return out;
}

// b - a, in the usual order.
Vec4 Minus(const Vec4& b, const Vec4& a) { return {b.x - a.x, b.y - a.y, b.z - a.z, b.w - a.w}; }

// The layout of the group a cloth writes, when it holds floats where the
// cloth writes them.
const VertexLayout* WritableLayout(const Kz3DModel& model, int mesh, std::uint32_t vertex_size) {
  if (mesh >= model.mesh_count || model.meshes[mesh].group_count < 1) return nullptr;
  const VertexLayout* layout = GroupVertexLayout(model.meshes[mesh].groups[0]);
  if (layout == nullptr || layout->size != vertex_size || layout->normal < 0 || layout->packed_normal) return nullptr;
  return layout;
}

}  // namespace

ClothSheet::ClothSheet(const ClothShape& shape_tables, float damping_factor)
    : shape(shape_tables), damping(damping_factor) {
  const std::size_t count = shape.rest.size();
  rest = shape.rest;
  anchor = rest;
  current = rest;
  previous = rest;
  velocity.assign(count, Vec4{0, 0, 0, 0});
  normal.assign(count, Vec4{0, 0, 0, 0});
  polygons.reserve(128);
  std::size_t at = 0;
  // Any other kind takes no indices and adds no polygon, so the adjacency list's numbers count
  // built polygons, not rows of `polygon_kinds`.
  for (const std::int32_t kind : shape.polygon_kinds) {
    if (kind == kClothPolygonTriangle) {
      std::array<Vec4*, 3> corners{};
      std::array<float, 3> weights{};
      for (std::size_t k = 0; k < 3; ++k) {
        const auto v = static_cast<std::size_t>(shape.polygon_indices[at++]);
        // The corner is a pointer into `current`, so that vector must keep its size and storage
        // for as long as the polygons live.
        corners[k] = &current[v];
        weights[k] = Stiffness(v);
      }
      polygons.push_back(std::make_unique<CCTriangleWithWeight>(corners, weights));
    } else if (kind == kClothPolygonQuadrangle) {
      std::array<Vec4*, 4> corners{};
      std::array<float, 4> weights{};
      for (std::size_t k = 0; k < 4; ++k) {
        const auto v = static_cast<std::size_t>(shape.polygon_indices[at++]);
        corners[k] = &current[v];
        weights[k] = Stiffness(v);
      }
      polygons.push_back(std::make_unique<CCQuadrangleWithWeight>(corners, weights));
    }
  }
  std::size_t start = 0;
  // Running sums: counts of 2, 0 and 3 give starts of 0, 2 and 2, and a negative count takes no
  // room.
  for (const std::int32_t touching : shape.adjacency_counts) {
    adjacency_start.push_back(start);
    start += static_cast<std::size_t>(std::max(0, touching));
  }
  for (std::size_t i = 0; i < count; ++i) UpdateVertexNormal(i);
}

ClothSheet::~ClothSheet() {
  for (Kz3DModel* copy : copies) Kz3DModelRelease(copy);
}

bool ClothSheet::BindModel(std::int32_t kind, std::int32_t model, int copy_count, std::uint32_t vertex_size) {
  // As a drawn model does, the cloth waits for its model's bank.
  LoadModelBankAndWait(model);
  for (int c = 0; c < copy_count; ++c) {
    // Stored as they are made, so that the destructor releases the first copy even when the second
    // fails.
    copies[static_cast<std::size_t>(c)] = GetDupliModel(model);
    if (copies[static_cast<std::size_t>(c)] == nullptr) {
      platform::LogError("KZ_ERROR: cloth kind %d: model %d is not loaded", kind, model);
      return false;
    }
  }
  Kz3DModel* first = copies[0];
  Kz3DModelRefreshBuffers(first);
  bool matches = true;
  for (int mesh = 0; mesh < 2 && matches; ++mesh) {
    const std::vector<std::int32_t>& map = shape.mesh_maps[static_cast<std::size_t>(mesh)];
    if (map.empty()) continue;
    const VertexLayout* layout = WritableLayout(*first, mesh, vertex_size);
    matches = layout != nullptr && first->meshes[mesh].groups[0].vertex_count == static_cast<std::int32_t>(map.size());
    for (std::size_t j = 0; matches && j < map.size(); ++j) {
      const std::uint8_t* vertex = Kz3DMeshGetVertex(first, mesh, 0, static_cast<std::int32_t>(j));
      const auto v = static_cast<std::size_t>(map[j]);
      if (vertex == nullptr || v >= rest.size()) {
        matches = false;
        break;
      }
      float position[3];
      std::memcpy(position, vertex, sizeof(position));
      matches = std::fabs(position[0] - rest[v].x) < kRestTolerance &&
                std::fabs(position[1] - rest[v].y) < kRestTolerance &&
                std::fabs(position[2] - rest[v].z) < kRestTolerance;
      if (mesh == 0 && layout->uv >= 0) {
        float loaded = 0.0f;
        // The v follows the u, four bytes on. A layout without a texture place leaves `loaded_v`
        // empty, and `WriteMesh` then skips the scroll.
        std::memcpy(&loaded, vertex + layout->uv + 4, sizeof(float));
        loaded_v.push_back(loaded);
      }
    }
  }
  Kz3DModelCommitBuffers(first);
  if (!matches) {
    platform::LogError("KZ_ERROR: cloth kind %d: model %d does not match the cloth's shape tables", kind, model);
    return false;
  }
  return true;
}

float ClothSheet::Stiffness(std::size_t i) const {
  const auto index = static_cast<std::size_t>(shape.stiffness_index[i]);
  // An index beyond the table, or a negative one made huge by the cast, gives 0, which
  // `BlendToAnchor` treats as held to the anchor.
  return index < shape.stiffness.size() ? shape.stiffness[index] : 0.0f;
}

void ClothSheet::Reset(const Matrix4& bone) {
  for (std::size_t i = 0; i < rest.size(); ++i) {
    Vec4Transform(&current[i], bone, rest[i]);
    previous[i] = current[i];
    velocity[i] = {0, 0, 0, 0};
  }
  Simulate(bone);
}

void ClothSheet::Draw() {
  Kz3DModel* copy = copies[written];
  if (copy == nullptr || !IsDrawFrame()) return;
  // The vertices already carry the bone's transform, so a world matrix other than identity would
  // move them twice.
  KzSetWorldMatrix(kIdentityMatrix);
  KzDrawObject(copy);
}

void ClothSheet::AnchorTo(std::size_t i, const Matrix4& bone) { Vec4Transform(&anchor[i], bone, rest[i]); }

void ClothSheet::BlendToAnchor(std::size_t i) {
  // At w = 0.75 an anchor x of 0 and a current x of 4 give 3; at w = 0 the vertex lands on its
  // anchor.
  const float w = Stiffness(i);
  const Vec4& a = anchor[i];
  Vec4& c = current[i];
  c = {a.x * (1.0f - w) + c.x * w, a.y * (1.0f - w) + c.y * w, a.z * (1.0f - w) + c.z * w,
       a.w * (1.0f - w) + c.w * w};
}

void ClothSheet::VerletVelocity(std::size_t i) {
  const Vec4 moved = Minus(current[i], previous[i]);
  // Damping scales the motion alone, while gravity is taken off whole: a vertex that did not move
  // gets a y velocity of about -0.027.
  velocity[i] = {moved.x * damping, moved.y * damping - kClothGravity, moved.z * damping, moved.w * damping};
}

void ClothSheet::SnapVelocityFirst(std::size_t i) {
  // `towards` is taken from the runaway place, before that is replaced. Two unit vectors times 0.2
  // leave a speed from 0, when they oppose, to 0.4, when they agree.
  const Vec4 towards = Normalised(Minus(anchor[i], current[i]));
  const Vec4 along = Normalised(velocity[i]);
  velocity[i] = {(along.x + towards.x) * 0.2f, (along.y + towards.y) * 0.2f, (along.z + towards.z) * 0.2f,
                 (along.w + towards.w) * 0.2f};
  const Vec4 unit = Normalised(velocity[i]);
  current[i] = Minus(anchor[i], unit);
}

void ClothSheet::SnapPlaceFirst(std::size_t i) {
  const Vec4 along = Normalised(velocity[i]);
  // The place is replaced first, so `towards` then points from the new place back to the anchor,
  // the same way as `along`; for a moving vertex the new speed is about 0.4.
  current[i] = Minus(anchor[i], along);
  const Vec4 towards = Normalised(Minus(anchor[i], current[i]));
  velocity[i] = {(along.x + towards.x) * 0.2f, (along.y + towards.y) * 0.2f, (along.z + towards.z) * 0.2f,
                 (along.w + towards.w) * 0.2f};
}

void ClothSheet::RelaxPolygons() {
  for (const auto& polygon : polygons) polygon->Relax();
}

void ClothSheet::UpdateVertexNormal(std::size_t i) {
  const std::int32_t count = shape.adjacency_counts[i];
  if (count <= 0) return;
  const std::size_t first = adjacency_start[i];
  Vec4 sum{0, 0, 0, 0};
  for (std::int32_t k = 0; k < count; ++k) {
    const auto polygon = static_cast<std::size_t>(shape.adjacency[first + static_cast<std::size_t>(k)]);
    if (polygon < polygons.size()) Vec4AddAssign(&sum, polygons[polygon]->GetNormal());
  }
  const auto n = static_cast<float>(count);
  // A plain mean, not made unit length again: two normals along x and y give (0.5, 0.5, 0), about
  // 0.71 long.
  normal[i] = {sum.x / n, sum.y / n, sum.z / n, sum.w / n};
}

void ClothSheet::WriteMesh(int mesh, const std::vector<std::int32_t>& map, const std::vector<float>* v_base,
                           float v_offset) {
  Kz3DModel* copy = copies[written];
  if (copy == nullptr) return;
  Kz3DModelRefreshBuffers(copy);
  const VertexLayout* layout = GroupVertexLayout(copy->meshes[mesh].groups[0]);
  for (std::size_t j = 0; j < map.size(); ++j) {
    std::uint8_t* vertex = Kz3DMeshGetVertex(copy, mesh, 0, static_cast<std::int32_t>(j));
    if (vertex == nullptr || layout == nullptr) break;
    const auto v = static_cast<std::size_t>(map[j]);
    const float position[3] = {current[v].x, current[v].y, current[v].z};
    const float facing[3] = {normal[v].x, normal[v].y, normal[v].z};
    std::memcpy(vertex, position, sizeof(position));
    std::memcpy(vertex + layout->normal, facing, sizeof(facing));
    if (v_base != nullptr && j < v_base->size()) {
      // Added to the v as loaded, not to the last one written, so offsets do not pile up over the
      // frames: 0.25 loaded and 0.5 offset give 0.75.
      const float scrolled = (*v_base)[j] + v_offset;
      std::memcpy(vertex + layout->uv + 4, &scrolled, sizeof(float));
    }
  }
  Kz3DModelCommitBuffers(copy);
}

}  // namespace kwal
