#pragma once
// The flashlight of some story scenes: device light 8, beside the eight
// scene lights, a spot at the camera aimed through the screen point of the
// last shot. Play switches it off every frame and on again in the scenes
// that use it, so it follows the camera and the aim frame by frame.

namespace kwal {

// Device light 8 off.
void DisableFlashlight();
// Device light 8 a spot at the camera position, aimed at the world point that
// the screen point (320 + aim x, 240 - aim y) of the 640 x 480 layout
// unprojects to at the far depth, and switched on.
void EnableFlashlight(float aim_x, float aim_y);

}  // namespace kwal
