#include "world/cloth/cloth_shapes.h"

#include <algorithm>
#include <cstddef>

namespace kwal {
namespace {

// A rectangular sheet of cloth vertices, row after row from its pinned top
// row down; each step is in the bone's space.
struct ClothPanel {
  int columns;
  int rows;
  Vec3 top_left;
  Vec3 across;  // from one column to the next
  Vec3 down;    // from one row to the next
};

struct ClothLayout {
  ClothKind kind;
  std::vector<ClothPanel> panels;
  // How many of the panels' quadrangles (the first ones) are two triangles:
  // the polygon counts of the models.
  int split_quadrangles;
  std::vector<float> stiffness;
  // Mesh vertices beyond the panels' own, per mesh: seam copies of the
  // first vertices of the mesh.
  std::array<int, 2> seam_vertices;
};

const std::vector<float> kLooseStrip = {0.0f, 0.25f, 0.95f, 0.98f, 1.0f};
const std::vector<float> kCape = {0.0f, 0.7f, 0.8f, 0.94f, 0.98f};
const std::vector<float> kLongCape = {0.0f, 0.84f, 0.88f, 0.92f, 0.94f, 0.97f, 0.99f};
const std::vector<float> kScarf = {0.0f, 0.7f, 0.8f};
const std::vector<float> kHair = {0.0f, 0.6f, 0.7f};

constexpr ClothPanel kArmStrip = {5, 10, {-0.6f, 0.0f, 0.7f}, {0.3f, 0.0f, 0.0f}, {0.0f, -0.5f, 0.0f}};
constexpr ClothPanel kHeadRag = {3, 6, {-0.5f, 0.5f, 1.3f}, {0.5f, 0.0f, 0.0f}, {0.0f, -0.4f, 0.0f}};
constexpr ClothPanel kForearmRag = {4, 6, {-0.6f, 0.0f, 0.6f}, {0.4f, 0.0f, 0.0f}, {0.0f, -0.5f, 0.0f}};
// The capes hang from the shoulders behind the back, clear of the body's
// colliders; the head is the bone.
constexpr ClothPanel kCapeBack = {8, 10, {-2.1f, -1.0f, -1.5f}, {0.6f, 0.0f, 0.0f}, {0.0f, -0.72f, 0.0f}};
constexpr ClothPanel kLongCapeBack = {9, 8, {-2.2f, -1.0f, -1.5f}, {0.55f, 0.0f, 0.0f}, {0.0f, -0.9f, 0.0f}};
constexpr ClothPanel kLongCapeTail = {2, 7, {-0.3f, -1.0f, -1.8f}, {0.6f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
constexpr ClothPanel kScarfFront = {7, 7, {-0.9f, -0.6f, 1.4f}, {0.3f, 0.0f, 0.0f}, {0.0f, -0.45f, 0.0f}};
constexpr ClothPanel kScarfBack = {6, 9, {-0.75f, -0.6f, -1.8f}, {0.3f, 0.0f, 0.0f}, {0.0f, -0.45f, 0.0f}};
constexpr ClothPanel kHairBack = {9, 7, {-1.2f, 1.8f, -1.35f}, {0.3f, 0.0f, 0.0f}, {0.0f, -0.4f, 0.0f}};
constexpr ClothPanel kHairRibbon = {4, 8, {-0.3f, 2.0f, -1.6f}, {0.2f, 0.0f, 0.0f}, {0.0f, -0.35f, 0.0f}};

std::vector<ClothLayout> Layouts() {
  using enum ClothSolver;
  const ClothLayout strip{{kVertexColour, 0, 0.92f}, {kArmStrip}, 8, kLooseStrip, {0, 0}};
  const ClothLayout rag{{kVertexColour, 0, 0.88f}, {kHeadRag}, 10, kLooseStrip, {0, 0}};
  const ClothLayout forearm{{kVertexColour, 0, 0.88f}, {kForearmRag}, 0, kLooseStrip, {0, 0}};
  std::vector<ClothLayout> layouts;
  const std::int32_t models[10] = {3588, 3590, 3586, 3587, 3589, 3703, 3705, 3701, 3702, 3704};
  const ClothLayout* pieces[10] = {&strip, &strip, &rag, &forearm, &forearm,
                                   &strip, &strip, &rag, &forearm, &forearm};
  for (int kind = 0; kind < 10; ++kind) {
    layouts.push_back(*pieces[kind]);
    layouts.back().kind.model = models[kind];
  }
  layouts.push_back({{kCollision, 4872, 0.82f}, {kCapeBack}, 28, kCape, {17, 0}});
  layouts.push_back({{kCollision, 4873, 0.82f}, {kLongCapeBack, kLongCapeTail}, 37, kLongCape, {25, 0}});
  layouts.push_back({{kTwoMeshes, 4874, 0.68f}, {kScarfFront, kScarfBack}, 24, kScarf, {11, 7}});
  layouts.push_back({{kTwoMeshes, 4875, 0.68f}, {kHairBack, kHairRibbon}, 23, kHair, {3, 10}});
  return layouts;
}

// Row 0 is pinned; the rows below take the stiffness entries in turn, the
// lowest row the last (the loosest).
std::int32_t RowStiffness(int row, int rows, std::size_t entries) {
  if (row == 0) return 0;
  const int loose = static_cast<int>(entries) - 1;
  if (rows <= 1 || loose <= 0) return 0;
  return 1 + std::min(loose - 1, (row - 1) * loose / std::max(1, rows - 1));
}

void AddPolygon(ClothShape& shape, std::initializer_list<std::int32_t> vertices) {
  shape.polygon_kinds.push_back(static_cast<std::int32_t>(vertices.size()));
  shape.polygon_indices.insert(shape.polygon_indices.end(), vertices.begin(), vertices.end());
}

ClothShape BuildShape(const ClothLayout& layout) {
  ClothShape shape;
  shape.stiffness = layout.stiffness;
  int splits_left = layout.split_quadrangles;
  std::array<std::vector<std::int32_t>, 2> panel_vertices;
  for (std::size_t p = 0; p < layout.panels.size(); ++p) {
    const ClothPanel& panel = layout.panels[p];
    const auto first = static_cast<std::int32_t>(shape.rest.size());
    for (int row = 0; row < panel.rows; ++row) {
      for (int column = 0; column < panel.columns; ++column) {
        const auto c = static_cast<float>(column);
        const auto r = static_cast<float>(row);
        shape.rest.push_back({panel.top_left.x + panel.across.x * c + panel.down.x * r,
                              panel.top_left.y + panel.across.y * c + panel.down.y * r,
                              panel.top_left.z + panel.across.z * c + panel.down.z * r, 1.0f});
        shape.stiffness_index.push_back(RowStiffness(row, panel.rows, shape.stiffness.size()));
        shape.texture_uv.push_back({c / static_cast<float>(std::max(1, panel.columns - 1)),
                                    r / static_cast<float>(std::max(1, panel.rows - 1))});
      }
    }
    // Two-mesh kinds show one panel in each mesh; the others all in one.
    const std::size_t mesh = layout.kind.solver == ClothSolver::kTwoMeshes ? std::min<std::size_t>(p, 1) : 0;
    for (int v = 0; v < panel.columns * panel.rows; ++v) panel_vertices[mesh].push_back(first + v);
    for (int row = 0; row + 1 < panel.rows; ++row) {
      for (int column = 0; column + 1 < panel.columns; ++column) {
        // Down the left edge first, so that every polygon faces the same way.
        const std::int32_t p0 = first + row * panel.columns + column;
        const std::int32_t p1 = p0 + panel.columns;
        const std::int32_t p2 = p1 + 1;
        const std::int32_t p3 = p0 + 1;
        if (splits_left > 0) {
          --splits_left;
          AddPolygon(shape, {p0, p1, p2});
          AddPolygon(shape, {p0, p2, p3});
        } else {
          AddPolygon(shape, {p0, p1, p2, p3});
        }
      }
    }
  }
  for (std::size_t mesh = 0; mesh < 2; ++mesh) {
    const std::vector<std::int32_t>& own = panel_vertices[mesh];
    if (own.empty()) continue;
    shape.mesh_maps[mesh] = own;
    for (int seam = 0; seam < layout.seam_vertices[mesh]; ++seam)
      shape.mesh_maps[mesh].push_back(own[static_cast<std::size_t>(seam) % own.size()]);
  }
  // Which polygons touch each vertex.
  std::vector<std::vector<std::int32_t>> touching(shape.rest.size());
  std::size_t at = 0;
  for (std::size_t polygon = 0; polygon < shape.polygon_kinds.size(); ++polygon) {
    const std::int32_t count = shape.polygon_kinds[polygon];
    for (std::int32_t k = 0; k < count; ++k)
      touching[static_cast<std::size_t>(shape.polygon_indices[at + static_cast<std::size_t>(k)])].push_back(
          static_cast<std::int32_t>(polygon));
    at += static_cast<std::size_t>(count);
  }
  for (const std::vector<std::int32_t>& list : touching) {
    shape.adjacency_counts.push_back(static_cast<std::int32_t>(list.size()));
    shape.adjacency.insert(shape.adjacency.end(), list.begin(), list.end());
  }
  return shape;
}

struct ClothTables {
  std::vector<ClothKind> kinds;
  std::vector<ClothShape> shapes;
};

const ClothTables& Tables() {
  static const ClothTables tables = [] {
    ClothTables built;
    for (const ClothLayout& layout : Layouts()) {
      built.kinds.push_back(layout.kind);
      built.shapes.push_back(BuildShape(layout));
    }
    return built;
  }();
  return tables;
}

bool IsKind(std::int32_t kind) { return kind >= 0 && kind < kClothKindCount; }

}  // namespace

const ClothKind* GetClothKind(std::int32_t kind) {
  return IsKind(kind) ? &Tables().kinds[static_cast<std::size_t>(kind)] : nullptr;
}

const ClothShape* GetClothShape(std::int32_t kind) {
  return IsKind(kind) ? &Tables().shapes[static_cast<std::size_t>(kind)] : nullptr;
}

int ClothMeshCount(const ClothKind& kind) { return kind.solver == ClothSolver::kTwoMeshes ? 2 : 1; }

const ClothColliderTable& GetClothColliderTable() {
  // A plate over the upper back (four columns of three rows, bowed out in
  // the middle, facing away from the body) and a slope over each shoulder
  // blade, in the head's space; three spare vertices stay unused.
  static const ClothColliderTable table = [] {
    ClothColliderTable t{};
    const float xs[4] = {-2.0f, -0.7f, 0.7f, 2.0f};
    const float zs[4] = {-1.15f, -1.3f, -1.3f, -1.15f};
    const float ys[3] = {-0.8f, -4.0f, -7.5f};
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 4; ++column)
        t.rest[static_cast<std::size_t>(row * 4 + column)] = {xs[column], ys[row], zs[column], 1.0f};
    }
    t.rest[12] = {-2.0f, -0.8f, -1.15f, 1.0f};
    t.rest[13] = {-2.4f, -2.5f, -1.0f, 1.0f};
    t.rest[14] = {-2.0f, -4.0f, -1.15f, 1.0f};
    t.rest[15] = {2.0f, -0.8f, -1.15f, 1.0f};
    t.rest[16] = {2.0f, -4.0f, -1.15f, 1.0f};
    t.rest[17] = {2.4f, -2.5f, -1.0f, 1.0f};
    for (std::size_t spare = 18; spare < kClothColliderVertexCount; ++spare) t.rest[spare] = {0, 0, 0, 1.0f};
    // Each quadrangle runs down, across and up, so that its normal points
    // away from the body (-z).
    const std::uint8_t list[kClothColliderListLength] = {
        4, 0, 4, 5, 1,    4, 1, 5, 6, 2,    4, 2, 6, 7, 3,     //
        4, 4, 8, 9, 5,    4, 5, 9, 10, 6,   4, 6, 10, 11, 7,   //
        3, 12, 13, 14,    3, 15, 16, 17};
    std::copy(std::begin(list), std::end(list), t.polygons.begin());
    return t;
  }();
  return table;
}

std::vector<std::uint16_t> ClothMeshTriangles(const ClothShape& shape, int mesh) {
  std::vector<std::uint16_t> indices;
  if (mesh < 0 || mesh > 1) return indices;
  const std::vector<std::int32_t>& map = shape.mesh_maps[static_cast<std::size_t>(mesh)];
  std::vector<std::int32_t> shown(shape.rest.size(), -1);
  for (std::size_t j = map.size(); j-- > 0;) shown[static_cast<std::size_t>(map[j])] = static_cast<std::int32_t>(j);
  std::size_t at = 0;
  for (const std::int32_t kind : shape.polygon_kinds) {
    if (kind != kClothPolygonTriangle && kind != kClothPolygonQuadrangle) continue;
    std::array<std::int32_t, 4> corner{};
    bool inside = true;
    for (std::int32_t k = 0; k < kind; ++k) {
      corner[static_cast<std::size_t>(k)] = shown[static_cast<std::size_t>(shape.polygon_indices[at++])];
      inside = inside && corner[static_cast<std::size_t>(k)] >= 0;
    }
    if (!inside) continue;
    const auto add = [&](std::size_t a, std::size_t b, std::size_t c) {
      for (std::size_t k : {a, b, c}) indices.push_back(static_cast<std::uint16_t>(corner[k]));
    };
    add(0, 1, 2);
    if (kind == kClothPolygonQuadrangle) add(0, 2, 3);
  }
  return indices;
}

}  // namespace kwal
