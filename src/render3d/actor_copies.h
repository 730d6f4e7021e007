#pragma once
// Deep copies of actors and instances, so that every animated object can own
// its skeleton and bindings.

#include "render3d/actor_records.h"

namespace kwal {

// `Kz3DActorDuplicate`: a heap actor with copies of every node (names,
// deformers with their envelopes and vertex tables, bones), its node and
// deformer tables pointing into the copy, and the weight lists. Null for
// null, or (error 2) when memory runs out.
Kz3DActor* Kz3DActorDuplicate(const Kz3DActor* actor);

// `Kz3DInstanceDuplicate`: the instance bound to `actor` and `model_root`,
// its elements found again by name; the chain ends before an element whose
// node or model node is missing there. Every element copies all on its
// first apply. Null for null.
Kz3DInstance* Kz3DInstanceDuplicate(const Kz3DInstance* instance, Kz3DActor* actor, Kz3DNode* model_root);

}  // namespace kwal
