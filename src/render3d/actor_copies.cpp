/*
 * Makes deep copies of actors and binds copies of instances to another actor and model. An actor's
 * tree is counted first, then copied into one block of nodes and one of bones, and only then are
 * the index tables translated by walking both trees in step. The helpers share a `complete` flag:
 * a failed allocation clears it while copying goes on, and Kz3DActorDuplicate releases the
 * half-built result at the end. Instances take another way, finding their nodes by name in the
 * actor and model they are given.
 */
#include "render3d/actor_copies.h"

#include <cstring>

#include "render3d/actor_access.h"
#include "render3d/actor_build.h"
#include "render3d/actor_instance.h"
#include "render3d/model_alloc.h"
#include "render3d/model_error.h"

namespace kwal {

namespace {

template <class T>
T* CopyArray(const T* source, int32_t count, bool* complete) {
  // Null or empty input gives null and leaves `complete` alone; only a failed allocation clears
  // it. Pointers inside T are copied as they are, so the caller must replace them.
  if (source == nullptr || count <= 0) return nullptr;
  T* copy = KzModelNewArray<T>(count);
  if (copy == nullptr) {
    *complete = false;
    return nullptr;
  }
  std::memcpy(copy, source, sizeof(T) * static_cast<size_t>(count));
  return copy;
}

char* CopyText(const char* text, bool* complete) {
  if (text == nullptr) return nullptr;
  char* copy = KzModelCopyText(text);
  if (copy == nullptr) *complete = false;
  return copy;
}

Kz3DDeformer* CopyDeformer(const Kz3DDeformer& source, bool* complete) {
  // This copies the matrices and counts but also the source's pointers, which the lines below
  // replace one by one.
  Kz3DDeformer* copy = KzModelNew<Kz3DDeformer>(source);
  if (copy == nullptr) {
    *complete = false;
    return nullptr;
  }
  copy->bones = CopyArray(source.bones, source.bone_count, complete);
  for (int32_t i = 0; i < kMaxEnvelopes; ++i) {
    // Cleared even past envelope_count: FreeActorNodeParts walks the whole array and would
    // otherwise free the source's envelopes with the copy.
    copy->envelopes[i] = nullptr;
    const Kz3DEnvelope* envelope = i < source.envelope_count ? source.envelopes[i] : nullptr;
    if (envelope == nullptr) continue;
    Kz3DEnvelope* envelope_copy = KzModelNew<Kz3DEnvelope>();
    if (envelope_copy == nullptr) {
      *complete = false;
      continue;
    }
    envelope_copy->name = CopyText(envelope->name, complete);
    envelope_copy->vertex_count = envelope->vertex_count;
    envelope_copy->vertices = CopyArray(envelope->vertices, envelope->vertex_count, complete);
    for (int32_t v = 0; v < envelope_copy->vertex_count && envelope_copy->vertices != nullptr; ++v) {
      envelope_copy->vertices[v].reserved = 0;
    }
    copy->envelopes[i] = envelope_copy;
  }
  return copy;
}

// The nodes of the chain starting at `node` and below it, and how many of
// them have a bone.
void CountChain(const Kz3DActorNode* node, int32_t* nodes, int32_t* bones) {
  for (; node != nullptr; node = node->sibling) {
    // CopyChain must visit the same nodes, since these totals size its two blocks.
    ++*nodes;
    if (node->bone != nullptr) ++*bones;
    CountChain(node->child, nodes, bones);
  }
}

// The arrays a copy's nodes and bones are taken from, in the order they are
// made: the order the actor passes walk them.
struct CopySlots {
  Kz3DActorNode* nodes = nullptr;
  int32_t node_count = 0;
  int32_t nodes_used = 0;
  Kz3DBone* bones = nullptr;
  int32_t bone_count = 0;
  int32_t bones_used = 0;
};

// Copies the chain starting at `source` (children before siblings).
Kz3DActorNode* CopyChain(const Kz3DActorNode* source, Kz3DActorNode* parent, Kz3DActorNode** root,
                         CopySlots* slots, bool* complete) {
  Kz3DActorNode* first = nullptr;
  Kz3DActorNode** link = &first;
  for (; source != nullptr; source = source->sibling) {
    if (slots->nodes_used >= slots->node_count) {
      *complete = false;
      break;
    }
    Kz3DActorNode* copy = &slots->nodes[slots->nodes_used++];
    *copy = *source;
    // The source's storage flags do not apply to the copy. The new flag marks a record inside
    // node_block, which Kz3DActorFree deletes as one array.
    copy->flags = (copy->flags & ~(kActorInImage | kActorNotOwnedMask)) | kActorInCopyBlock;
    copy->name = CopyText(source->name, complete);
    copy->parent = parent;
    // The first node copied becomes the root, and the shared pointer carries it through the
    // recursion.
    if (*root == nullptr) *root = copy;
    copy->root = *root;
    copy->deformer = source->deformer != nullptr ? CopyDeformer(*source->deformer, complete) : nullptr;
    copy->bone = nullptr;
    if (source->bone != nullptr) {
      if (slots->bones_used < slots->bone_count) {
        copy->bone = &slots->bones[slots->bones_used++];
        *copy->bone = *source->bone;
      } else {
        *complete = false;
      }
    }
    // Cleared before the node is linked in: after a failure Kz3DActorFree walks this tree and must
    // not stray into the source's nodes.
    copy->child = nullptr;
    copy->sibling = nullptr;
    *link = copy;
    link = &copy->sibling;
    // A with children B and C and a sibling D takes slots 0, 1, 2 and 3 in the order A, B, C, D.
    copy->child = CopyChain(source->child, copy, root, slots, complete);
  }
  return first;
}

// The node of `copy` at the place `target` has in `source`.
Kz3DActorNode* Counterpart(const Kz3DActorNode* source, Kz3DActorNode* copy, const Kz3DActorNode* target) {
  // Both trees have the same shape, so walking them in step pairs up the nodes without comparing
  // names, which may be missing or repeated.
  for (; source != nullptr && copy != nullptr; source = source->sibling, copy = copy->sibling) {
    if (source == target) return copy;
    if (Kz3DActorNode* found = Counterpart(source->child, copy->child, target)) return found;
  }
  return nullptr;
}

Kz3DActorNode** CopyTable(Kz3DActorNode* const* table, int32_t count, const Kz3DActorNode* source_root,
                          Kz3DActorNode* copy_root, bool* complete) {
  if (table == nullptr || count <= 0) return nullptr;
  Kz3DActorNode** copy = KzModelNewArray<Kz3DActorNode*>(count);
  if (copy == nullptr) {
    *complete = false;
    return nullptr;
  }
  for (int32_t i = 0; i < count; ++i) {
    // Looks each entry up from the root, so the cost grows with entries times nodes. Without a
    // copied tree the entries come out null.
    copy[i] = table[i] != nullptr ? Counterpart(source_root, copy_root, table[i]) : nullptr;
  }
  return copy;
}

Kz3DVertexMap* CopyVertexMap(const Kz3DVertexMap* source, bool* complete) {
  if (source == nullptr) return nullptr;
  Kz3DVertexMap* copy = KzModelNew<Kz3DVertexMap>(*source);
  if (copy == nullptr) {
    *complete = false;
    return nullptr;
  }
  copy->meshes = CopyArray(source->meshes, source->mesh_count, complete);
  for (int32_t m = 0; m < copy->mesh_count && copy->meshes != nullptr; ++m) {
    Kz3DMeshMap& mesh = copy->meshes[m];
    // Until this line the copied mesh still points at the source's groups.
    mesh.groups = CopyArray(source->meshes[m].groups, mesh.group_count, complete);
    for (int32_t g = 0; g < mesh.group_count && mesh.groups != nullptr; ++g) {
      const Kz3DGroupMap& group = source->meshes[m].groups[g];
      // The full capacity is copied, so the field stays true for the new array.
      mesh.groups[g].pairs = CopyArray(group.pairs, group.capacity, complete);
    }
  }
  return copy;
}

}  // namespace

Kz3DActor* Kz3DActorDuplicate(const Kz3DActor* actor) {
  if (actor == nullptr) return nullptr;
  Kz3DActor* copy = KzModelNew<Kz3DActor>();
  if (copy == nullptr) {
    Kz3DSetLastError(kModelErrorNoMemory);
    return nullptr;
  }
  // The copy lives on the heap even when its source was loaded, so Kz3DActorFree must not look for
  // an arena or a borrowed block.
  copy->flags = actor->flags & ~(kActorLoadedImage | kActorBlockGiven | kActorBlockKept);
  bool complete = true;
  if (const Kz3DSkeleton* skeleton = actor->skeleton) {
    copy->skeleton = KzModelNew<Kz3DSkeleton>();
    if (copy->skeleton == nullptr) {
      complete = false;
    } else {
      Kz3DSkeleton& out = *copy->skeleton;
      out.node_count = skeleton->node_count;
      out.deformer_count = skeleton->deformer_count;
      CopySlots slots;
      CountChain(skeleton->root, &slots.node_count, &slots.bone_count);
      out.node_block = slots.nodes = KzModelNewArray<Kz3DActorNode>(slots.node_count);
      out.bone_block = slots.bones = KzModelNewArray<Kz3DBone>(slots.bone_count);
      if ((slots.node_count > 0 && slots.nodes == nullptr) || (slots.bone_count > 0 && slots.bones == nullptr))
        complete = false;
      Kz3DActorNode* root = nullptr;
      if (complete) out.root = CopyChain(skeleton->root, nullptr, &root, &slots, &complete);
      // The tables come after the tree, because their entries are found by comparing positions in
      // both trees.
      out.nodes = CopyTable(skeleton->nodes, skeleton->node_count, skeleton->root, out.root, &complete);
      out.deformers =
          CopyTable(skeleton->deformers, skeleton->deformer_count, skeleton->root, out.root, &complete);
    }
  }
  if (const Kz3DWeightTable* weights = actor->weights) {
    copy->weights = KzModelNew<Kz3DWeightTable>();
    if (copy->weights == nullptr) {
      complete = false;
    } else {
      copy->weights->count = weights->count;
      copy->weights->lists = KzModelNewArray<Kz3DWeight*>(weights->count);
      for (int32_t i = 0; i < weights->count && copy->weights->lists != nullptr && weights->lists != nullptr;
           ++i) {
        const Kz3DWeight* list = weights->lists[i];
        if (list == nullptr) continue;
        // The closing pair counts: bones 0, 4, -1 give a length of 3. A list without -1 would be
        // read past its end.
        int32_t length = 1;
        while (list[length - 1].bone != -1) ++length;
        copy->weights->lists[i] = CopyArray(list, length, &complete);
      }
    }
  }
  if (!complete) {
    Kz3DSetLastError(kModelErrorNoMemory);
    Kz3DActorFree(copy);
    return nullptr;
  }
  return copy;
}

Kz3DInstance* Kz3DInstanceDuplicate(const Kz3DInstance* instance, Kz3DActor* actor, Kz3DNode* model_root) {
  if (instance == nullptr) return nullptr;
  Kz3DInstance* copy = KzModelNew<Kz3DInstance>();
  if (copy == nullptr) {
    Kz3DSetLastError(kModelErrorNoMemory);
    return nullptr;
  }
  copy->flags = instance->flags;
  copy->element_count = instance->element_count;
  // Both are borrowed, not copied; names are looked up in them below.
  copy->actor = actor;
  copy->model_root = model_root;
  Kz3DInstanceElement** link = &copy->first;
  for (const Kz3DInstanceElement* source = instance->first; source != nullptr; source = source->next) {
    Kz3DActorNode* node = source->node != nullptr && source->node->name != nullptr
                              ? Kz3DActorFindNode(actor, source->node->name)
                              : nullptr;
    Kz3DNode* model_node =
        source->model_node != nullptr && source->model_node->name != nullptr && model_root != nullptr
            ? Kz3DNodeFind(model_root, source->model_node->name)
            : nullptr;
    // Ends the chain instead of skipping the element, so the elements after it are left out as
    // well.
    if (node == nullptr || model_node == nullptr) break;
    Kz3DInstanceElement* element = KzModelNew<Kz3DInstanceElement>();
    if (element == nullptr) break;
    element->flags = source->flags | kElementCopyAll;
    element->mesh_map_mask = source->mesh_map_mask;
    element->node = node;
    element->model_node = model_node;
    bool complete = true;
    element->name = CopyText(source->name, &complete);
    for (int32_t i = 0; i < kMaxEnvelopes; ++i) element->maps[i] = CopyVertexMap(source->maps[i], &complete);
    *link = element;
    link = &element->next;
    // The element is linked already, so the copy is returned with it as its last one and the error
    // recorded.
    if (!complete) {
      Kz3DSetLastError(kModelErrorNoMemory);
      break;
    }
  }
  GatherInstanceElements(copy);
  return copy;
}

}  // namespace kwal
