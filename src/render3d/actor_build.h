#pragma once
// Making actors record by record (heap actors: copies, tools and tests) and
// releasing actors of either kind.

#include <cstdint>
#include <initializer_list>

#include "render3d/actor_records.h"

namespace kwal {

// A heap actor with a skeleton header of `node_count` node-table entries and
// `deformer_count` deformer-table entries (all null) and a weight-list table
// of `weight_lists` empty lists; null (error 2) when memory is short.
Kz3DActor* NewHeapActor(int32_t node_count, int32_t deformer_count, int32_t weight_lists);
// A node appended as the last child of `parent` (the skeleton's root when
// `parent` is null and the actor has none yet); null when memory is short.
Kz3DActorNode* AddActorNode(Kz3DActor* actor, Kz3DActorNode* parent, const char* name);
// Makes the node a bone (flag 0x400) with bone index `index`, claiming that
// node-table entry.
Kz3DBone* MakeActorBone(Kz3DActor* actor, Kz3DActorNode* node, int32_t index);
// Gives the node a deformer (flag 0x200) claiming deformer-table entry
// `index`, over the bones listed (the first is the base bone).
Kz3DDeformer* MakeActorDeformer(Kz3DActor* actor, Kz3DActorNode* node, int32_t index,
                                std::initializer_list<int32_t> bones);
// An envelope of `vertex_count` cleared skin vertices, shown.
Kz3DEnvelope* AddActorEnvelope(Kz3DDeformer* deformer, const char* name, int32_t vertex_count);
// Weight list `index`: the pairs and the closing bone -1.
bool SetActorWeightList(Kz3DActor* actor, int32_t index, std::initializer_list<Kz3DWeight> pairs);

// `Kz3DActorFree`: 0 for null, else 1. A loaded actor releases the records
// added to it after loading, then gives its arena back at once; a heap actor
// is released record by record.
int32_t Kz3DActorFree(Kz3DActor* actor);

// Frees one heap node's own parts (name, deformer with its envelopes and
// bone table, bone record); the node record itself is left.
void FreeActorNodeParts(Kz3DActorNode* node);

}  // namespace kwal
