#pragma once
// The side's 3D overlays are models of the model slot table placed in front
// of the camera, in camera space.

namespace kwal {

// One model of the overlay: translated, turned about the view axis (16-bit
// angles, the turn and then a roll, 0 for none), scaled per axis.
struct OverlayModelPlacement {
  int model = 0;  // model id
  float x = 0.0f, y = 0.0f, z = 0.0f;
  int rotation_z = 0;
  int roll = 0;
  float scale_x = 1.0f, scale_y = 1.0f, scale_z = 1.0f;
};

// Drawn from the current camera's camera-to-world matrix.
void DrawOverlayModel(const OverlayModelPlacement& placement);

}  // namespace kwal
