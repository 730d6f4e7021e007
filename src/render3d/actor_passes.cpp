/*
 * Works in two passes over an actor's node tree, with the matrix stack holding the parent's matrix
 * and the vector s the scale gathered from the root. Forward turns local transforms into bone
 * world matrices and gathered scales; Backward reads those and writes local matrices and scales
 * relative to the parent, so it has to run second. Forward raises kActorBuildMatrix on bones whose
 * local matrix must be stored again, and Backward clears it. Bone inverses are made on demand.
 */
#include "render3d/actor_passes.h"

#include "engine/matrix_inverse.h"
#include "engine/matrix_stack.h"
#include "render3d/model_error.h"

namespace kwal {

namespace {

bool SameScale(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
Vec3 Times(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// The inverse of the rigid part of a world matrix.
Matrix4 OrthonormalInverse(const Matrix4& m) {
  KzPushMatrix(&m);
  KzInvertOrthonormal();
  Matrix4 inverse;
  KzStoreMatrix(&inverse);
  KzPopMatrix();
  return inverse;
}

void Forward(Kz3DActorNode* node, Kz3DActorNode* root, bool forced, Vec3 s) {
  KzPushMatrix(nullptr);
  // A null root marks the outermost call. Starting from identity makes the world matrices relative
  // to the actor, whatever matrix the caller had loaded.
  if (root == nullptr) {
    KzLoadIdentity();
    root = node;
  }
  bool changed = forced;
  if ((node->flags & kActorIsBone) == 0 || node->bone == nullptr) {
    ApplyActorNodeTransform(*node, &s);
    if ((node->flags & kActorHasDeformer) != 0) node->flags |= kActorBuildMatrix;
  } else if (node->bone->fixed == 0) {
    Kz3DBone& bone = *node->bone;
    changed = forced || !SameScale(s, bone.bind_scale);
    // The stored translation was measured under bind_scale, so a new inherited scale has to
    // stretch it: with bind_scale.x 2, s.x 3 and an offset of 4, the ratio 1.5 gives 6. A matrix
    // built from values skips this, as ApplyActorNodeTransform multiplies the translation by s
    // itself.
    if (changed && (node->flags & kActorBuildMatrix) == 0) {
      const float ratio[3] = {s.x / bone.bind_scale.x, s.y / bone.bind_scale.y, s.z / bone.bind_scale.z};
      for (int axis = 0; axis < 3; ++axis) node->local.m[3][axis] *= ratio[axis];
    }
    ApplyActorNodeTransform(*node, &s);
    // Raised only after the transform was applied, or this bone could switch from its stored
    // matrix to its values. It makes Backward refresh the local matrix and bind_scale.
    if (changed) node->flags |= kActorBuildMatrix;
    KzStoreMatrix(&bone.world);
    bone.inverse_world_stale = 1;
  } else {
    KzLoadMatrixFrom(node->bone->world);
    node->flags |= kActorValuesStale;
  }
  if ((node->flags & kActorIsBone) != 0 && node->bone != nullptr) node->bone->current_scale = s;
  if ((node->flags & kActorHasDeformer) != 0 && node->deformer != nullptr) node->deformer->scale = s;
  for (Kz3DActorNode* child = node->child; child != nullptr; child = child->sibling)
    Forward(child, root, changed, s);
  KzPopMatrix();
}

// Stores `m` as the node's local matrix when any of its first three columns
// moved by more than the tolerance; counts the change.
void StoreLocal(Kz3DActorNode* node, const Matrix4& m) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) {
      const float d = m.m[r][c] - node->local.m[r][c];
      // The difference is squared, so the tolerance is about 0.0003 per entry: 0.0002 gives 4e-8
      // and is ignored, 0.001 gives 1e-6 and stores the whole matrix. Slow drift still adds up
      // against the stored matrix until it passes.
      if (d * d > 1e-7f) {
        node->local = m;
        ++node->matrix_changes;
        return;
      }
    }
  }
}

void StoreScale(Kz3DActorNode* node, const Vec3& scale) {
  const float dx = scale.x - node->scale.x, dy = scale.y - node->scale.y, dz = scale.z - node->scale.z;
  if (dx * dx + dy * dy + dz * dz > 1e-11f) {
    node->scale = scale;
    const bool unit = scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f;
    node->flags = unit ? node->flags & ~kActorScaled : node->flags | kActorScaled;
    ++node->scale_changes;
  } else if ((node->flags & kActorScaleChanged) != 0) {
    ++node->scale_changes;
  }
  node->flags &= ~kActorScaleChanged;
}

// Takes the parent's scale out of a gathered one: 6 under a parent of 2 gives 3. A zero parent
// component leaves the value undivided.
Vec3 Divided(const Vec3& a, const Vec3& b) {
  return {b.x != 0.0f ? a.x / b.x : a.x, b.y != 0.0f ? a.y / b.y : a.y, b.z != 0.0f ? a.z / b.z : a.z};
}

// Local = the world matrix relative to the current (parent) matrix.
Matrix4 RelativeToCurrent(const Matrix4& world) {
  // A copy is inverted, so the parent matrix on the stack stays intact. Callers must use this
  // before loading the node's own world matrix, or the result would be relative to the node
  // itself.
  Matrix4 parent_inverse = *KzGetCurrentMatrix();
  KzInvertMatrix(&parent_inverse);
  KzPushMatrix(&parent_inverse);
  KzMultMatrix(world);
  Matrix4 local;
  KzStoreMatrix(&local);
  KzPopMatrix();
  return local;
}

void Backward(Kz3DActorNode* node, Kz3DActorNode* root, Kz3DActorNode** nodes, int32_t node_count, Vec3 s) {
  KzPushMatrix(nullptr);
  if (root == nullptr) {
    KzLoadIdentity();
    root = node;
  }
  const bool bone = (node->flags & kActorIsBone) != 0 && node->bone != nullptr;
  const bool deformer = (node->flags & kActorHasDeformer) != 0 && node->deformer != nullptr;
  if (!bone && !deformer) {
    ApplyActorNodeTransform(*node, &s);
  } else if (!bone) {
    // A deformer node that is no bone follows its base bone: its world is the bone's world times
    // the deformer's base. Without a usable base the error is recorded, but the walk goes on with
    // the node's own transform, so its children are still reached.
    const int32_t base_index = node->deformer->bone_count > 0 ? node->deformer->bones[0] : -1;
    Kz3DActorNode* base = base_index >= 0 && base_index < node_count ? nodes[base_index] : nullptr;
    if (base == nullptr || base->bone == nullptr) {
      Kz3DSetLastError(kModelErrorMissingData);
      ApplyActorNodeTransform(*node, &s);
    } else {
      KzPushMatrix(&base->bone->world);
      KzMultMatrix(node->deformer->base);
      Matrix4 world;
      KzStoreMatrix(&world);
      KzPopMatrix();
      StoreLocal(node, RelativeToCurrent(world));
      StoreScale(node, Divided(node->deformer->scale, s));
      node->flags = (node->flags & ~kActorBuildMatrix) | kActorValuesStale;
      KzLoadMatrixFrom(world);
      s = node->deformer->scale;
    }
  } else {
    Kz3DBone& record = *node->bone;
    // bind_scale takes the parent's s together with the new local matrix, because Forward later
    // rescales the stored translation against it. Hence s may be replaced only further down.
    if ((node->flags & (kActorBuildMatrix | kActorMoved)) != 0) {
      StoreLocal(node, RelativeToCurrent(record.world));
      record.bind_scale = s;
      node->flags &= ~(kActorBuildMatrix | kActorMoved);
    }
    if ((node->flags & (kActorScaleFromOutside | kActorScaleChanged)) != 0) {
      StoreScale(node, Divided(record.current_scale, s));
      node->flags &= ~(kActorScaleFromOutside | kActorScaleChanged);
    }
    KzLoadMatrixFrom(record.world);
    s = record.current_scale;
  }
  for (Kz3DActorNode* child = node->child; child != nullptr; child = child->sibling) {
    Backward(child, root, nodes, node_count, s);
  }
  KzPopMatrix();
}

}  // namespace

