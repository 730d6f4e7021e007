#pragma once
// The two shaft lights of the second boss's fight keep stepping ahead of the
// camera, 100 units apart, in the direction the track runs: whichever light
// the camera has reached jumps past the other one.

namespace kwal {

struct Boss2LightHeights {
  float light1_y = 20.0f;
  float light2_y = 120.0f;
  int moved = 1;       // the light that jumped last: 1 or 2
  int last_side = -1;  // 1 while the track runs backward (the camera rises), else -1
};

// One frame of the leapfrog for a camera at `camera_y` in `form`. The caller
// skips it during the leap and the summon lighting.
void StepBoss2Lights(Boss2LightHeights& lights, float camera_y, int form);

}  // namespace kwal
