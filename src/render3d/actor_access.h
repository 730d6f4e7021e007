#pragma once
// Reading and writing actor nodes, finding and showing envelopes, and walking
// an instance's elements. A null argument records error 1 (bad argument) and
// missing data inside the actor error 11, and the functions answer null, 0,
// -1 or false; those that answer "no error recorded" answer false once any
// code is recorded (model_error.h).

#include <cstdint>

#include "render3d/actor_records.h"
#include "render3d/envelope_handle.h"

namespace kwal {

Kz3DActorNode* Kz3DActorGetRoot(const Kz3DActor* actor);
Kz3DActorNode* Kz3DActorFindNode(const Kz3DActor* actor, const char* name);
Kz3DActorNode* Kz3DActorGetNode(const Kz3DActor* actor, int32_t bone_index);
int32_t Kz3DActorGetNodeCount(const Kz3DActor* actor);
int32_t Kz3DActorGetDeformerCount(const Kz3DActor* actor);
Kz3DActorNode* Kz3DActorGetDeformerNode(const Kz3DActor* actor, int32_t index);

const char* Kz3DActorNodeGetName(const Kz3DActorNode* node);
Kz3DActorNode* Kz3DActorNodeGetParent(const Kz3DActorNode* node);
int32_t Kz3DActorNodeGetChildCount(const Kz3DActorNode* node);
Kz3DActorNode* Kz3DActorNodeGetChild(const Kz3DActorNode* node, int32_t index);
int32_t Kz3DActorNodeGetBoneIndex(const Kz3DActorNode* node);
const Matrix4* Kz3DActorNodeGetWorldMatrix(const Kz3DActorNode* node);
const Matrix4* Kz3DActorNodeGetInverseWorldMatrix(const Kz3DActorNode* node);

// The setters change a value only when it moved by more than the tolerance
// (squared difference above 1e-7, 1e-11 for the scale) and then mark the node
// for the next passes. Translation and rotation are first re-derived from the
// local matrix when the values are stale (flag 0x8000).
bool Kz3DActorNodeGetRotation(Kz3DActorNode* node, float* x, float* y, float* z);
bool Kz3DActorNodeSetTranslation(Kz3DActorNode* node, float x, float y, float z);
bool Kz3DActorNodeSetRotation(Kz3DActorNode* node, float x, float y, float z);
bool Kz3DActorNodeGetScale(const Kz3DActorNode* node, float* x, float* y, float* z);
bool Kz3DActorNodeSetScale(Kz3DActorNode* node, float x, float y, float z);

bool Kz3DActorNodeIsDriven(const Kz3DActorNode* node);
bool Kz3DActorNodeHasDeformer(const Kz3DActorNode* node);
int32_t Kz3DActorNodeGetBaseBone(const Kz3DActorNode* node);
int32_t Kz3DActorNodeGetEnvelopeCount(const Kz3DActorNode* node);
Kz3DEnvelope* Kz3DActorNodeGetEnvelope(const Kz3DActorNode* node, int32_t index);
const char* Kz3DEnvelopeGetName(const Kz3DEnvelope* envelope);
bool Kz3DActorNodeShowEnvelope(Kz3DActorNode* node, int32_t index, bool show);
// 1 shown, 0 hidden, -1 with the errors of Kz3DActorNodeShowEnvelope.
int32_t Kz3DActorNodeIsEnvelopeShown(const Kz3DActorNode* node, int32_t index);

// `Kz3DEnvelopeFind`: a handle on the first envelope of that name, searching
// the deformer nodes depth first; null when none (or when memory is short).
Kz3DEnvelopeHandle* Kz3DEnvelopeFind(const char* name, Kz3DActor* actor);
bool Kz3DEnvelopeShow(Kz3DEnvelopeHandle* handle, bool show);

Kz3DNode* Kz3DInstanceGetNode(const Kz3DInstance* instance);
bool Kz3DInstanceRewind(Kz3DInstance* instance);
// The next element whose model node is set; null after the last.
Kz3DInstanceElement* Kz3DInstanceNextElement(Kz3DInstance* instance);
Kz3DActorNode* Kz3DInstanceElementGetNode(const Kz3DInstanceElement* element);
Kz3DNode* Kz3DInstanceElementGetModelNode(const Kz3DInstanceElement* element);
bool Kz3DInstanceElementIsDriven(const Kz3DInstanceElement* element);
bool Kz3DInstanceElementHasDeformer(const Kz3DInstanceElement* element);

// Re-derives translation and rotation from the local matrix (flag 0x8000).
void RederiveActorNodeValues(Kz3DActorNode* node);

}  // namespace kwal
