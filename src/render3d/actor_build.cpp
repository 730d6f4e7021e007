/*
 * Builds an actor on the model heap one record at a time and takes actors apart again, whether
 * they were built that way, duplicated or loaded. NewHeapActor comes first, because the table
 * sizes it sets are the bounds the later calls test their indices against. Nodes belong to the
 * tree of child and sibling links under the skeleton's root, while the node and deformer tables
 * merely point into that tree. Release therefore walks the tree first and drops the tables
 * afterwards, with flags on the nodes and the actor deciding which records are deleted singly.
 */
#include "render3d/actor_build.h"

#include "render3d/model_alloc.h"
#include "render3d/model_arena.h"
#include "render3d/model_error.h"

namespace kwal {

namespace {

bool IsHeapRecord(const Kz3DActorNode& node) { return (node.flags & kActorInImage) == 0; }

// Nodes whose bone lies in `bones` no longer point at it, so that the bone
// goes with the array rather than on its own.
void DetachBlockBones(Kz3DActorNode* node, const Kz3DBone* bones) {
  const int32_t count = KzModelArrayCount(bones);
  for (; node != nullptr; node = node->sibling) {
    // A bone allocated on its own lies outside this range and stays attached, so
    // FreeActorNodeParts still deletes it.
    if (node->bone >= bones && node->bone < bones + count) node->bone = nullptr;
    DetachBlockBones(node->child, bones);
  }
}

void FreeNodeTree(Kz3DActorNode* node) {
  while (node != nullptr) {
    // The link is read first, because the node may be deleted below.
    Kz3DActorNode* next = node->sibling;
    FreeNodeTree(node->child);
    // Loaded nodes are skipped, but their children were still visited, since heap nodes may have
    // been added under them.
    if (IsHeapRecord(*node)) {
      FreeActorNodeParts(node);
      if ((node->flags & kActorNotOwnedMask) == 0) KzModelDelete(node);
    }
    node = next;
  }
}

}  // namespace

Kz3DActor* NewHeapActor(int32_t node_count, int32_t deformer_count, int32_t weight_lists) {
  Kz3DActor* actor = KzModelNew<Kz3DActor>();
  Kz3DSkeleton* skeleton = KzModelNew<Kz3DSkeleton>();
  Kz3DWeightTable* weights = KzModelNew<Kz3DWeightTable>();
  // The parts are hooked in before the check, so that one Kz3DActorFree can release a half-built
  // actor.
  if (actor != nullptr) {
    actor->skeleton = skeleton;
    actor->weights = weights;
  }
  bool complete = actor != nullptr && skeleton != nullptr && weights != nullptr;
  if (complete) {
    skeleton->node_count = node_count;
    skeleton->nodes = KzModelNewArray<Kz3DActorNode*>(node_count);
    skeleton->deformer_count = deformer_count;
    skeleton->deformers = KzModelNewArray<Kz3DActorNode*>(deformer_count);
    weights->count = weight_lists;
    weights->lists = KzModelNewArray<Kz3DWeight*>(weight_lists);
    complete = (node_count == 0 || skeleton->nodes != nullptr) &&
               (deformer_count == 0 || skeleton->deformers != nullptr) &&
               (weight_lists == 0 || weights->lists != nullptr);
  }
  if (!complete) {
    Kz3DSetLastError(kModelErrorNoMemory);
    if (actor != nullptr) {
      Kz3DActorFree(actor);
    } else {
      KzModelDelete(skeleton);
      KzModelDelete(weights);
    }
    return nullptr;
  }
  return actor;
}

Kz3DActorNode* AddActorNode(Kz3DActor* actor, Kz3DActorNode* parent, const char* name) {
  if (actor == nullptr || actor->skeleton == nullptr) return nullptr;
  Kz3DActorNode* node = KzModelNew<Kz3DActorNode>();
  if (node == nullptr) return nullptr;
  node->name = KzModelCopyText(name);
  node->parent = parent;
  if (parent == nullptr) {
    node->root = node;
    if (actor->skeleton->root == nullptr) actor->skeleton->root = node;
    return node;
  }
  node->root = parent->root;
  // Starting from the address of the child link makes the first child and a later one the same
  // case: with children A and B the walk ends at B's sibling link.
  Kz3DActorNode** link = &parent->child;
  while (*link != nullptr) link = &(*link)->sibling;
  *link = node;
  ++parent->child_count;
  return node;
}

Kz3DBone* MakeActorBone(Kz3DActor* actor, Kz3DActorNode* node, int32_t index) {
  if (actor == nullptr || node == nullptr || index < 0 || index >= actor->skeleton->node_count)
    return nullptr;
  if (node->bone == nullptr) node->bone = KzModelNew<Kz3DBone>();
  if (node->bone == nullptr) return nullptr;
  node->bone->index = index;
  node->flags |= kActorIsBone;
  actor->skeleton->nodes[index] = node;
  return node->bone;
}

Kz3DDeformer* MakeActorDeformer(Kz3DActor* actor, Kz3DActorNode* node, int32_t index,
                                std::initializer_list<int32_t> bones) {
  if (actor == nullptr || node == nullptr || index < 0 || index >= actor->skeleton->deformer_count ||
      node->deformer != nullptr) {
    return nullptr;
  }
  Kz3DDeformer* deformer = KzModelNew<Kz3DDeformer>();
  if (deformer == nullptr) return nullptr;
  deformer->index = index;
  deformer->bone_count = static_cast<int32_t>(bones.size());
  deformer->bones = KzModelNewArray<int32_t>(deformer->bone_count);
  int32_t i = 0;
  for (int32_t bone : bones) deformer->bones[i++] = bone;
  node->deformer = deformer;
  node->flags |= kActorHasDeformer;
  actor->skeleton->deformers[index] = node;
  return deformer;
}

Kz3DEnvelope* AddActorEnvelope(Kz3DDeformer* deformer, const char* name, int32_t vertex_count) {
  if (deformer == nullptr || deformer->envelope_count >= kMaxEnvelopes) return nullptr;
  Kz3DEnvelope* envelope = KzModelNew<Kz3DEnvelope>();
  if (envelope == nullptr) return nullptr;
  envelope->name = KzModelCopyText(name);
  envelope->vertex_count = vertex_count;
  envelope->vertices = KzModelNewArray<Kz3DSkinVertex>(vertex_count);
  // The bit must be set before the count grows: the third envelope, with a count of 2, gets bit
  // value 4 and slot 2.
  deformer->envelope_mask |= 1u << deformer->envelope_count;
  deformer->envelopes[deformer->envelope_count++] = envelope;
  return envelope;
}

bool SetActorWeightList(Kz3DActor* actor, int32_t index, std::initializer_list<Kz3DWeight> pairs) {
  if (actor == nullptr || actor->weights == nullptr || index < 0 || index >= actor->weights->count)
    return false;
  // Two pairs need three entries, because the closing one is stored too. The old list is untouched
  // until this allocation has succeeded.
  Kz3DWeight* list = KzModelNewArray<Kz3DWeight>(static_cast<int32_t>(pairs.size()) + 1);
  if (list == nullptr) return false;
  int32_t i = 0;
  for (const Kz3DWeight& pair : pairs) list[i++] = pair;
  list[i] = {-1, 0.0f};
  KzModelDeleteArray(actor->weights->lists[index]);
  actor->weights->lists[index] = list;
  return true;
}

void FreeActorNodeParts(Kz3DActorNode* node) {
  KzModelFree(node->name);
  node->name = nullptr;
  if (Kz3DDeformer* deformer = node->deformer) {
    // Walks the whole slot array rather than envelope_count, so a slot past the count must be null
    // or own an envelope.
    for (Kz3DEnvelope*& envelope : deformer->envelopes) {
      if (envelope == nullptr) continue;
      KzModelFree(envelope->name);
      KzModelDeleteArray(envelope->vertices);
      KzModelDelete(envelope);
      envelope = nullptr;
    }
    KzModelDeleteArray(deformer->bones);
    KzModelDelete(deformer);
  }
  node->deformer = nullptr;
  KzModelDelete(node->bone);
  node->bone = nullptr;
}

int32_t Kz3DActorFree(Kz3DActor* actor) {
  if (actor == nullptr) return 0;
  Kz3DSkeleton* skeleton = actor->skeleton;
  // Must precede the tree walk: otherwise each bone would be deleted through a pointer into
  // bone_block, which is freed as one array.
  if (skeleton != nullptr && skeleton->bone_block != nullptr) DetachBlockBones(skeleton->root, skeleton->bone_block);
  // Runs for loaded actors too, while their arena still holds the nodes the walk reads.
  if (skeleton != nullptr) FreeNodeTree(skeleton->root);
  if ((actor->flags & kActorLoadedImage) != 0) {
    // The actor record, its tables, lists and loaded nodes all lie in its
    // arena.
    auto* arena = static_cast<KzArena*>(actor->block);
    if (arena != nullptr) {
      KzArenaFreeAll(arena);
      KzModelDelete(arena);
    }
    return 1;
  }
  if (skeleton != nullptr) {
    KzModelDeleteArray(skeleton->nodes);
    KzModelDeleteArray(skeleton->deformers);
    KzModelDeleteArray(skeleton->node_block);
    KzModelDeleteArray(skeleton->bone_block);
    KzModelDelete(skeleton);
  }
  if (Kz3DWeightTable* weights = actor->weights) {
    // NewHeapActor sets the count before the table exists, so after a failed allocation a count of
    // 3 can stand beside a null table.
    for (int32_t i = 0; i < weights->count && weights->lists != nullptr; ++i)
      KzModelDeleteArray(weights->lists[i]);
    KzModelDeleteArray(weights->lists);
    KzModelDelete(weights);
  }
  // The record survives when kActorBlockGiven or kActorBlockKept is set, and must then not point
  // at freed tables.
  actor->skeleton = nullptr;
  actor->weights = nullptr;
  if ((actor->flags & (kActorBlockGiven | kActorBlockKept)) == 0) KzModelDelete(actor);
  return 1;
}

}  // namespace kwal
