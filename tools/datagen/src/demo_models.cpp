/*
 * Builds model geometry in memory from a few dimensions, as indexed triangles over tiled quads.
 * AddFace does the work, appending vertices and indices to the group it is given: BoxGroup calls
 * it once for each of six normals, FloorModel once for its whole surface. The box and wall models
 * take their shape from BoxGroup, and each model ends up as one mesh holding one group.
 */
#include "demo_models.h"

#include <cmath>


namespace kwal::datagen {

namespace {

Vec3 Add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Scaled(const Vec3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
Vec3 Times(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Quads of `tiles_a` x `tiles_b` over one face: corners centre +- a half_a
// +- b half_b, counter-clockwise seen from `normal` = a x b.
void AddFace(GroupSource* group, const Vec3& centre, const Vec3& normal, const Vec3& a, const Vec3& b,
             float half_a, float half_b, int tiles_a, int tiles_b, float u_repeat, float v_repeat) {
  // Indices count from the start of the group, so a face added later must be offset by the
  // vertices already there. They are 16 bits wide, which limits a group to 65536 vertices and a
  // floor to 255 tiles a side.
  const auto base = static_cast<uint16_t>(group->vertices.size());
  for (int j = 0; j <= tiles_b; ++j) {
    for (int i = 0; i <= tiles_a; ++i) {
      // Both tile counts must be at least 1, as they are divisors here.
      const float fa = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(tiles_a);
      const float fb = -1.0f + 2.0f * static_cast<float>(j) / static_cast<float>(tiles_b);
      VertexFields vertex;
      vertex.position = Add(centre, Add(Scaled(a, fa * half_a), Scaled(b, fb * half_b)));
      vertex.normal = normal;
      vertex.u = (fa + 1.0f) / 2.0f * u_repeat;
      // v runs against b, so v = 0 lies along the upper edge of a box's side faces.
      vertex.v = (1.0f - fb) / 2.0f * v_repeat;
      group->vertices.push_back(vertex);
    }
  }
  const int row = tiles_a + 1;
  for (int j = 0; j < tiles_b; ++j) {
    for (int i = 0; i < tiles_a; ++i) {
      // In a group that was empty, with tiles_a = 2 (row = 3), the quad at j = 1, i = 0 has the
      // corners 3, 4, 7, 6 and gives the triangles 3-4-7 and 3-7-6.
      const auto corner = static_cast<uint16_t>(base + j * row + i);
      const uint16_t quad[4] = {corner, static_cast<uint16_t>(corner + 1),
                                static_cast<uint16_t>(corner + 1 + row), static_cast<uint16_t>(corner + row)};
      for (int k : {0, 1, 2, 0, 2, 3}) group->indices.push_back(quad[k]);
    }
  }
}

MeshSource TexturedMesh(const std::string& name, const std::string& texture) {
  MeshSource mesh;
  mesh.name = name;
  mesh.texture = texture;
  mesh.material.Specular = {0.2f, 0.2f, 0.2f, 1};
  mesh.material.Power = 8;
  return mesh;
}

}  // namespace

// Each component of `low` must not exceed that of `high`: a negative half extent would turn faces
// inside out.
GroupSource BoxGroup(const Vec3& low, const Vec3& high, uint32_t vertex_code) {
  GroupSource group;
  group.vertex_code = vertex_code;
  const Vec3 centre = Scaled(Add(low, high), 0.5f);
  const Vec3 half = Scaled(Add(high, Scaled(low, -1.0f)), 0.5f);
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // A vertical b would be parallel to the normals along y, and the cross product below would be
    // zero, so those two faces use -z instead.
    const Vec3 b = std::fabs(n.y) < 0.5f ? Vec3{0, 1, 0} : Vec3{0, 0, -1};
    const Vec3 a = Cross(b, n);  // a x b = n
    const Vec3 face_centre = Add(centre, Times(n, half));
    const Vec3 abs_a = {std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
    const Vec3 abs_b = {std::fabs(b.x), std::fabs(b.y), std::fabs(b.z)};
    // a and b are unit vectors along an axis, so these sums pick out one extent each: for the +x
    // face a is (0, 0, -1), giving half_a = half.z and half_b = half.y.
    const float half_a = abs_a.x * half.x + abs_a.y * half.y + abs_a.z * half.z;
    const float half_b = abs_b.x * half.x + abs_b.y * half.y + abs_b.z * half.z;
    AddFace(&group, face_centre, n, a, b, half_a, half_b, 1, 1, 1, 1);
  }
  return group;
}

ModelSource BoxModel(const std::string& name, const Vec3& low, const Vec3& high, const std::string& texture) {
  ModelSource model;
  model.name = name;
  MeshSource mesh = TexturedMesh(name, texture);
  mesh.groups.push_back(BoxGroup(low, high));
  model.meshes.push_back(mesh);
  return model;
}

ModelSource FloorModel(const std::string& name, float size, int tiles, const std::string& texture) {
  ModelSource model;
  model.name = name;
  MeshSource mesh = TexturedMesh(name, texture);
  mesh.material.Specular = {0, 0, 0, 1};
  GroupSource group;
  group.vertex_code = 3;
  // Texture coordinates run from 0 to `tiles`, so the repetition relies on the texture wrapping
  // beyond 1.
  const auto repeat = static_cast<float>(tiles);
  AddFace(&group, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, size / 2, size / 2, tiles, tiles, repeat,
          repeat);
  mesh.groups.push_back(group);
  model.meshes.push_back(mesh);
  return model;
}

ModelSource WallModel(const std::string& name, float width, float height, float thickness,
                      const std::string& texture) {
  ModelSource model;
  model.name = name;
  MeshSource mesh = TexturedMesh(name, texture);
  GroupSource group = BoxGroup({-width / 2, 0, -thickness / 2}, {width / 2, height, thickness / 2}, 1);
  for (VertexFields& vertex : group.vertices) {
    // From 160 at the ground to 255 at the top, so each channel fits its byte: 0xFFA0A0A0 below,
    // 0xFFFFFFFF above. The height must not be 0.
    const auto light = static_cast<uint32_t>(160 + 95 * (vertex.position.y / height));
    vertex.diffuse = 0xFF000000 | (light << 16) | (light << 8) | light;
    vertex.specular = 0xFF000000;
  }
  mesh.groups.push_back(group);
  model.meshes.push_back(mesh);
  return model;
}

}  // namespace kwal::datagen
