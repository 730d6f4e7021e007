/*
 * Steps the animation and then tests, in the same call, whether the camera point or an event
 * cancel ends the task.
 */
#include "world/puts/dynamic_put_task.h"

#include "engine/matrix_stack.h"
#include "engine/task_system.h"
#include "world/camera_point.h"
#include "world/put_cancel.h"

namespace kwal {

void TDynamicPut::ctrl() {
  AdvanceTime(1.0f);
  if (IsCameraAtPathPoint(kDynamicPutEndPoint) || IsEventCancelFrame()) KillSelf();
}

void TDynamicPut::disp() {
  KzLoadIdentity();
  Draw(world);
}

TDynamicPut* CreateDynamicPut(std::int32_t animation) { return SpawnTask<TDynamicPut>(animation); }

}  // namespace kwal
