#pragma once
// `CShadowManager`: one per stage (and per scene that shows shadows). Every
// frame it places the shadow light 1,000 units from the camera against the
// shadow light's direction, clears the stencil, has every registered caster
// put its shadow volumes, and darkens what they counted. Nothing is drawn
// without a stencil buffer or without casters.

#include <cstdint>
#include <vector>

#include "app/objects/shadow_putter.h"
#include "app/objects/system_task_level_check.h"
#include "engine/math_types.h"
#include "engine/task_system.h"

namespace kwal {

class CShadowManager : public virtual SystemTaskLevelCheck {
 public:
  CShadowManager();
  ~CShadowManager() override;

  void disp();

  std::vector<IShadowPutter*> putters;
  int light_number = 0;  // the scene light whose angles steer the shadows
  Vec3 camera_position{};
};

// `CreateShadowManager`: at the end of `list` (the stage build), published
// as the live manager, the darkening quad made for the back buffer.
void CreateShadowManager(SYSTEM_TASK* list);
CShadowManager* GetShadowManager();

// Casters of the live manager; nothing happens without one.
void RegisterShadowPutter(IShadowPutter* putter);
// The first entry the putter calls the same object.
void UnregisterShadowPutter(IShadowPutter* putter);

// `EVENT_CHG_SHDWLT_NO` and `EVENT_CHG_SHDWCOL`.
void SetShadowLightNumber(int light);
void SetShadowManagerColour(std::uint32_t argb);

// The shadow light's position for a camera at `camera` and a light at the
// two direction angles.
Vec3 ShadowLightPosition(const Vec3& camera, std::int32_t x_angle, std::int32_t y_angle);

}  // namespace kwal
