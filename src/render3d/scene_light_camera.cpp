/*
 * Holds one file-local triple of angles; the setter replaces all three, the getter returns a copy.
 */
#include "render3d/scene_light_camera.h"

namespace kwal {
namespace {

SceneLightCameraAngles g_angles;

}  // namespace

void SetSceneLightCameraAngles(std::int32_t x, std::int32_t y, std::int32_t z) { g_angles = {x, y, z}; }

SceneLightCameraAngles GetSceneLightCameraAngles() { return g_angles; }

}  // namespace kwal
