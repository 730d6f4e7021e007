/*
 * Gives checked access to an actor's node tree, its bones, its envelopes and the element list of
 * an instance. Most functions follow one pattern: test the pointers, record an error code if
 * something is absent, and answer with a neutral value. A node holds its translation and rotation
 * both as values and inside its local matrix; a stale flag tells that the matrix is the newer of
 * the two, and the accessors for rotation and translation then call RederiveActorNodeValues first.
 * Setters change the values and leave flags asking for a matrix rebuild, which is not done here.
 * Envelopes are shown or hidden through a bit mask on the node's deformer.
 */
#include "render3d/actor_access.h"

#include <cmath>
#include <cstring>

#include "render3d/model_alloc.h"
#include "render3d/actor_passes.h"
#include "render3d/model_error.h"

namespace kwal {

namespace {

// Tests and records in one step, so that guards can be chained with ||: the first null pointer
// records its code and the rest are not evaluated.
template <class T>
bool Missing(const T* pointer, int32_t code = kModelErrorBadArgument) {
  if (pointer != nullptr) return false;
  Kz3DSetLastError(code);
  return true;
}

bool IsZero(const Vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
float SquaredDistance(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

void SetBit(uint32_t* flags, uint32_t bit, bool on) { *flags = on ? *flags | bit : *flags & ~bit; }

// Depth first: a node, then its whole subtree, then its next sibling. The recursion goes down
// through children while siblings are handled by the loop, so long sibling lists cost no stack.
// Unnamed nodes are passed over but their children are still searched.
Kz3DActorNode* FindInChain(Kz3DActorNode* node, const char* name) {
  for (; node != nullptr; node = node->sibling) {
    if (node->name != nullptr && std::strcmp(node->name, name) == 0) return node;
    if (Kz3DActorNode* found = FindInChain(node->child, name)) return found;
  }
  return nullptr;
}

// The envelope walk of Kz3DEnvelopeFind: the node, then its children.
bool FindEnvelope(Kz3DActorNode* node, const char* name, Kz3DActorNode** found, int32_t* index) {
  // False means either "not here" or "failed"; the two differ in the recorded error. `found` and
  // `index` are written on a match alone, so the caller's initial values survive a failed search.
  if ((node->flags & kActorHasDeformer) != 0) {
    if (node->deformer == nullptr) {
      Kz3DSetLastError(kModelErrorMissingData);
      return false;
    }
    for (int32_t i = 0; i < node->deformer->envelope_count && i < kMaxEnvelopes; ++i) {
      const Kz3DEnvelope* envelope = node->deformer->envelopes[i];
      // A gap in the envelope list ends the whole search, not just this node: the recorded error
      // also stops the child loops of the callers further up.
      if (envelope == nullptr) {
        Kz3DSetLastError(kModelErrorMissingData);
        return false;
      }
      if (envelope->name != nullptr && std::strcmp(envelope->name, name) == 0) {
        *found = node;
        *index = i;
        return true;
      }
    }
  }
  // The walk stops as soon as any error is recorded, an earlier one included.
  for (Kz3DActorNode* child = node->child; child != nullptr && Kz3DNoError(); child = child->sibling) {
    if (FindEnvelope(child, name, found, index)) return true;
  }
  return false;
}

// Shared check of the envelope mask functions; 0 means the index may be used. It must pass before
// `1u << index` is formed.
int32_t EnvelopeRangeError(const Kz3DActorNode* node, int32_t index) {
  if (Missing(node)) return kModelErrorBadArgument;
  if (node->deformer == nullptr) {
    Kz3DSetLastError(kModelErrorMissingData);
    return kModelErrorMissingData;
  }
  if (index < 0 || index >= node->deformer->envelope_count || index >= kMaxEnvelopes) {
    // An error recorded earlier is kept here, though the caller still gets the bad-argument code
    // as the result.
    if (Kz3DNoError()) Kz3DSetLastError(kModelErrorBadArgument);
    return kModelErrorBadArgument;
  }
  return 0;
}

// Divides the first three rows by their lengths to take the scale out before the angles are read,
// so a row (0, 2, 0) becomes (0, 1, 0). A row of length zero stays as it is, which avoids a
// division by zero. The work is done on a copy and the node's matrix is not touched.
Vec3 RotationOfRows(const Matrix4& local) {
  Matrix4 m = local;
  for (int row = 0; row < 3; ++row) {
    const float length =
        std::sqrt(m.m[row][0] * m.m[row][0] + m.m[row][1] * m.m[row][1] + m.m[row][2] * m.m[row][2]);
    if (length != 0.0f) {
      for (int j = 0; j < 3; ++j) m.m[row][j] /= length;
    }
  }
  return RotationAnglesOf(m);
}

}  // namespace

// Brings the values in line with the local matrix, so it sets neither kActorMoved nor
// kActorBuildMatrix. The matrix holds the translation multiplied by the scales of the ancestors,
// and these are divided out again: with ancestor scales 2 and 3 in x, a matrix entry of 12 gives
// 12 / 6 = 2. The node's own scale takes no part.
void RederiveActorNodeValues(Kz3DActorNode* node) {
  Vec3 inherited = {1, 1, 1};
  for (const Kz3DActorNode* up = node->parent; up != nullptr; up = up->parent) {
    inherited = {inherited.x * up->scale.x, inherited.y * up->scale.y, inherited.z * up->scale.z};
  }
  // An axis whose inherited scale is zero cannot be divided out, and the matrix entry is taken
  // unchanged.
  const Vec3 translation = {inherited.x != 0.0f ? node->local.m[3][0] / inherited.x : node->local.m[3][0],
                            inherited.y != 0.0f ? node->local.m[3][1] / inherited.y : node->local.m[3][1],
                            inherited.z != 0.0f ? node->local.m[3][2] / inherited.z : node->local.m[3][2]};
  // 1e-7 is a squared distance, about 0.0003 in length. Smaller differences leave the old value
  // standing, so rounding in the matrix does not make the values drift.
  if (SquaredDistance(translation, node->translation) > 1e-7f) {
    node->translation = translation;
    SetBit(&node->flags, kActorTranslated, !IsZero(translation));
  }
  const Vec3 rotation = RotationOfRows(node->local);
  if (SquaredDistance(rotation, node->rotation) > 1e-7f) {
    node->rotation = rotation;
    SetBit(&node->flags, kActorRotated, !IsZero(rotation));
  }
  // Cleared even when both values stayed within the tolerance, since they have now been compared
  // with the matrix.
  node->flags &= ~kActorValuesStale;
}

Kz3DActorNode* Kz3DActorGetRoot(const Kz3DActor* actor) {
  if (Missing(actor)) return nullptr;
  if (actor->skeleton == nullptr || actor->skeleton->root == nullptr) {
    Kz3DSetLastError(kModelErrorMissingData);
    return nullptr;
  }
  return actor->skeleton->root;
}

Kz3DActorNode* Kz3DActorFindNode(const Kz3DActor* actor, const char* name) {
  if (Missing(actor) || Missing(name)) return nullptr;
  Kz3DActorNode* root = Kz3DActorGetRoot(actor);
  if (root == nullptr) return nullptr;
  // The root is compared on its own and the search then starts at its child, so siblings of the
  // root are never visited.
  if (root->name != nullptr && std::strcmp(root->name, name) == 0) return root;
  return FindInChain(root->child, name);
}

Kz3DActorNode* Kz3DActorGetNode(const Kz3DActor* actor, int32_t bone_index) {
  if (Missing(actor)) return nullptr;
  if (actor->skeleton == nullptr || actor->skeleton->nodes == nullptr) {
    Kz3DSetLastError(kModelErrorMissingData);
    return nullptr;
  }
  if (bone_index < 0 || bone_index >= actor->skeleton->node_count) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return nullptr;
  }
  return actor->skeleton->nodes[bone_index];
}

int32_t Kz3DActorGetNodeCount(const Kz3DActor* actor) {
  if (Missing(actor)) return 0;
  if (actor->skeleton == nullptr) {
    Kz3DSetLastError(kModelErrorMissingData);
    return 0;
  }
  return actor->skeleton->node_count;
}

int32_t Kz3DActorGetDeformerCount(const Kz3DActor* actor) {
  if (Missing(actor)) return 0;
  if (actor->skeleton == nullptr) {
    Kz3DSetLastError(kModelErrorMissingData);
    return 0;
  }
  // 0 is also the answer on failure; the recorded error tells an actor without deformers from a
  // null one.
  return actor->skeleton->deformer_count;
}

Kz3DActorNode* Kz3DActorGetDeformerNode(const Kz3DActor* actor, int32_t index) {
  if (Missing(actor)) return nullptr;
  if (actor->skeleton == nullptr || actor->skeleton->deformers == nullptr) {
    Kz3DSetLastError(kModelErrorMissingData);
    return nullptr;
  }
  // `index` counts the nodes that have deformers, not the bones, so it is not interchangeable with
  // the index of Kz3DActorGetNode.
  if (index < 0 || index >= actor->skeleton->deformer_count) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return nullptr;
  }
  return actor->skeleton->deformers[index];
}

const char* Kz3DActorNodeGetName(const Kz3DActorNode* node) { return Missing(node) ? nullptr : node->name; }
Kz3DActorNode* Kz3DActorNodeGetParent(const Kz3DActorNode* node) {
  return Missing(node) ? nullptr : node->parent;
}
int32_t Kz3DActorNodeGetChildCount(const Kz3DActorNode* node) {
  return Missing(node) ? -1 : node->child_count;
}

Kz3DActorNode* Kz3DActorNodeGetChild(const Kz3DActorNode* node, int32_t index) {
  if (Missing(node)) return nullptr;
  if (index < 0 || index >= node->child_count) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return nullptr;
  }
  Kz3DActorNode* child = node->child;
  // Children form a linked list, so reaching child n takes n steps. A list that ends before
  // child_count says it should is reported as missing data rather than as a bad index.
  for (int32_t i = 0; i < index && child != nullptr; ++i) child = child->sibling;
  if (child == nullptr) Kz3DSetLastError(kModelErrorMissingData);
  return child;
}

