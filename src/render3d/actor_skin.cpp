/*
 * Blends the source vertices of the shown envelopes into deformed positions and normals that
 * follow the bones. For one deformer at a time, BuildPalette fills a matrix per bone in a palette
 * shared by all calls, then DeformEnvelope sums the weighted transforms. The bones' world matrices
 * and the scales must already be current from Kz3DActorUpdateWorld. Source vertices are only read,
 * so rounding does not build up from call to call.
 */
#include "render3d/actor_skin.h"

#include <cmath>
#include <vector>

#include "engine/matrix_stack.h"
#include "render3d/actor_passes.h"
#include "render3d/model_error.h"

namespace kwal {

namespace {

std::vector<Matrix4>& Palette() {
  static std::vector<Matrix4> palette;
  return palette;
}

bool MissingData() {
  Kz3DSetLastError(kModelErrorMissingData);
  return false;
}

float Reciprocal(float value) { return value != 0.0f ? 1.0f / value : 1.0f; }

void AddScaled(Vec3* sum, float w, const Vec3& v) {
  sum->x += w * v.x;
  sum->y += w * v.y;
  sum->z += w * v.z;
}

void Renormalise(Vec3* n) {
  const float squared = n->x * n->x + n->y * n->y + n->z * n->z;
  if (squared <= 1.1f && squared >= 0.9f) return;
  // Weights that cancel (or no weights at all) leave no direction to keep.
  if (squared == 0.0f) return;
  const float length = std::sqrt(squared);
  *n = {n->x / length, n->y / length, n->z / length};
}

// The palette of one deformer: for each of its bones, the matrix that takes
// a vertex from the bind pose into the deformer node's space now.
bool BuildPalette(const Kz3DSkeleton& skeleton, const Kz3DDeformer& deformer, int32_t own_bone) {
  std::vector<Matrix4>& palette = Palette();
  const int32_t base_index = deformer.bone_count > 0 && deformer.bones != nullptr ? deformer.bones[0] : -1;
  if (base_index < 0 || base_index >= skeleton.node_count || skeleton.nodes[base_index] == nullptr ||
      skeleton.nodes[base_index]->bone == nullptr) {
    return false;
  }
  Kz3DBone& base = *skeleton.nodes[base_index]->bone;
  // The product reads from right to left, as a vertex meets it: bind_pose takes it out of the
  // deformer's space, inverse_bind into the bone, then come the bone's scale and world matrix. M0
  // brings it back through the base bone and divides out the deformer's scale, so a scale.x of 2
  // becomes a factor of 0.5.
  KzLoadIdentity();
  KzScale(Reciprocal(deformer.scale.x), Reciprocal(deformer.scale.y), Reciprocal(deformer.scale.z));
  KzMultMatrix(deformer.base2);
  KzMultMatrix(Kz3DBoneInverseWorld(base));
  // The copy beneath the top keeps M0 intact, so KzLoadParentMatrix can restart each bone from it.
  // Pushes made before the loop must be popped again for that to hold.
  KzPushMatrix(nullptr);  // M0

  KzPushMatrix(&base.bind);
  KzMultMatrix(deformer.base);
  Matrix4 bind_pose;
  KzStoreMatrix(&bind_pose);
  KzPopMatrix();

  for (int32_t i = 0; i < deformer.bone_count; ++i) {
    const int32_t d = deformer.bones[i];
    if (d < 0 || d >= skeleton.node_count) continue;
    if (d == own_bone || skeleton.nodes[d] == nullptr || skeleton.nodes[d]->bone == nullptr) {
      palette[d] = kIdentityMatrix;
      continue;
    }
    const Kz3DBone& bone = *skeleton.nodes[d]->bone;
    KzLoadParentMatrix();
    KzMultMatrix(bone.world);
    KzScale(bone.current_scale.x, bone.current_scale.y, bone.current_scale.z);
    KzMultMatrix(bone.inverse_bind);
    KzMultMatrix(bind_pose);
    KzStoreMatrix(&palette[d]);
  }
  KzPopMatrix();  // M0
  return true;
}

void DeformEnvelope(const Kz3DSkeleton& skeleton, const Kz3DWeightTable& weights, Kz3DEnvelope& envelope,
                    int32_t own_bone, int32_t* loaded_bone) {
  const std::vector<Matrix4>& palette = Palette();
  for (int32_t v = 0; v < envelope.vertex_count; ++v) {
    Kz3DSkinVertex& vertex = envelope.vertices[v];
    vertex.position = {0, 0, 0};
    vertex.normal = {0, 0, 0};
    const Kz3DWeight* list = vertex.weight_list >= 0 && vertex.weight_list < weights.count
                                 ? weights.lists[vertex.weight_list]
                                 : nullptr;
    // The weights are used as they stand: 0.25 and 0.75 on transformed x values of 4 and 8 give 7,
    // while a sum below 1 pulls the vertex towards the origin. A vertex with no list ends at the
    // origin with a zero normal.
    for (const Kz3DWeight* pair = list; pair != nullptr && pair->bone != -1; ++pair) {
      const int32_t d = pair->bone;
      // Source vertices are already in the deformer node's space, so its own bone adds them
      // untransformed.
      if (d == own_bone) {
        AddScaled(&vertex.position, pair->weight, vertex.source_position);
        AddScaled(&vertex.normal, pair->weight, vertex.source_normal);
        continue;
      }
      if (d < 0 || d >= skeleton.node_count) continue;
      if (d != *loaded_bone) {
        KzLoadMatrixFrom(palette[d]);
        *loaded_bone = d;
      }
      Vec3 point;
      Vec3 direction;
      KzTransformPoint(vertex.source_position, &point);
      KzTransformNormal(vertex.source_normal, &direction);
      AddScaled(&vertex.position, pair->weight, point);
      AddScaled(&vertex.normal, pair->weight, direction);
    }
    Renormalise(&vertex.normal);
  }
}

}  // namespace

bool Kz3DActorSkin(Kz3DActor* actor) {
  if (actor == nullptr) {
    Kz3DSetLastError(kModelErrorBadArgument);
    return false;
  }
  const Kz3DSkeleton* skeleton = actor->skeleton;
  const Kz3DWeightTable* weights = actor->weights;
  if (skeleton == nullptr || skeleton->nodes == nullptr || skeleton->deformers == nullptr ||
      weights == nullptr || weights->count <= 0 || weights->lists == nullptr) {
    return MissingData();
  }
  // Every index below node_count gets a slot, so that range check is enough before indexing the
  // palette.
  Palette().assign(static_cast<size_t>(skeleton->node_count), kIdentityMatrix);
  for (int32_t k = 0; k < skeleton->deformer_count; ++k) {
    Kz3DActorNode* node = skeleton->deformers[k];
    if (node == nullptr) continue;
    if (node->deformer == nullptr) return MissingData();
    const int32_t own_bone =
        (node->flags & kActorIsBone) != 0 && node->bone != nullptr ? node->bone->index : -1;
    KzPushMatrix(nullptr);  // the caller's matrix
    const bool built = BuildPalette(*skeleton, *node->deformer, own_bone);
    if (built) {
      // Reset for each deformer, since the same bone index has another palette matrix there.
      // Within one deformer it spares reloading a matrix across vertices and envelopes.
      int32_t loaded_bone = -1;
      for (int32_t i = 0; i < node->deformer->envelope_count && i < kMaxEnvelopes; ++i) {
        Kz3DEnvelope* envelope = node->deformer->envelopes[i];
        if ((node->deformer->envelope_mask & (1u << i)) == 0 || envelope == nullptr) continue;
        DeformEnvelope(*skeleton, *weights, *envelope, own_bone, &loaded_bone);
      }
    }
    // Popped before a failure is returned, so the caller's matrix is back on either path.
    KzPopMatrix();
    if (!built) return MissingData();
  }
  return Kz3DNoError();
}

}  // namespace kwal
