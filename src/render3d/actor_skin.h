#pragma once
// Skinning on the CPU: every shown envelope of every deformer node of the
// actor gets its vertices deformed by the bones of its deformer, weighted by
// the vertices' weight lists. The result is in the deformer node's own space.

#include "render3d/actor_records.h"

namespace kwal {

// `Kz3DActorSkin`: true while no error is recorded. Error 1 for a null
// actor; error 11 when the skeleton, its node or deformer table, or the
// weight lists are missing, or a deformer node has no deformer (the nodes
// after it are skipped). A deformed normal whose squared length leaves
// 0.9 .. 1.1 is renormalised; a zero normal stays zero.
bool Kz3DActorSkin(Kz3DActor* actor);

}  // namespace kwal