int32_t Kz3DActorNodeGetBoneIndex(const Kz3DActorNode* node) {
  if (Missing(node)) return -1;
  // A node that is no bone answers -1 without recording an error, unlike a null node.
  return (node->flags & kActorIsBone) != 0 && node->bone != nullptr ? node->bone->index : -1;
}

const Matrix4* Kz3DActorNodeGetWorldMatrix(const Kz3DActorNode* node) {
  // Null has two meanings here: a node that is no bone gives it silently, while a bone node
  // without its bone record also records missing data. The result points into the bone and is not
  // a copy, so it follows later changes and must not outlive the bone.
  if (Missing(node) || (node->flags & kActorIsBone) == 0) return nullptr;
  if (Missing(node->bone, kModelErrorMissingData)) return nullptr;
  return &node->bone->world;
}

const Matrix4* Kz3DActorNodeGetInverseWorldMatrix(const Kz3DActorNode* node) {
  if (Missing(node) || (node->flags & kActorIsBone) == 0) return nullptr;
  if (Missing(node->bone, kModelErrorMissingData)) return nullptr;
  return &Kz3DBoneInverseWorld(*node->bone);
}

// The node is not const because reading may re-derive its values. The outputs are written even if
// the answer is false on account of an error recorded earlier.
bool Kz3DActorNodeGetRotation(Kz3DActorNode* node, float* x, float* y, float* z) {
  if (Missing(node) || Missing(x) || Missing(y) || Missing(z)) return false;
  if ((node->flags & kActorValuesStale) != 0) RederiveActorNodeValues(node);
  *x = node->rotation.x;
  *y = node->rotation.y;
  *z = node->rotation.z;
  return Kz3DNoError();
}

