#pragma once
// The two passes over an actor's node tree that motion playback runs every
// frame after writing rotations and translations: the forward pass computes
// every bone's world matrix (and its inverse), the backward pass turns world
// matrices back into the local matrices and scales that the model instance
// copies into the drawn node tree. Both work on the matrix stack and leave
// the current matrix as they found it.

#include "render3d/actor_records.h"

namespace kwal {

// `Kz3DActorUpdateWorld`: true while no error is recorded; error 1 for a
// null actor or skeleton.
bool Kz3DActorUpdateWorld(Kz3DActor* actor);
// `Kz3DActorUpdateLocal`: the same errors.
bool Kz3DActorUpdateLocal(Kz3DActor* actor);

// The inverse of the rigid part of the bone's world matrix, made again when
// the forward pass has moved the bone since.
const Matrix4& Kz3DBoneInverseWorld(Kz3DBone& bone);

// A node's local transform applied to the current matrix (built from its
// values with the translation times `s`, or its local matrix), and the scale
// handed to its children updated.
void ApplyActorNodeTransform(const Kz3DActorNode& node, Vec3* s);

}  // namespace kwal
