#pragma once
// STAND-IN until the model code lands: the release calls of model trees,
// actors, instances, envelope handles and models that the object bases make
// when they die. The records themselves belong to the model code; here they
// are only names. Every stand-in does nothing with a null handle; with any
// other handle it only tells the recorder (tests watch the calls through it).
// When the model code arrives, its own headers replace this one and
// model_release_stubs.cpp goes away.

#include <functional>
#include <string_view>

namespace kwal {

struct Kz3DNode;
struct Kz3DActor;
struct Kz3DInstance;
struct Kz3DEnvelopeHandle;
struct Kz3DModel;

bool Kz3DNodeReleaseTextures(Kz3DNode* node);
bool Kz3DNodeRelease(Kz3DNode* node);
int Kz3DActorFree(Kz3DActor* actor);
void Kz3DInstanceDelete(Kz3DInstance* instance);
void Kz3DEnvelopeRelease(Kz3DEnvelopeHandle* handle);
void Kz3DModelRelease(Kz3DModel* model);

// Told the name of each stand-in call made with a non-null handle, and the handle.
using ModelStandInRecorder = std::function<void(std::string_view call, const void* handle)>;
// An empty function stops the recording.
void SetModelStandInRecorder(ModelStandInRecorder recorder);
// Used by the other stand-ins of the object services.
void RecordModelStandInCall(std::string_view call, const void* handle);

}  // namespace kwal
