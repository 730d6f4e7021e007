#pragma once
// Envelope handles: a name that picks one envelope of an actor, so that game
// code can show or hide a swappable body part.

#include <cstdint>

#include "render3d/actor_records.h"

namespace kwal {

struct Kz3DEnvelopeHandle {
  Kz3DActor* actor = nullptr;
  Kz3DActorNode* node = nullptr;  // the deformer node that carries the envelope
  char* name = nullptr;           // own copy
  int32_t index = -1;
};

// `Kz3DEnvelopeRelease`: the name copy and the handle; null does nothing.
void Kz3DEnvelopeRelease(Kz3DEnvelopeHandle* handle);

}  // namespace kwal
