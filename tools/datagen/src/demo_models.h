#pragma once
// The original models of the demo data: a textured box, a tiled floor, a
// wall, and the box-figure that stands in for every human-type enemy. Units
// are metres: the figure is 1.89 tall, stands on y = 0 and faces +z (its
// left arm on +x).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math_types.h"
#include "model_source.h"
#include "render3d/node_tree.h"

namespace kwal::datagen {

// Six faces (24 vertices, 36 indices) of the box from `low` to `high`, each
// face counter-clockwise from outside with the whole texture on it.
GroupSource BoxGroup(const Vec3& low, const Vec3& high, uint32_t vertex_code = 0);

ModelSource BoxModel(const std::string& name, const Vec3& low, const Vec3& high, const std::string& texture);
// A square floor of `tiles` x `tiles` quads on y = 0, the texture repeated
// once per tile; compact vertices.
ModelSource FloorModel(const std::string& name, float size, int tiles, const std::string& texture);
// A wall from x = -width / 2 to width / 2, 0 to height, `thickness` deep
// around z = 0, lit through vertex colours that darken towards the ground.
ModelSource WallModel(const std::string& name, float width, float height, float thickness,
                      const std::string& texture);

// One part of the box-figure: a node (named as the actor's bone that moves
// it) carrying one box model.
struct FigurePart {
  const char* node;
  int parent;  // index of the parent part, -1 for the root
  Vec3 joint;  // the node's translation from its parent's joint
  Vec3 low;    // the part's box around its joint
  Vec3 high;
  int texture;  // index into the figure's textures
};

inline constexpr int kBoxFigureTextureCount = 3;  // cloth, face, skin

inline constexpr FigurePart kBoxFigureParts[] = {
    // clang-format off
    {"hips",      -1, {0, 0.95f, 0},      {-0.17f, -0.10f, -0.10f}, {0.17f, 0.10f, 0.10f},  0},
    {"spine",      0, {0, 0.10f, 0},      {-0.20f, 0.00f, -0.11f},  {0.20f, 0.55f, 0.11f},  0},
    {"head",       1, {0, 0.58f, 0},      {-0.12f, 0.00f, -0.12f},  {0.12f, 0.26f, 0.12f},  1},
    {"arm_l",      1, {0.27f, 0.50f, 0},  {-0.06f, -0.30f, -0.06f}, {0.06f, 0.04f, 0.06f},  0},
    {"forearm_l",  3, {0, -0.30f, 0},     {-0.05f, -0.30f, -0.05f}, {0.05f, 0.00f, 0.05f},  2},
    {"arm_r",      1, {-0.27f, 0.50f, 0}, {-0.06f, -0.30f, -0.06f}, {0.06f, 0.04f, 0.06f},  0},
    {"forearm_r",  5, {0, -0.30f, 0},     {-0.05f, -0.30f, -0.05f}, {0.05f, 0.00f, 0.05f},  2},
    {"leg_l",      0, {0.10f, -0.08f, 0}, {-0.08f, -0.45f, -0.08f}, {0.08f, 0.00f, 0.08f},  0},
    {"shin_l",     7, {0, -0.45f, 0},     {-0.07f, -0.42f, -0.07f}, {0.07f, 0.00f, 0.09f},  2},
    {"leg_r",      0, {-0.10f, -0.08f, 0},{-0.08f, -0.45f, -0.08f}, {0.08f, 0.00f, 0.08f},  0},
    {"shin_r",     9, {0, -0.45f, 0},     {-0.07f, -0.42f, -0.07f}, {0.07f, 0.00f, 0.09f},  2},
    // clang-format on
};

// The figure's node tree, its models textured with the given names (one per
// texture of the figure), matrices computed. Released with Kz3DNodeRelease.
Kz3DNode* BuildBoxFigure(const std::vector<std::string>& textures);

// The figure's textures as DDS files: cloth, face, skin.
std::vector<std::vector<uint8_t>> BoxFigureTextureFiles();

}  // namespace kwal::datagen
