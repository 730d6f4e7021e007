#pragma once
// The box-figure: the original animated body that stands in for every
// human-type character of the demo data. Its skeleton is laid out as the
// game's human skeletons are: 28 bones in depth-first order, the root (the
// lower chest, bone 0) first, with twist bones at 6, 12, 18, 21, 23 and 26,
// the hips at 17 and the feet at 22 and 27, and the joint names the enemy
// code looks nodes up by. Each visible bone's node carries a box; a skinned
// belly ("j_hara", a deformer over bones 0 and 17) joins chest and hips.
// Units are a tenth of a metre: the figure is 17.8 tall, stands on y = 0 and
// faces +z (its left arm on +x).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math_types.h"
#include "model_source.h"
#include "render3d/actor_records.h"
#include "render3d/node_tree.h"

namespace kwal::datagen {

struct FigureBone {
  const char* name;
  int parent;  // bone index of the parent, -1 for the root
  Vec3 joint;  // translation from the parent's joint
  Vec3 low;    // the box around the joint; low == high: no box
  Vec3 high;
  int texture;  // index into the figure's textures
};

inline constexpr int kFigureBoneCount = 28;
inline constexpr int kFigureTextureCount = 3;  // cloth, face, skin
inline constexpr const char kFigureBellyNode[] = "j_hara";
inline constexpr const char kFigureBellyModel[] = "hara_skin";

inline constexpr FigureBone kFigureBones[kFigureBoneCount] = {
    // clang-format off
    {"j_munea",     -1, {0, 9.8f, 0},     {-1.7f, 0.6f, -1.0f},  {1.7f, 2.0f, 1.0f},  0},  // 0 root
    {"j_muneb",      0, {0, 2.0f, 0},     {-2.0f, 0, -1.1f},     {2.0f, 2.8f, 1.1f},  0},
    {"j_kubine",     1, {0, 2.8f, 0},     {0, 0, 0},             {0, 0, 0},           0},
    {"j_kubi",       2, {0, 0.4f, 0},     {-0.5f, 0, -0.5f},     {0.5f, 0.7f, 0.5f},  2},
    {"j_kao",        3, {0, 0.6f, 0},     {-1.2f, 0, -1.2f},     {1.2f, 2.2f, 1.3f},  1},
    {"j_lkata",      1, {1.0f, 2.4f, 0},  {-0.2f, -0.6f, -0.7f}, {1.8f, 0.4f, 0.7f},  0},  // 5
    {"j_lkata_t",    5, {1.6f, 0, 0},     {0, 0, 0},             {0, 0, 0},           0},
    {"j_ljowan",     6, {0, 0, 0},        {-0.6f, -3.0f, -0.6f}, {0.6f, 0.3f, 0.6f},  0},
    {"j_lkawan",     7, {0, -3.0f, 0},    {-0.5f, -2.8f, -0.5f}, {0.5f, 0, 0.5f},     2},
    {"j_lkawan_t",   8, {0, -1.4f, 0},    {0, 0, 0},             {0, 0, 0},           0},
    {"j_lte",        9, {0, -1.4f, 0},    {-0.45f, -0.9f, -0.3f}, {0.45f, 0.1f, 0.3f}, 2},  // 10
    {"j_rkata",      1, {-1.0f, 2.4f, 0}, {-1.8f, -0.6f, -0.7f}, {0.2f, 0.4f, 0.7f},  0},
    {"j_rkata_t",   11, {-1.6f, 0, 0},    {0, 0, 0},             {0, 0, 0},           0},
    {"j_rjowan",    12, {0, 0, 0},        {-0.6f, -3.0f, -0.6f}, {0.6f, 0.3f, 0.6f},  0},
    {"j_rkawan",    13, {0, -3.0f, 0},    {-0.5f, -2.8f, -0.5f}, {0.5f, 0, 0.5f},     2},
    {"j_rkawan_t",  14, {0, -1.4f, 0},    {0, 0, 0},             {0, 0, 0},           0},  // 15
    {"j_rte",       15, {0, -1.4f, 0},    {-0.45f, -0.9f, -0.3f}, {0.45f, 0.1f, 0.3f}, 2},
    {"j_kosi",       0, {0, -0.4f, 0},    {-1.8f, -1.2f, -1.0f}, {1.8f, 0, 1.0f},     0},
    {"j_lmomo_t",   17, {1.0f, -0.6f, 0}, {0, 0, 0},             {0, 0, 0},           0},
    {"j_lmomo",     18, {0, 0, 0},        {-0.8f, -4.3f, -0.8f}, {0.8f, 0, 0.8f},     0},
    {"j_lsune",     19, {0, -4.3f, 0},    {-0.7f, -3.7f, -0.7f}, {0.7f, 0, 0.8f},     2},  // 20
    {"j_lasi_t",    20, {0, -3.7f, 0},    {0, 0, 0},             {0, 0, 0},           0},
    {"j_lasi",      21, {0, 0, 0},        {-0.6f, -0.8f, -0.6f}, {0.6f, 0.3f, 1.6f},  0},
    {"j_rmomo_t",   17, {-1.0f, -0.6f, 0}, {0, 0, 0},            {0, 0, 0},           0},
    {"j_rmomo",     23, {0, 0, 0},        {-0.8f, -4.3f, -0.8f}, {0.8f, 0, 0.8f},     0},
    {"j_rsune",     24, {0, -4.3f, 0},    {-0.7f, -3.7f, -0.7f}, {0.7f, 0, 0.8f},     2},  // 25
    {"j_rasi_t",    25, {0, -3.7f, 0},    {0, 0, 0},             {0, 0, 0},           0},
    {"j_rasi",      26, {0, 0, 0},        {-0.6f, -0.8f, -0.6f}, {0.6f, 0.3f, 1.6f},  0},
    // clang-format on
};

// The proportions of one body: the enemy kinds are told apart on the screen
// by their build as well as by their colours.
struct FigureBuild {
  float girth = 1.0f;       // width and depth of the chest, hips and belly
  float limb_girth = 1.0f;  // width and depth of the arms and legs
  float arm_length = 1.0f;  // upper arm, forearm and hand, joints included
};

// The bones of a build (the plain build gives kFigureBones).
std::vector<FigureBone> FigureBonesFor(const FigureBuild& build);
// The build of an enemy body: stout for the fat zombies, long arms for the
// long-armed one, heavy for the armed kinds, slight for the smaller ones.
FigureBuild BodyBuild(int32_t body);

// The figure's node tree, its models textured with the given names (one per
// texture), matrices computed. Released with Kz3DNodeRelease.
Kz3DNode* BuildBoxFigure(const std::vector<std::string>& textures, const FigureBuild& build = {});
// The same over bones of its own (at least kFigureBoneCount of them, the
// figure's first; a rig may add bones after them), the belly in `build`'s
// girth.
Kz3DNode* BuildBoxFigure(const std::vector<std::string>& textures, const FigureBuild& build,
                         const std::vector<FigureBone>& bones);
// The figure's actor: a bone per node (bind pose = the tree's joints) and
// the belly's deformer with its skinned envelope. Released with Kz3DActorFree.
Kz3DActor* BuildBoxFigureActor(const FigureBuild& build = {});
Kz3DActor* BuildBoxFigureActor(const FigureBuild& build, const std::vector<FigureBone>& bones);
// The pieces the figures are built from. The belly's vertices, in the root
// bone's space (the top ones belong to the root, the bottom ones to the hips).
GroupSource FigureBellyGroup(const FigureBuild& build);
Kz3DNode* NewNamedNode(const char* name);
void AppendChild(Kz3DNode* parent, Kz3DNode* child);
// The figure's bone nodes (`nodes` gets one per bone), each with its box
// when `boxes`; the root, or null.
Kz3DNode* BuildFigureBoneTree(const std::vector<std::string>& textures, const std::vector<FigureBone>& bones,
                              bool boxes, Kz3DNode** nodes);
// An actor with a bone per figure bone (bind pose = the joints; `nodes`
// gets them) and room for the deformers and weight lists given.
Kz3DActor* NewFigureSkeleton(const std::vector<FigureBone>& bones, int32_t deformers, int32_t weight_lists,
                             Kz3DActorNode** nodes);
// The figure's textures as DDS files (cloth, face, skin), tinted by `tint`
// (0xRRGGBB added to the cloth) so that bodies can be told apart.
std::vector<std::vector<uint8_t>> BoxFigureTextureFiles(uint32_t tint = 0);

}  // namespace kwal::datagen
