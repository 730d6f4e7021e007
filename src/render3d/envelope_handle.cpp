/*
 * Frees the handle's own copy of the name before the handle holding it.
 */
#include "render3d/envelope_handle.h"

#include "render3d/model_alloc.h"

namespace kwal {

void Kz3DEnvelopeRelease(Kz3DEnvelopeHandle* handle) {
  if (handle == nullptr) return;
  KzModelFree(handle->name);
  KzModelDelete(handle);
}

}  // namespace kwal
