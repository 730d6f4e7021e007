#include "boss/boss2/boss2_lights.h"

#include <cmath>

#include "boss/boss2/boss2_rules.h"

namespace kwal {

void StepBoss2Lights(Boss2LightHeights& lights, float camera_y, int form) {
  const float t = std::fabs(camera_y - lights.light1_y);
  const float m = std::fabs(camera_y - lights.light2_y);
  const int side = Boss2TrackBackward(form) ? 1 : -1;
  const float step = 100.0f * static_cast<float>(side);
  if (side != lights.last_side) {
    if (m > t) {
      lights.light2_y = lights.light1_y + step;
      lights.moved = 2;
    } else {
      lights.light1_y = lights.light2_y + step;
      lights.moved = 1;
    }
  }
  // The distances are those before the turn-round jump, as the lights were
  // measured once per frame.
  if (lights.moved == 2 && m < 10.0f) {
    lights.light1_y = lights.light2_y + step;
    lights.moved = 1;
  } else if (lights.moved == 1 && t < 10.0f) {
    lights.light2_y = lights.light1_y + step;
    lights.moved = 2;
  }
  lights.last_side = side;
}

}  // namespace kwal
