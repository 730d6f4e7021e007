#include "app/objects/shape_model_ref.h"

#include "app/shapes/shape_models.h"
#include "render3d/model_lifetime.h"

namespace kwal {

void InitShapeModelRef(ShapeModelRef& ref) {
  ref.flags = 0;
  ref.shape_set = -1;
  ref.animation = -1;
  ref.evaluated_time = 0.0f;
  ref.time = 0.0f;
  ref.speed = 1.0f;
  ref.models[0] = ref.models[1] = nullptr;
}

// Released copies are forgotten at once, so a second detach cannot release
// them again.
void DetachShapeModel(ShapeModelRef& ref) {
  if ((ref.flags & kShapeOwnsModels) != 0) {
    for (Kz3DModel*& model : ref.models) {
      if (model != nullptr) Kz3DModelRelease(model);
      model = nullptr;
    }
    ref.flags &= ~kShapeOwnsModels;
    return;
  }
  ReleaseShapeModelUser(ref.shape_set, &ref);
}

}  // namespace kwal
