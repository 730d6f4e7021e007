#pragma once
// Node trees: hierarchies of transform nodes, each carrying up to eight
// models. Object images (object_image_reader.h) store them; animated bodies
// are node trees bound to actors (actor_instance.h). A node's children form
// a chain: its first child, then that child's next siblings.

#include <cstdint>
#include <string_view>

#include "engine/math_types.h"
#include "render3d/model_records.h"
#include "render3d/texture_name_cache.h"

namespace kwal {

inline constexpr int32_t kNodeModelSlots = 8;
// Deeper trees are refused by the object reader: drawing pushes up to two
// levels of the 63-level model-view stack per node.
inline constexpr int32_t kMaxNodeTreeDepth = 30;

// Node flags.
inline constexpr uint32_t kNodeStorageMask = 0x7;        // 0: allocated on its own
inline constexpr uint32_t kNodeHeadsTreeBlock = 0x1;     // the first of its tree's one array of nodes
inline constexpr uint32_t kNodeInTreeBlock = 0x2;        // a later node of that array
inline constexpr uint32_t kNodeModelNotOwnedShift = 16;  // bit 16 + i: slot i is not released with the node
inline constexpr uint32_t kNodeModelNotOwnedMask = 0xFF0000;
inline constexpr uint32_t kNodeModelHiddenShift = 24;  // bit 24 + i: slot i is not drawn

// Transform flags.
inline constexpr uint32_t kNodeRebuildPending = 0x1000;  // transform values changed
inline constexpr uint32_t kNodeScalePending = 0x2000;    // an ancestor's subtree scale changed
inline constexpr uint32_t kNodeMatrixSet = 0x4000;       // the local matrix was set directly
inline constexpr uint32_t kNodePendingMask = kNodeRebuildPending | kNodeScalePending | kNodeMatrixSet;

struct Kz3DNode {
  // What drawing reads of every node each frame comes first, so that a
  // node with one model costs it two or three cache lines.
  Matrix4 local = kIdentityMatrix;
  uint32_t flags = 0;
  int32_t model_count = 0;
  uint32_t transform_flags = 0;
  // Scales the translations of the whole subtree below the node (and, when
  // drawing, the node's own models).
  Vec3 subtree_scale = {1, 1, 1};
  Kz3DNode* child = nullptr;
  Kz3DNode* sibling = nullptr;
  Kz3DModel* models[kNodeModelSlots] = {};
  Matrix4 world = kIdentityMatrix;
  uint8_t name_cache_mode = 0;  // 1: registered in the node name cache
  int32_t reference_count = 0;
  KzNameCacheNode* name_cache_entry = nullptr;
  char* name = nullptr;  // a block of its own
  Vec3 translation = {0, 0, 0};
  Vec3 rotation = {0, 0, 0};  // radians, applied about z, then y, then x
  Vec3 translation2 = {0, 0, 0};
  Vec3 rotation2 = {0, 0, 0};
  Vec3 scale = {1, 1, 1};
  uint32_t user_value = 0;  // kept by duplication, not read here
  int32_t user_index = -1;  // kept by duplication, not read here
  Kz3DNode* parent = nullptr;
};

// The name cache of node trees.
KzNameCache& NodeNameCache();

// A new node from the model code's hooks, initialised; null (error 2) when
// memory is short.
Kz3DNode* Kz3DNodeNew();
// `Kz3DNodeInit`.
void Kz3DNodeInit(Kz3DNode* node);
// `Kz3DNodeRelease`: false for null. A node with a name-cache mode drops a
// reference and stays while references remain (mode 1 then leaves the cache).
// Then the node, its owned models and its whole subtree are freed; its own
// siblings are not touched.
bool Kz3DNodeRelease(Kz3DNode* node);

const char* Kz3DNodeGetName(const Kz3DNode* node);
Kz3DNode* Kz3DNodeGetChild(const Kz3DNode* node);
Kz3DNode* Kz3DNodeGetSibling(const Kz3DNode* node);
int32_t Kz3DNodeGetModelCount(const Kz3DNode* node);
Kz3DModel* Kz3DNodeGetModel(const Kz3DNode* node, int32_t index);
// The first node of the subtree, depth first with children before siblings,
// named `name`; null when none.
Kz3DNode* Kz3DNodeFind(Kz3DNode* node, std::string_view name);
// `Kz3DNodeSetModelHidden`: bit 24 + i of the flags; false unless slot i
// holds a model.
bool Kz3DNodeSetModelHidden(Kz3DNode* node, int32_t index, bool hidden);
bool Kz3DNodeIsModelHidden(const Kz3DNode* node, int32_t index);
// `Kz3DNodeSetMatrix`: the local matrix, marked as set directly.
bool Kz3DNodeSetMatrix(Kz3DNode* node, const Matrix4& matrix);
// `Kz3DNodeSetScale`: the subtree scale. On a change every descendant is
// marked pending, and a descendant whose matrix was set directly has its
// translation multiplied by new / old per axis at once.
bool Kz3DNodeSetScale(Kz3DNode* node, float x, float y, float z);
// `Kz3DNodeApplyTransform`: the node's transform applied to the current
// matrix: the translation times (sx, sy, sz), rotations about z, y, x, the
// second translation and rotations, then the scale. A node whose matrix was
// set directly is decomposed first. Clears the pending flags.
bool Kz3DNodeApplyTransform(Kz3DNode* node, float sx, float sy, float sz);
// `Kz3DNodeUpdateMatrices`: the local matrix of the root and of every node
// below it rebuilt from its transform values, translations multiplied by the
// product of the ancestors' subtree scales.
bool Kz3DNodeUpdateMatrices(Kz3DNode* root);
// `Kz3DNodeDecompose`: the local matrix back into translation (divided by the
// factors), rotation and scale; the second transform cleared.
bool Kz3DNodeDecompose(Kz3DNode* node, float sx, float sy, float sz);
// `Kz3DNodeDuplicate`: a copy of the tree with packed copies of its models
// and its matrices computed; null for null or when any part cannot be copied.
// The copy's nodes lie in one array in the order drawing visits them (each
// node before its children, its children before its next sibling), which
// the copy's root owns.
Kz3DNode* Kz3DNodeDuplicate(const Kz3DNode* root);

// The rotation angles (radians, applied about z, y, then x) of the rotation
// part of `m` whose rows have been normalised; when the first two elements of
// row 0 are both 0, z is taken as 0.
Vec3 RotationAnglesOf(const Matrix4& m);

}  // namespace kwal
