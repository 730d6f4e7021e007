// STAND-IN: see object_services.h.
#include "app/objects/object_services.h"

#include <utility>

namespace kwal {
namespace {

// The static inside the function is built on the first call, so it is ready however early a
// recorder is set.
PoolStandInRecorder& Recorder() {
  static PoolStandInRecorder recorder;
  return recorder;
}

// Calling an empty std::function would throw, hence the test.
void Record(std::string_view call, const void* user) {
  if (Recorder()) Recorder()(call, user);
}

}  // namespace

void SetPoolStandInRecorder(PoolStandInRecorder recorder) { Recorder() = std::move(recorder); }

void ReleaseShapeModelUser(std::int16_t shape_set, const ShapeModelRef* user) {
  if (shape_set < 0) return;
  Record("ReleaseShapeModelUser", user);
}

}  // namespace kwal