bool Kz3DActorNodeSetTranslation(Kz3DActorNode* node, float x, float y, float z) {
  if (Missing(node)) return false;
  // Must come before the new value is stored: it clears the stale flag, and with the flag still
  // set a later re-derivation would replace the new value by the matrix's old one.
  if ((node->flags & kActorValuesStale) != 0) RederiveActorNodeValues(node);
  const Vec3 value = {x, y, z};
  // The comparison is with the stored value, so small steps add up: from 0, a call with 0.0002 is
  // ignored (4e-8), and one with 0.0004 (1.6e-7) is taken.
  if (SquaredDistance(value, node->translation) > 1e-7f) {
    node->translation = value;
    SetBit(&node->flags, kActorTranslated, !IsZero(value));
    node->flags |= kActorMoved | kActorBuildMatrix;
  }
  return Kz3DNoError();
}

bool Kz3DActorNodeSetRotation(Kz3DActorNode* node, float x, float y, float z) {
  if (Missing(node)) return false;
  if ((node->flags & kActorValuesStale) != 0) RederiveActorNodeValues(node);
  const Vec3 value = {x, y, z};
  // The angles are compared as plain numbers, so the same orientation written a full turn away
  // counts as a change.
  if (SquaredDistance(value, node->rotation) > 1e-7f) {
    node->rotation = value;
    SetBit(&node->flags, kActorRotated, !IsZero(value));
    node->flags |= kActorMoved | kActorBuildMatrix;
  }
  return Kz3DNoError();
}

