/*
 * Runs the shadow pass as a task: disp places the light, lets the registered casters queue their
 * volumes between BeginShadowVolumePasses and EndShadowVolumePasses, and darkens the counted
 * pixels last. The free functions reach the live manager through g_manager, so a registration or
 * light change made without a manager is dropped, not kept for later. The colour lives in the
 * shared shadow settings instead and can be set at any time, though a new manager sets it back to
 * its own default.
 */
#include "app/shadows/shadow_manager.h"

#include <algorithm>

#include "app/shadows/shadow_volumes.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "render3d/camera_view.h"
#include "render3d/render_core.h"
#include "render3d/scene_lights.h"

namespace kwal {
namespace {

CShadowManager* g_manager = nullptr;

}  // namespace

CShadowManager::CShadowManager() {
  putters.reserve(128);
  SetShadowColour(0x44000000);
  KzShadowQuadInit();
  GetShadowSettings().extrusion = 20.0f;
  g_manager = this;
  AddState(this, &CShadowManager::disp, 0x20004, "&CShadowManager::disp", this);
}

CShadowManager::~CShadowManager() {
  // A newer manager may have taken over the pointer, and destroying the older one must not clear
  // it.
  if (g_manager == this) g_manager = nullptr;
}

// With both angles 0 the two half turns cancel along z, and the light lies at camera.z - 1000.
Vec3 ShadowLightPosition(const Vec3& camera, std::int32_t x_angle, std::int32_t y_angle) {
  KzPushIdentity();
  KzTranslate(camera.x, camera.y, camera.z);
  KzRotateY(static_cast<Angle16>(y_angle + 0x8000));
  KzRotateX(static_cast<Angle16>(0x8000 - x_angle));
  Vec3 out{};
  KzTransformPoint(Vec3{0, 0, -1000.0f}, &out);
  KzPopMatrix();
  return out;
}

void CShadowManager::disp() {
  if (!KzIsStencilAvailable()) return;
  camera_position = GetCameraViewPosition();
  std::int32_t y_angle = 0;
  std::int32_t x_angle = 0;
  GetLightDirectionAngles(light_number, &y_angle, &x_angle);
  GetShadowSettings().light_position = ShadowLightPosition(camera_position, x_angle, y_angle);
  if (putters.empty()) return;
  KzClearShadowStencil();
  // A caster may unregister itself while putting its shadow; walk a copy.
  const std::vector<IShadowPutter*> casters = putters;
  BeginShadowVolumePasses();
  for (IShadowPutter* putter : casters) putter->PutShadow();
  EndShadowVolumePasses();
  DarkenShadowedPixels();
}

void CreateShadowManager(SYSTEM_TASK* list) { CreateTask<CShadowManager>(list, list->prev, list); }

CShadowManager* GetShadowManager() { return g_manager; }

void RegisterShadowPutter(IShadowPutter* putter) {
  if (g_manager != nullptr && putter != nullptr) g_manager->putters.push_back(putter);
}

void UnregisterShadowPutter(IShadowPutter* putter) {
  if (g_manager == nullptr || putter == nullptr) return;
  auto& list = g_manager->putters;
  // Only the first match goes, so a putter registered twice must be unregistered twice.
  const auto found = std::find_if(list.begin(), list.end(),
                                  [putter](IShadowPutter* entry) { return putter->IsSameObject(entry); });
  if (found != list.end()) list.erase(found);
}

void SetShadowLightNumber(int light) {
  if (g_manager != nullptr && light >= 0 && light < kSceneLightCount) g_manager->light_number = light;
}

void SetShadowManagerColour(std::uint32_t argb) { SetShadowColour(argb); }

}  // namespace kwal