const Matrix4& Kz3DBoneInverseWorld(Kz3DBone& bone) {
  if (bone.inverse_world_stale != 0) {
    bone.inverse_world = OrthonormalInverse(bone.world);
    bone.inverse_world_stale = 0;
  }
  return bone.inverse_world;
}

void ApplyActorNodeTransform(const Kz3DActorNode& node, Vec3* s) {
  // A built matrix leaves out the node's scale, which travels in s instead. The translation uses
  // the parent's s before the node's own scale is multiplied in: with translation.x 2, scale.x 5
  // and s.x 3 the node moves 6 and its children get 15.
  if ((node.flags & kActorBuildMatrix) != 0) {
    if ((node.flags & kActorTranslated) != 0) {
      KzTranslate(node.translation.x * s->x, node.translation.y * s->y, node.translation.z * s->z);
    }
    if ((node.flags & kActorRotated) != 0) {
      KzRotateZRad(node.rotation.z);
      KzRotateYRad(node.rotation.y);
      KzRotateXRad(node.rotation.x);
    }
  } else {
    KzMultMatrix(node.local);
  }
  if ((node.flags & kActorScaleFromOutside) != 0 && node.bone != nullptr) {
    *s = node.bone->current_scale;
  } else if ((node.flags & kActorScaled) != 0) {
    *s = Times(*s, node.scale);
  }
}

bool Kz3DActorUpdateWorld(Kz3DActor* actor) {
  if (actor == nullptr || actor->skeleton == nullptr) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return false;
  }
  if (actor->skeleton->root != nullptr) Forward(actor->skeleton->root, nullptr, false, {1, 1, 1});
  return Kz3DNoError();
}

bool Kz3DActorUpdateLocal(Kz3DActor* actor) {
  if (actor == nullptr || actor->skeleton == nullptr) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return false;
  }
  Kz3DSkeleton& skeleton = *actor->skeleton;
  if (skeleton.root != nullptr)
    Backward(skeleton.root, nullptr, skeleton.nodes, skeleton.node_count, {1, 1, 1});
  return Kz3DNoError();
}

}  // namespace kwal
