// STAND-IN: see model_release_stubs.h.
#include "render3d/model_release_stubs.h"

#include <utility>

namespace kwal {
namespace {

// The function-local static is built on first use, so a recorder can be set even during static
// initialisation.
ModelStandInRecorder& Recorder() {
  static ModelStandInRecorder recorder;
  return recorder;
}

}  // namespace

void SetModelStandInRecorder(ModelStandInRecorder recorder) { Recorder() = std::move(recorder); }

void RecordModelStandInCall(std::string_view call, const void* handle) {
  // The recorder is tested before the call because invoking an empty std::function throws.
  if (handle != nullptr && Recorder()) Recorder()(call, handle);
}

bool Kz3DNodeReleaseTextures(Kz3DNode* node) {
  RecordModelStandInCall("Kz3DNodeReleaseTextures", node);
  return true;
}

bool Kz3DNodeRelease(Kz3DNode* node) {
  RecordModelStandInCall("Kz3DNodeRelease", node);
  // Reports whether there was a node, while Kz3DNodeReleaseTextures above returns true for null as
  // well.
  return node != nullptr;
}

int Kz3DActorFree(Kz3DActor* actor) {
  RecordModelStandInCall("Kz3DActorFree", actor);
  return 0;
}

void Kz3DInstanceDelete(Kz3DInstance* instance) { RecordModelStandInCall("Kz3DInstanceDelete", instance); }

void Kz3DEnvelopeRelease(Kz3DEnvelopeHandle* handle) {
  RecordModelStandInCall("Kz3DEnvelopeRelease", handle);
}

void Kz3DModelRelease(Kz3DModel* model) { RecordModelStandInCall("Kz3DModelRelease", model); }

}  // namespace kwal