bool Kz3DActorNodeGetScale(const Kz3DActorNode* node, float* x, float* y, float* z) {
  if (Missing(node) || Missing(x) || Missing(y) || Missing(z)) return false;
  *x = node->scale.x;
  *y = node->scale.y;
  *z = node->scale.z;
  return Kz3DNoError();
}

bool Kz3DActorNodeSetScale(Kz3DActorNode* node, float x, float y, float z) {
  if (Missing(node)) return false;
  const Vec3 value = {x, y, z};
  // No re-derivation is needed, as RederiveActorNodeValues never writes the scale. The tolerance
  // is finer than for the other values, about 3e-6 in length.
  if (SquaredDistance(value, node->scale) > 1e-11f) {
    node->scale = value;
    // The neutral scale is 1, not 0, and the test is exact: the flag is dropped for exactly 1, 1,
    // 1.
    SetBit(&node->flags, kActorScaled, !(x == 1.0f && y == 1.0f && z == 1.0f));
    node->flags |= kActorScaleChanged | kActorBuildMatrix;
  }
  return Kz3DNoError();
}

bool Kz3DActorNodeIsDriven(const Kz3DActorNode* node) {
  return !Missing(node) && (node->flags & kActorDriven) != 0;
}

bool Kz3DActorNodeHasDeformer(const Kz3DActorNode* node) {
  return !Missing(node) && (node->flags & kActorHasDeformer) != 0;
}

int32_t Kz3DActorNodeGetBaseBone(const Kz3DActorNode* node) {
  // A node without a deformer counts as a bad argument here, whereas Kz3DActorNodeGetEnvelopeCount
  // answers 0 for it without an error.
  if (Missing(node) || (node->flags & kActorHasDeformer) == 0) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return -1;
  }
  if (node->deformer == nullptr || node->deformer->bones == nullptr || node->deformer->bone_count <= 0) {
    Kz3DSetLastError(kModelErrorMissingData);
    return -1;
  }
  return node->deformer->bones[0];
}

int32_t Kz3DActorNodeGetEnvelopeCount(const Kz3DActorNode* node) {
  if (Missing(node)) return -1;
  return (node->flags & kActorHasDeformer) != 0 && node->deformer != nullptr ? node->deformer->envelope_count
                                                                             : 0;
}

Kz3DEnvelope* Kz3DActorNodeGetEnvelope(const Kz3DActorNode* node, int32_t index) {
  if (Missing(node)) return nullptr;
  // A node without a deformer gives a bad argument here, not missing data as in
  // EnvelopeRangeError. An index in range can still return null if its slot is empty.
  if (node->deformer == nullptr || index < 0 || index >= node->deformer->envelope_count ||
      index >= kMaxEnvelopes) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return nullptr;
  }
  return node->deformer->envelopes[index];
}

const char* Kz3DEnvelopeGetName(const Kz3DEnvelope* envelope) {
  return Missing(envelope) ? nullptr : envelope->name;
}

bool Kz3DActorNodeShowEnvelope(Kz3DActorNode* node, int32_t index, bool show) {
  if (EnvelopeRangeError(node, index) != 0) return false;
  // One bit stands for one envelope: index 3 sets or clears 0x8 and leaves the others alone. The
  // answer is true even if an older error is recorded.
  SetBit(&node->deformer->envelope_mask, 1u << index, show);
  return true;
}

