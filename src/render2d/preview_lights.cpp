/*
 * Sets the scene's lights aside while a preview draws, and puts them back afterwards. A push keeps
 * a copy of the light table and the state of device light 8 on a stack before switching them off;
 * a pop restores the newest entry, so the two must pair. Between them the caller sets the ambient
 * colour and light 9.
 */
#include "render2d/preview_lights.h"

#include <vector>

#include "render3d/render_core.h"
#include "render3d/scene_lights.h"

namespace kwal {
namespace {

using namespace platform;

struct PushedLights {
  SceneLightTable scene;
  std::int32_t extra_light_on = 0;
};

std::vector<PushedLights>& Stack() {
  static std::vector<PushedLights> stack;
  return stack;
}

// Truncates, then wraps instead of clamping: 0.5 gives 127, while 1.1 gives 280, kept as 24.
// Values must therefore stay within 0 to 1.
std::uint32_t ColourByte(float value) {
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(value * 255.0f)) & 0xFF;
}

}  // namespace

void PushSceneLights() {
  PushedLights pushed;
  pushed.scene = CopySceneLightTable();
  SwitchOffSceneLights();
  if (GfxDevice* device = KzGetDevice(); device != nullptr) {
    // A failed query counts as off, so the pop does not switch on a light of unknown state.
    if (Failed(device->GetLightEnable(kSceneExtraLight, &pushed.extra_light_on))) pushed.extra_light_on = 0;
    device->LightEnable(kSceneExtraLight, 0);
  }
  Stack().push_back(pushed);
}

void PopSceneLights() {
  if (Stack().empty()) return;
  const PushedLights pushed = Stack().back();
  Stack().pop_back();
  RestoreSceneLightTable(pushed.scene);
  if (GfxDevice* device = KzGetDevice(); device != nullptr) {
    device->LightEnable(kSceneExtraLight, pushed.extra_light_on != 0 ? 1 : 0);
    // A nested pop switches light 9 off too, so an outer preview has to set its light again.
    device->LightEnable(kPreviewLight, 0);
  }
}

std::size_t GetSceneLightStackDepth() { return Stack().size(); }

void SetPreviewAmbient(float a, float r, float g, float b) {
  SetSceneAmbientColour((ColourByte(a) << 24) | (ColourByte(r) << 16) | (ColourByte(g) << 8) | ColourByte(b));
}

void SetPreviewLight(float r, float g, float b, float a, float dx, float dy, float dz) {
  if (GfxDevice* device = KzGetDevice(); device != nullptr) {
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {r, g, b, a};
    light.Direction = {dx, dy, dz};
    device->SetLight(kPreviewLight, &light);
    device->LightEnable(kPreviewLight, 1);
  }
  ApplySceneLights();
}

}  // namespace kwal
