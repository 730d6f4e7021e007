// STAND-IN: see object_services.h.
#include "app/objects/object_services.h"

#include "render3d/model_release_stubs.h"

namespace kwal {

void ReleaseModelSetUser(std::int16_t model_set, const MotObjTask* user) {
  if (model_set < 0) return;
  RecordModelStandInCall("ReleaseModelSetUser", user);
}

void ReleaseShapeModelUser(std::int16_t shape_set, const ShapeModelRef* user) {
  if (shape_set < 0) return;
  RecordModelStandInCall("ReleaseShapeModelUser", user);
}

}  // namespace kwal