int32_t Kz3DActorNodeIsEnvelopeShown(const Kz3DActorNode* node, int32_t index) {
  if (EnvelopeRangeError(node, index) != 0) return -1;
  return (node->deformer->envelope_mask & (1u << index)) != 0 ? 1 : 0;
}

Kz3DEnvelopeHandle* Kz3DEnvelopeFind(const char* name, Kz3DActor* actor) {
  if (Missing(name) || Missing(actor)) return nullptr;
  Kz3DActorNode* root = Kz3DActorGetRoot(actor);
  if (root == nullptr) return nullptr;
  Kz3DActorNode* node = nullptr;
  int32_t index = -1;
  // No match gives null without an error of its own. The handle is allocated after the search, so
  // there is nothing to release on this path.
  if (!FindEnvelope(root, name, &node, &index)) return nullptr;
  Kz3DEnvelopeHandle* handle = KzModelNew<Kz3DEnvelopeHandle>();
  if (handle == nullptr) {
    Kz3DSetLastError(kModelErrorNoMemory);
    return nullptr;
  }
  // The handle remembers the node and the index, which lets Kz3DEnvelopeShow act without searching
  // again; it is therefore usable only while that actor's nodes exist.
  handle->actor = actor;
  handle->node = node;
  handle->name = KzModelCopyText(name);
  handle->index = index;
  return handle;
}

bool Kz3DEnvelopeShow(Kz3DEnvelopeHandle* handle, bool show) {
  if (Missing(handle)) return false;
  // Tested again because the handle may be older than the node's present state; a mismatch is
  // missing data, not a bad argument.
  if (handle->node == nullptr || handle->node->deformer == nullptr || handle->index < 0 ||
      handle->index >= handle->node->deformer->envelope_count) {
    Kz3DSetLastError(kModelErrorMissingData);
    return false;
  }
  return Kz3DActorNodeShowEnvelope(handle->node, handle->index, show);
}

Kz3DNode* Kz3DInstanceGetNode(const Kz3DInstance* instance) {
  return Missing(instance) ? nullptr : instance->model_root;
}

bool Kz3DInstanceRewind(Kz3DInstance* instance) {
  if (Missing(instance)) return false;
  instance->cursor = nullptr;
  // A null cursor alone cannot tell "before the first" from "after the last", so this flag marks
  // the former.
  instance->rewound = true;
  return Kz3DNoError();
}

Kz3DInstanceElement* Kz3DInstanceNextElement(Kz3DInstance* instance) {
  if (Missing(instance)) return nullptr;
  // After a rewind, elements A, B without a model node, and C are answered as A, C, null, and then
  // null again until the next rewind. The position lives in the instance, so two walks over the
  // same instance disturb each other.
  Kz3DInstanceElement* element = instance->rewound ? instance->first : instance->cursor;
  if (!instance->rewound && element != nullptr) element = element->next;
  instance->rewound = false;
  while (element != nullptr && element->model_node == nullptr) element = element->next;
  instance->cursor = element;
  return element;
}

Kz3DActorNode* Kz3DInstanceElementGetNode(const Kz3DInstanceElement* element) {
  return Missing(element) ? nullptr : element->node;
}

Kz3DNode* Kz3DInstanceElementGetModelNode(const Kz3DInstanceElement* element) {
  return Missing(element) ? nullptr : element->model_node;
}

bool Kz3DInstanceElementIsDriven(const Kz3DInstanceElement* element) {
  if (Missing(element)) return false;
  const bool driven = Kz3DActorNodeIsDriven(element->node);
  // A null node has already recorded a bad argument inside Kz3DActorNodeIsDriven; missing data is
  // recorded after it, because the element and not the caller's argument is at fault.
  if (element->node == nullptr) Kz3DSetLastError(kModelErrorMissingData);
  return driven;
}

bool Kz3DInstanceElementHasDeformer(const Kz3DInstanceElement* element) {
  if (Missing(element)) return false;
  const bool deformer = Kz3DActorNodeHasDeformer(element->node);
  if (element->node == nullptr) Kz3DSetLastError(kModelErrorMissingData);
  return deformer;
}

}  // namespace kwal
