#pragma once
// Model instances: the binding of one actor to one node tree. The builder
// makes an element for every bone or deformer node that has a node of the
// same name in the tree, and a vertex map for every envelope whose model the
// tree's node carries (one envelope per call, so that a body binds over
// several frames). Applying the instance copies the actor's pose and skinned
// vertices into the tree.

#include "render3d/actor_records.h"

namespace kwal {

// `Kz3DInstanceApply`: for each element, the actor node's local matrix and
// scale (when changed, or all on the first apply), the envelopes' shown
// models, and the mapped vertices' positions and normals. True while no
// error is recorded; an empty vertex map ends the walk with error 11.
bool Kz3DInstanceApply(Kz3DInstance* instance);

// `Kz3DInstanceDelete`: every element (name, vertex maps) and the instance.
void Kz3DInstanceDelete(Kz3DInstance* instance);

// Moves a finished instance's elements into one array in chain order, so
// that applying it walks one block; the chain stays as it is when memory is
// short. Applying and deleting work the same either way.
void GatherInstanceElements(Kz3DInstance* instance);

struct Kz3DInstanceBuilder;

// `Kz3DInstanceBuilderCreate`: false and null when memory is short (error 2)
// or an argument is null (error 1).
bool Kz3DInstanceBuilderCreate(Kz3DInstanceBuilder** builder, Kz3DActor* actor, Kz3DNode* model);
// `Kz3DInstanceBuilderStep`: walks on to the next envelope to match,
// creating the elements met on the way; `done` once the walk passed the last
// node.
bool Kz3DInstanceBuilderStep(Kz3DInstanceBuilder* builder, bool* done);
// `Kz3DInstanceBuilderMatch`: the vertex map of the envelope the last step found.
bool Kz3DInstanceBuilderMatch(Kz3DInstanceBuilder* builder);
// `Kz3DInstanceBuilderTake`: the instance (null when no element was made).
bool Kz3DInstanceBuilderTake(Kz3DInstanceBuilder* builder, Kz3DInstance** instance);
// `Kz3DInstanceBuilderFree`: the builder, and an instance not taken.
bool Kz3DInstanceBuilderFree(Kz3DInstanceBuilder* builder);

// The whole build in one call (tools and tests): null when no element was made.
Kz3DInstance* BuildInstance(Kz3DActor* actor, Kz3DNode* model);

}  // namespace kwal
