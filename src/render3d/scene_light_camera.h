#pragma once
// The camera's three angles as the scene lights read them for the main
// light's texture matrix. The camera gives them each frame before it updates
// the lights; until then they are 0.

#include <cstdint>

namespace kwal {

struct SceneLightCameraAngles {
  std::int32_t x = 0, y = 0, z = 0;
};

void SetSceneLightCameraAngles(std::int32_t x, std::int32_t y, std::int32_t z);
SceneLightCameraAngles GetSceneLightCameraAngles();

}  // namespace kwal
