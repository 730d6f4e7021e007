/*
 * Collects lit pieces of geometry and packs them into models. The shape methods come down to
 * AddQuadCells, Corners or Blob, which light each vertex through Light, project its texture
 * coordinates and append one Piece to pieces_. Light is worked out while a piece is added, from
 * the lighting given to the constructor. Models then walks the pieces in order, merging those that
 * share a texture into one mesh until the model's budget is used up.
 */
#include "area_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "app/models/model_groups.h"

namespace kwal::datagen {
namespace {

// What a model image costs per vertex (code 2: position, two colours, uv),
// per index and per mesh, kept well inside a 16 KB bank slot.
constexpr size_t kVertexBytes = 28;
constexpr size_t kIndexBytes = 2;
constexpr size_t kMeshBytes = 400;
// Compared with the estimated cost before a piece is added. With one texture, 101 one-cell quads
// of 124 bytes and the mesh's 400 make 12,924; the next quad starts a new model.
constexpr size_t kModelBudget = 13000;

Vec3 Add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Scaled(const Vec3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 Unit(const Vec3& v) {
  const float length = Length(v);
  // A zero vector, such as the normal of a quad without area, becomes straight up rather than a
  // division by zero.
  return length > 0 ? Scaled(v, 1.0f / length) : Vec3{0, 1, 0};
}

// The light of several lamps can add up to more than 1; it then saturates at 255 instead of
// spilling into the next colour's bits.
uint32_t Channel(float value) { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

// Texture coordinates projected on the plane the face lies most in.
void PlanarUv(VertexFields* vertex, const Vec3& normal, float repeat) {
  // World positions are used, not positions within the face, so the texture runs on without a
  // break between neighbouring pieces on the same plane. `repeat` must not be zero. On walls v is
  // negated, so it falls as the height rises.
  const Vec3& p = vertex->position;
  const float ax = std::fabs(normal.x);
  const float ay = std::fabs(normal.y);
  const float az = std::fabs(normal.z);
  if (ay >= ax && ay >= az) {
    vertex->u = p.x / repeat;
    vertex->v = p.z / repeat;
  } else if (ax >= az) {
    vertex->u = p.z / repeat;
    vertex->v = -p.y / repeat;
  } else {
    vertex->u = p.x / repeat;
    vertex->v = -p.y / repeat;
  }
}

int Cells(float length, float cell) {
  if (cell <= 0) return 1;
  // Rounds up so that no cell is longer than asked, until the limit: 100 units at a cell of 40
  // give 3 cells. At most 64 cells a side means 65 * 65 = 4,225 vertices, which 16-bit indices can
  // reach.
  return std::clamp(static_cast<int>(std::ceil(length / cell)), 1, 64);
}

}  // namespace

AreaKit::AreaKit(std::string name, std::int32_t bank, std::vector<AreaPicture> pictures, AreaLighting lighting)
    : name_(std::move(name)), bank_(bank), pictures_(std::move(pictures)), lighting_(std::move(lighting)) {}

// Returns the tint multiplied by the sum of sky, sun and lamp light, as opaque ARGB. `normal` must
// be a unit vector, since the dot products are used as cosines.
std::uint32_t AreaKit::Light(const AreaSurface& surface, const Vec3& at, const Vec3& normal) const {
  const float tint[3] = {static_cast<float>((surface.tint >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((surface.tint >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(surface.tint & 0xFF) / 255.0f};
  if (surface.glowing) return 0xFF000000u | Channel(tint[0]) << 16 | Channel(tint[1]) << 8 | Channel(tint[2]);
  const float facing = std::max(0.0f, Dot(normal, lighting_.towards_sun));
  // Faces turned to the sky take more of its light than those turned down.
  const float open = 0.55f + 0.45f * normal.y;
  // `open` is 1.0 for a face turned straight up, 0.55 for a wall and 0.10 for one turned straight
  // down.
  float light[3] = {lighting_.sky_red * open + lighting_.sun_red * facing,
                    lighting_.sky_green * open + lighting_.sun_green * facing,
                    lighting_.sky_blue * open + lighting_.sun_blue * facing};
  for (const AreaLamp& lamp : lighting_.lamps) {
    const Vec3 to_lamp = Add(lamp.at, Scaled(at, -1.0f));
    const float distance = Length(to_lamp);
    // This also skips a lamp with a reach of 0 before the division by it.
    if (distance >= lamp.reach) continue;
    const float fade = 1.0f - distance / lamp.reach;
    // A vertex right at the lamp has no direction to it and counts as fully turned towards it.
    const float turned = distance > 0 ? std::max(0.0f, Dot(normal, Scaled(to_lamp, 1.0f / distance))) : 1.0f;
    // The fade is squared, and a face turned away still gets 30 %. At half the reach that is 0.25
    // of the lamp's light when facing it and 0.075 when turned away.
    const float amount = fade * fade * (0.3f + 0.7f * turned);
    light[0] += lamp.red * amount;
    light[1] += lamp.green * amount;
    light[2] += lamp.blue * amount;
  }
  return 0xFF000000u | Channel(tint[0] * light[0]) << 16 | Channel(tint[1] * light[1]) << 8 |
         Channel(tint[2] * light[2]);
}

// Adds a grid of (cells_a + 1) * (cells_b + 1) vertices that neighbouring cells share. The piece
// is visible from both sides but lit for one, the side a x b points to, so swapping a and b
// changes its light.
void AreaKit::AddQuadCells(const AreaSurface& surface, const Vec3& corner, const Vec3& a, const Vec3& b,
                           int cells_a, int cells_b) {
  Piece piece{surface.texture, {}};
  piece.group.flags = 2;  // a list, drawn from both sides
  piece.group.vertex_code = 2;
  const Vec3 normal = Unit(Cross(a, b));
  for (int j = 0; j <= cells_b; ++j) {
    for (int i = 0; i <= cells_a; ++i) {
      VertexFields vertex;
      vertex.position = Add(corner, Add(Scaled(a, static_cast<float>(i) / static_cast<float>(cells_a)),
                                        Scaled(b, static_cast<float>(j) / static_cast<float>(cells_b))));
      // Light from the side the face is seen from: up-facing floors and
      // the room side of walls are what the places show.
      vertex.diffuse = Light(surface, vertex.position, normal);
      vertex.specular = 0xFF000000;
      PlanarUv(&vertex, normal, surface.repeat);
      piece.group.vertices.push_back(vertex);
    }
  }
  const int row = cells_a + 1;
  for (int j = 0; j < cells_b; ++j) {
    for (int i = 0; i < cells_a; ++i) {
      // Vertices lie row after row along a. With 2 by 1 cells a row has 3, so the first cell is 0,
      // 1, 4, 3 and its triangles are 0 1 4 and 0 4 3.
      const auto c = static_cast<uint16_t>(j * row + i);
      const uint16_t quad[4] = {c, static_cast<uint16_t>(c + 1), static_cast<uint16_t>(c + 1 + row),
                                static_cast<uint16_t>(c + row)};
      for (int k : {0, 1, 2, 0, 2, 3}) piece.group.indices.push_back(quad[k]);
    }
  }
  pieces_.push_back(std::move(piece));
}

void AreaKit::Quad(const AreaSurface& surface, const Vec3& corner, const Vec3& a, const Vec3& b, float cell) {
  AddQuadCells(surface, corner, a, b, Cells(Length(a), cell), Cells(Length(b), cell));
}

// The corners may come in either order; they are sorted so that the piece is lit from above in
// each case.
void AreaKit::Floor(const AreaSurface& surface, float x0, float z0, float x1, float z1, float y, float cell) {
  // a x b points up when a runs along +x and b along -z.
  const float low_x = std::min(x0, x1);
  const float high_z = std::max(z0, z1);
  Quad(surface, {low_x, y, high_z}, {std::fabs(x1 - x0), 0, 0}, {0, 0, -std::fabs(z1 - z0)}, cell);
}

// `low` must be below `high` on every axis. The edges of each face are ordered so that a x b
// points out of the box; a negative size would turn the light of some faces inwards.
void AreaKit::Box(const AreaSurface& surface, const Vec3& low, const Vec3& high, float cell, bool bottom) {
  const float w = high.x - low.x;
  const float h = high.y - low.y;
  const float d = high.z - low.z;
  Floor(surface, low.x, low.z, high.x, high.z, high.y, cell);                      // top
  Quad(surface, {low.x, low.y, high.z}, {w, 0, 0}, {0, h, 0}, cell);                // front (+z)
  Quad(surface, {high.x, low.y, low.z}, {-w, 0, 0}, {0, h, 0}, cell);               // back (-z)
  Quad(surface, {high.x, low.y, high.z}, {0, 0, -d}, {0, h, 0}, cell);              // right (+x)
  Quad(surface, {low.x, low.y, low.z}, {0, 0, d}, {0, h, 0}, cell);                 // left (-x)
  // Without this the box is open from below.
  if (bottom) Quad(surface, {low.x, low.y, low.z}, {w, 0, 0}, {0, 0, d}, cell);
}

void AreaKit::Blob(const AreaSurface& surface, const Vec3& centre, const Vec3& half) {
  Piece piece{surface.texture, {}};
  piece.group.flags = 2;
  piece.group.vertex_code = 2;
  const Vec3 tips[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  // Eight faces, each with vertices of its own so that it is lit flat.
  for (int sx : {0, 1}) {
    for (int sy : {2, 3}) {
      for (int sz : {4, 5}) {
        // The normal is that of the unstretched octahedron, so the light's direction on a face
        // doesn't depend on `half`; only the positions are stretched.
        const Vec3 normal = Unit(Add(Add(tips[sx], tips[sy]), tips[sz]));
        for (int tip : {sx, sy, sz}) {
          VertexFields vertex;
          vertex.position = {centre.x + tips[tip].x * half.x, centre.y + tips[tip].y * half.y,
                             centre.z + tips[tip].z * half.z};
          vertex.diffuse = Light(surface, vertex.position, normal);
          vertex.specular = 0xFF000000;
          PlanarUv(&vertex, normal, surface.repeat);
          // Taken before the push, so it is the index of the vertex about to be added; none is
          // shared, which makes 24 for the eight faces.
          piece.group.indices.push_back(static_cast<uint16_t>(piece.group.vertices.size()));
          piece.group.vertices.push_back(vertex);
        }
      }
    }
  }
  pieces_.push_back(std::move(piece));
}

// The ring goes around the vertical axis through the origin. The order of the two edges decides
// the lit side: a flat ring with radius1 above radius0 is lit from above, and a wall with y1 above
// y0 is lit on the side facing the axis. Swap the two edges to turn it round.
void AreaKit::Ring(const AreaSurface& surface, float radius0, float y0, float radius1, float y1, int sides,
                   float repeat_around) {
  constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
  for (int s = 0; s < sides; ++s) {
    const float t0 = kTwoPi * static_cast<float>(s) / static_cast<float>(sides);
    const float t1 = kTwoPi * static_cast<float>(s + 1) / static_cast<float>(sides);
    AreaSurface face = surface;
    // The surface's own repeat is ignored in favour of the argument.
    face.repeat = repeat_around;
    Corners(face, std::array<Vec3, 4>{Vec3{radius0 * std::cos(t0), y0, radius0 * std::sin(t0)},
                                      Vec3{radius0 * std::cos(t1), y0, radius0 * std::sin(t1)},
                                      Vec3{radius1 * std::cos(t1), y1, radius1 * std::sin(t1)},
                                      Vec3{radius1 * std::cos(t0), y1, radius1 * std::sin(t0)}});
  }
}

// The corners must follow the outline, since the triangles are 0 1 2 and 0 2 3.
void AreaKit::Corners(const AreaSurface& surface, const std::array<Vec3, 4>& corners) {
  Piece piece{surface.texture, {}};
  piece.group.flags = 2;
  piece.group.vertex_code = 2;
  // The normal of the larger of the two triangles (one may be a point).
  const Vec3 a = Cross(Add(corners[1], Scaled(corners[0], -1)), Add(corners[3], Scaled(corners[0], -1)));
  const Vec3 b = Cross(Add(corners[3], Scaled(corners[2], -1)), Add(corners[1], Scaled(corners[2], -1)));
  // When Ring is called with radius0 at 0, corners 0 and 1 meet and `a` is zero, so `b` supplies
  // the normal. Both are taken in the same turning direction, so the lit side doesn't depend on
  // which one wins.
  const Vec3 normal = Unit(Length(a) >= Length(b) ? a : b);
  for (const Vec3& corner : corners) {
    VertexFields vertex;
    vertex.position = corner;
    vertex.diffuse = Light(surface, corner, normal);
    vertex.specular = 0xFF000000;
    PlanarUv(&vertex, normal, surface.repeat);
    piece.group.vertices.push_back(vertex);
  }
  for (uint16_t index : {0, 1, 2, 0, 2, 3}) piece.group.indices.push_back(index);
  pieces_.push_back(std::move(piece));
}

// Changes nothing in the kit, so it can be called again after more pieces are added. A kit without
// pieces gives no models.
std::vector<ModelSource> AreaKit::Models() const {
  InitModelGroupTable();
  std::vector<ModelSource> models;
  std::map<int, size_t> mesh_of_texture;
  size_t bytes = 0;
  for (const Piece& piece : pieces_) {
    const size_t cost = piece.group.vertices.size() * kVertexBytes + piece.group.indices.size() * kIndexBytes;
    const bool new_mesh = models.empty() || mesh_of_texture.count(piece.texture) == 0;
    // A piece is never split: one that exceeds the budget alone still gets a model, and the piece
    // after it starts another.
    if (models.empty() || bytes + cost + (new_mesh ? kMeshBytes : 0) > kModelBudget) {
      ModelSource model;
      model.name = name_ + "_" + std::to_string(models.size());
      models.push_back(std::move(model));
      // The map holds mesh positions within the current model, so old entries would point into the
      // wrong one. Clearing it also makes the new model pay for its first mesh below.
      mesh_of_texture.clear();
      bytes = 0;
    }
    ModelSource& model = models.back();
    if (mesh_of_texture.count(piece.texture) == 0) {
      MeshSource mesh;
      mesh.name = model.name + "_" + std::to_string(model.meshes.size());
      mesh.material = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 1, 1}, 0};
      mesh.texture = BankTextureName(bank_, FirstTextureOfGroup(bank_) + piece.texture);
      GroupSource group;
      group.flags = 2;
      group.vertex_code = 2;
      mesh.groups.push_back(std::move(group));
      // The size before the push is the position the new mesh will have.
      mesh_of_texture[piece.texture] = model.meshes.size();
      model.meshes.push_back(std::move(mesh));
      bytes += kMeshBytes;
    }
    GroupSource& group = model.meshes[mesh_of_texture[piece.texture]].groups.front();
    // A piece counts its indices from 0, so they are shifted by the vertices already in the group:
    // index 2 of a piece added after 8 vertices becomes 10.
    const auto base = static_cast<uint16_t>(group.vertices.size());
    group.vertices.insert(group.vertices.end(), piece.group.vertices.begin(), piece.group.vertices.end());
    for (uint16_t index : piece.group.indices) group.indices.push_back(static_cast<uint16_t>(base + index));
    bytes += cost;
  }
  return models;
}

}  // namespace kwal::datagen
