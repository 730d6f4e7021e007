/*
 * Creates, edits, searches, copies and frees trees of transform nodes. A node's local matrix is
 * normally built from its translation, rotation and scale values; a matrix set directly goes the
 * other way and is decomposed into those values when the transform is next applied. The pending
 * bits of the transform flags carry that state between the calls: setting a matrix or a subtree
 * scale raises them, and rebuilding, applying or decomposing clears them. A copied tree lies in
 * one array sized by a count made beforehand, and the storage bits of each node tell the freeing
 * code who owns its memory.
 */
#include "render3d/node_tree.h"

#include <cmath>
#include <cstring>

#include "engine/matrix_stack.h"
#include "render3d/model_alloc.h"
#include "render3d/model_buffer_sharing.h"
#include "render3d/model_duplicate.h"
#include "render3d/model_error.h"
#include "render3d/model_lifetime.h"

namespace kwal {

namespace {

// True means the caller must stop at once; the last error is then already set.
bool NullNode(const void* node) {
  if (node != nullptr) return false;
  Kz3DSetLastError(kModelErrorBadArgument);
  return true;
}

// Exact comparison is enough here: it only skips matrix calls that would change nothing, and a
// scale of 1.0001 is still applied.
bool IsOne(const Vec3& v) { return v.x == 1.0f && v.y == 1.0f && v.z == 1.0f; }
bool IsZero(const Vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// Frees the node, its owned models and its subtree.
void DestroyNode(Kz3DNode* node) {
  KzModelFree(node->name);
  node->name = nullptr;
  // The entry goes before the node's memory does, so the cache is not left holding it.
  if (node->name_cache_entry != nullptr) KzNameCacheRemove(node->name_cache_entry);
  node->name_cache_entry = nullptr;
  for (int32_t i = 0; i < node->model_count && i < kNodeModelSlots; ++i) {
    // A set bit 16 + i marks a model the node only borrows, so it is dropped but not released;
    // slot 2 tests bit 18.
    if (node->models[i] != nullptr && (node->flags & (1u << (kNodeModelNotOwnedShift + i))) == 0) {
      Kz3DModelRelease(node->models[i]);
    }
    node->models[i] = nullptr;
  }
  node->model_count = 0;
  for (Kz3DNode* child = node->child; child != nullptr;) {
    // Read before the recursive call, which may free the child together with its sibling link.
    Kz3DNode* next = child->sibling;
    DestroyNode(child);
    child = next;
  }
  // The array of a copied tree goes with its first node, after the rest.
  switch (node->flags & kNodeStorageMask) {
    case kNodeHeadsTreeBlock:
      // The head is the array's first element, so its address is that of the whole block. Its
      // descendants lie in the same block, which is why it is freed after them.
      KzModelDeleteArray(node);
      break;
    case kNodeInTreeBlock:
      break;
    default:
      KzModelDelete(node);
      break;
  }
}

// The order z, y, x gives the product Rx Ry Rz, which RotationAnglesOf takes apart again; changing
// one means changing the other.
void ApplyRotations(const Vec3& r) {
  if (r.z != 0.0f) KzRotateZRad(r.z);
  if (r.y != 0.0f) KzRotateYRad(r.y);
  if (r.x != 0.0f) KzRotateXRad(r.x);
}

// The transform values on the current matrix (translation times s).
void ApplyTransformValues(const Kz3DNode& node, const Vec3& s) {
  // Only this first translation takes the inherited scale; the second one is used as it stands, in
  // the frame already rotated.
  if (!IsZero(node.translation))
    KzTranslate(node.translation.x * s.x, node.translation.y * s.y, node.translation.z * s.z);
  ApplyRotations(node.rotation);
  if (!IsZero(node.translation2)) KzTranslate(node.translation2.x, node.translation2.y, node.translation2.z);
  ApplyRotations(node.rotation2);
  if (!IsOne(node.scale)) KzScale(node.scale.x, node.scale.y, node.scale.z);
}

// Siblings are handled by the loop and children by recursion, so the call depth follows the depth
// of the tree and not the length of a chain.
void UpdateChain(Kz3DNode* node, const Vec3& inherited) {
  for (; node != nullptr; node = node->sibling) {
    // Starting from identity keeps the parent's transform out of the local matrix. The pop comes
    // before the descent, so one stack level is enough for a tree of any depth.
    KzPushIdentity();
    ApplyTransformValues(*node, inherited);
    KzStoreMatrix(&node->local);
    KzPopMatrix();
    node->transform_flags &= ~kNodePendingMask;
    // A node's subtree scale acts below it and not on its own translation. With 2 inherited and a
    // subtree scale of 3, the node's translation is doubled and its children's are multiplied by
    // 6.
    const Vec3 below = {inherited.x * node->subtree_scale.x, inherited.y * node->subtree_scale.y,
                        inherited.z * node->subtree_scale.z};
    UpdateChain(node->child, below);
  }
}

// Every descendant of `node`: pending, and directly set matrices rescaled.
void ScaleSubtree(Kz3DNode* first, const float ratio[3]) {
  for (Kz3DNode* node = first; node != nullptr; node = node->sibling) {
    node->transform_flags |= kNodeScalePending;
    if ((node->transform_flags & kNodeMatrixSet) != 0) {
      // Row 3 holds the translation. A directly set matrix already includes the old scale, so it
      // is corrected in place: going from 2 to 3 gives a ratio of 1.5, and 10 becomes 15.
      for (int axis = 0; axis < 3; ++axis) node->local.m[3][axis] *= ratio[axis];
    }
    ScaleSubtree(node->child, ratio);
  }
}

// The nodes of the tree below and at `node` (not its siblings).
int32_t CountTreeNodes(const Kz3DNode* node) {
  // The count must match the nodes DuplicateNode visits, because it sizes the array they are taken
  // from.
  int32_t count = 1;
  for (const Kz3DNode* child = node->child; child != nullptr; child = child->sibling)
    count += CountTreeNodes(child);
  return count;
}

// The array a tree copy's nodes are taken from, in the order they are made.
struct NodeSlots {
  Kz3DNode* first = nullptr;
  // Index of the next free node; it does not pass count.
  int32_t used = 0;
  int32_t count = 0;
};

Kz3DNode* DuplicateChain(const Kz3DNode* source, Kz3DNode* parent, NodeSlots* slots, bool* complete);

// The complete flag is shared by the whole recursion. Once it is false the loops stop, and the
// partial copy is returned still linked, so that DestroyNode can reach all of it.
Kz3DNode* DuplicateNode(const Kz3DNode* source, Kz3DNode* parent, NodeSlots* slots, bool* complete) {
  if (slots->used >= slots->count) {
    *complete = false;
    return nullptr;
  }
  // Taking the slot before the children are copied is what puts each node ahead of its subtree in
  // the array.
  Kz3DNode* copy = &slots->first[slots->used++];
  copy->local = source->local;
  copy->world = source->world;
  // Storage and ownership bits describe the source's memory and are not carried over: the copy
  // owns its duplicated models even where the source only borrowed them. Hidden bits are kept.
  copy->flags = (source->flags & ~(kNodeStorageMask | kNodeModelNotOwnedMask)) |
                (copy == slots->first ? kNodeHeadsTreeBlock : kNodeInTreeBlock);
  copy->transform_flags = source->transform_flags;
  copy->translation = source->translation;
  copy->rotation = source->rotation;
  copy->subtree_scale = source->subtree_scale;
  copy->translation2 = source->translation2;
  copy->rotation2 = source->rotation2;
  copy->scale = source->scale;
  copy->user_value = source->user_value;
  copy->user_index = source->user_index;
  copy->parent = parent;
  if (source->name != nullptr && (copy->name = KzModelCopyText(source->name)) == nullptr) *complete = false;
  const int32_t models = source->model_count < kNodeModelSlots ? source->model_count : kNodeModelSlots;
  // Set before the models are made, so that freeing a partial copy covers the slots filled so far.
  copy->model_count = models;
  for (int32_t i = 0; i < models && *complete; ++i) {
    // An empty slot stays empty at the same index, which keeps the hidden bits lined up with their
    // models.
    if (source->models[i] == nullptr) continue;
    copy->models[i] = Kz3DModelDuplicate(source->models[i], kDuplicatePacked);
    if (copy->models[i] == nullptr) {
      *complete = false;
    } else {
      ShareModelBuffers(source->models[i], copy->models[i]);
    }
  }
  if (*complete) copy->child = DuplicateChain(source->child, copy, slots, complete);
  return copy;
}

Kz3DNode* DuplicateChain(const Kz3DNode* source, Kz3DNode* parent, NodeSlots* slots, bool* complete) {
  Kz3DNode* first = nullptr;
  // Points at the place where the next copy is stored: first the head of the chain, then the
  // sibling field of the copy just made. A partial node is therefore linked before the loop stops.
  Kz3DNode** link = &first;
  for (; source != nullptr && *complete; source = source->sibling) {
    *link = DuplicateNode(source, parent, slots, complete);
    if (*link == nullptr) break;
    link = &(*link)->sibling;
  }
  return first;
}

Kz3DNode* FindInChain(Kz3DNode* node, std::string_view name) {
  for (; node != nullptr; node = node->sibling) {
    if (node->name != nullptr && name == node->name) return node;
    if (Kz3DNode* found = FindInChain(node->child, name)) return found;
  }
  return nullptr;
}

// The fourth column is left out; the result is the scale along that axis.
float RowLength(const Matrix4& m, int row) {
  return std::sqrt(m.m[row][0] * m.m[row][0] + m.m[row][1] * m.m[row][1] + m.m[row][2] * m.m[row][2]);
}

}  // namespace

KzNameCache& NodeNameCache() {
  static KzNameCache cache;
  return cache;
}

Kz3DNode* Kz3DNodeNew() {
  Kz3DNode* node = KzModelNew<Kz3DNode>();
  if (node == nullptr) Kz3DSetLastError(kModelErrorNoMemory);
  return node;
}

// The old contents are overwritten without being freed, so a name, models or children must be
// released beforehand. The storage bits are reset too.
void Kz3DNodeInit(Kz3DNode* node) {
  if (NullNode(node)) return;
  *node = Kz3DNode{};
}

bool Kz3DNodeRelease(Kz3DNode* node) {
  if (node == nullptr) return false;
  if (node->name_cache_mode != 0) {
    // With a count of 2, the first call returns true and leaves the node alive, and the second
    // frees it. A node with mode 0 ignores the count.
    if (--node->reference_count > 0) return true;
    if (node->name_cache_mode == 1 && node->name_cache_entry != nullptr) {
      KzNameCacheRemove(node->name_cache_entry);
      // Cleared so that DestroyNode does not remove the same entry again.
      node->name_cache_entry = nullptr;
    }
  }
  // Links from a parent or an earlier sibling to this node are not changed; the caller must detach
  // it first.
  DestroyNode(node);
  return true;
}

const char* Kz3DNodeGetName(const Kz3DNode* node) { return NullNode(node) ? nullptr : node->name; }
Kz3DNode* Kz3DNodeGetChild(const Kz3DNode* node) { return NullNode(node) ? nullptr : node->child; }
Kz3DNode* Kz3DNodeGetSibling(const Kz3DNode* node) { return NullNode(node) ? nullptr : node->sibling; }
// The -1 for null keeps a bad argument apart from a node without models.
int32_t Kz3DNodeGetModelCount(const Kz3DNode* node) { return NullNode(node) ? -1 : node->model_count; }

Kz3DModel* Kz3DNodeGetModel(const Kz3DNode* node, int32_t index) {
  if (NullNode(node)) return nullptr;
  // Checked against the eight slots and not the model count, so an empty slot gives null without
  // setting an error.
  if (index < 0 || index >= kNodeModelSlots) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return nullptr;
  }
  return node->models[index];
}

Kz3DNode* Kz3DNodeFind(Kz3DNode* node, std::string_view name) {
  if (NullNode(node)) return nullptr;
  // The starting node is tested here, because FindInChain would also go on to its siblings.
  if (node->name != nullptr && name == node->name) return node;
  return FindInChain(node->child, name);
}

bool Kz3DNodeSetModelHidden(Kz3DNode* node, int32_t index, bool hidden) {
  if (NullNode(node) || index < 0 || index >= node->model_count || index >= kNodeModelSlots ||
      node->models[index] == nullptr) {
    return false;
  }
  // Slots 0 to 7 map to bits 24 to 31, so the shift must stay unsigned.
  const uint32_t bit = 1u << (kNodeModelHiddenShift + index);
  node->flags = hidden ? node->flags | bit : node->flags & ~bit;
  return true;
}

bool Kz3DNodeIsModelHidden(const Kz3DNode* node, int32_t index) {
  return node != nullptr && index >= 0 && index < kNodeModelSlots &&
         (node->flags & (1u << (kNodeModelHiddenShift + index))) != 0;
}

bool Kz3DNodeSetMatrix(Kz3DNode* node, const Matrix4& matrix) {
  if (NullNode(node)) return false;
  // The translation, rotation and scale values keep their old contents until Kz3DNodeDecompose
  // refreshes them.
  node->local = matrix;
  node->transform_flags |= kNodeMatrixSet;
  return true;
}

bool Kz3DNodeSetScale(Kz3DNode* node, float x, float y, float z) {
  if (NullNode(node)) return false;
  const Vec3 old = node->subtree_scale;
  // An unchanged scale returns early and spares the subtree a rebuild.
  if (old.x == x && old.y == y && old.z == z) return true;
  node->subtree_scale = {x, y, z};
  // An axis scaled from 0 has no ratio: its translations stay as they are.
  const float ratio[3] = {old.x != 0.0f ? x / old.x : 1.0f, old.y != 0.0f ? y / old.y : 1.0f,
                          old.z != 0.0f ? z / old.z : 1.0f};
  // Starts at the children, since the node's own translation does not depend on its subtree scale.
  ScaleSubtree(node->child, ratio);
  return true;
}

bool Kz3DNodeApplyTransform(Kz3DNode* node, float sx, float sy, float sz) {
  if (NullNode(node)) return false;
  // Decomposing divides by the same factors that the next line multiplies by, so the position
  // survives: 10 with a factor of 2 is stored as 5 and applied as 10.
  if ((node->transform_flags & kNodeMatrixSet) != 0) Kz3DNodeDecompose(node, sx, sy, sz);
  // The result is left on the current matrix; the node's local matrix is not rewritten here.
  ApplyTransformValues(*node, {sx, sy, sz});
  node->transform_flags &= ~kNodePendingMask;
  return true;
}

bool Kz3DNodeUpdateMatrices(Kz3DNode* root) {
  if (NullNode(root)) return false;
  KzPushIdentity();
  // The root is handled apart from UpdateChain, which would also walk its siblings. It inherits a
  // scale of 1 even when it has a parent.
  ApplyTransformValues(*root, {1, 1, 1});
  KzStoreMatrix(&root->local);
  KzPopMatrix();
  root->transform_flags &= ~kNodePendingMask;
  UpdateChain(root->child, root->subtree_scale);
  return true;
}

Vec3 RotationAnglesOf(const Matrix4& m) {
  // The rotation part is Rx Ry Rz (row vectors): row 0 is
  // (cos y cos z, cos y sin z, -sin y); row 1 ends in sin x cos y, row 2 in
  // cos x cos y.
  const float sin_y = -m.m[0][2];
  // Rounding can push the sine slightly past 1, where asin would give NaN. The result lies between
  // -90 and 90 degrees, so cos y is not negative.
  const float y = std::asin(sin_y < -1.0f ? -1.0f : (sin_y > 1.0f ? 1.0f : sin_y));
  // With cos y at 0, both arguments of the usual z formula vanish. Taking z as 0 leaves row 1
  // starting with (sin x sin y, cos x), which still yields x.
  if (m.m[0][0] == 0.0f && m.m[0][1] == 0.0f) {
    // Looking straight along y: only x + z (or x - z) is defined; z is 0.
    return {std::atan2(m.m[1][0] * sin_y, m.m[1][1]), y, 0.0f};
  }
  // The common factor cos y cancels in each atan2. A turn of 30 degrees about z gives row 0 as
  // (0.866, 0.5, 0), hence x = 0, y = 0 and z = 30 degrees.
  return {std::atan2(m.m[1][2], m.m[2][2]), y, std::atan2(m.m[0][1], m.m[0][0])};
}

bool Kz3DNodeDecompose(Kz3DNode* node, float sx, float sy, float sz) {
  if (NullNode(node)) return false;
  // A copy, because the rows are normalised below and the local matrix must stay as it was set.
  Matrix4 m = node->local;
  const float factors[3] = {sx, sy, sz};
  float translation[3];
  for (int axis = 0; axis < 3; ++axis) {
    translation[axis] = factors[axis] != 0.0f ? m.m[3][axis] / factors[axis] : m.m[3][axis];
  }
  node->translation = {translation[0], translation[1], translation[2]};
  float lengths[3];
  for (int row = 0; row < 3; ++row) {
    // Scale is applied last and so multiplies whole rows: (0, 2, 0) has length 2 and becomes (0,
    // 1, 0). A zero row is left alone to avoid dividing by 0.
    lengths[row] = RowLength(m, row);
    if (lengths[row] != 0.0f) {
      for (int j = 0; j < 3; ++j) m.m[row][j] /= lengths[row];
    }
  }
  node->scale = {lengths[0], lengths[1], lengths[2]};
  node->rotation = RotationAnglesOf(m);
  // The first transform now holds the whole matrix; an old second one would be applied on top of
  // it.
  node->translation2 = {0, 0, 0};
  node->rotation2 = {0, 0, 0};
  node->transform_flags &= ~kNodePendingMask;
  return true;
}

// Every model copy shares its source's index block, and its vertex blocks
// until it writes them (model_buffer_sharing.h): a crowd of bodies copied
// from one tree then draws from one set of them.
Kz3DNode* Kz3DNodeDuplicate(const Kz3DNode* root) {
  if (root == nullptr) return nullptr;
  NodeSlots slots;
  slots.count = CountTreeNodes(root);
  slots.first = KzModelNewArray<Kz3DNode>(slots.count);
  if (slots.first == nullptr) {
    Kz3DSetLastError(kModelErrorNoMemory);
    return nullptr;
  }
  bool complete = true;
  Kz3DNode* copy = DuplicateNode(root, nullptr, &slots, &complete);
  if (!complete) {
    // A partial copy is a proper tree headed by the first slot, so this frees its models, its
    // names and the array.
    if (copy != nullptr) DestroyNode(copy);
    return nullptr;
  }
  Kz3DNodeUpdateMatrices(copy);
  return copy;
}

}  // namespace kwal
