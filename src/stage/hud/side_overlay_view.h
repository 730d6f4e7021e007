#pragma once
// The view of a side's on-screen 3D parts (its muzzle flashes and its damage
// splash): whatever the stage's lights and camera lens, they are lit by a
// light of their own shining along the camera's view and drawn through a
// 45-degree lens. The scene lights and the camera's projection come back
// when the view closes.

#include "render3d/scene_lights.h"

namespace kwal {

inline constexpr float kSideOverlayFieldOfView = 45.0f;
// Light 1 of the overlay: white, half of it ambient.
inline constexpr int kSideOverlayLight = 1;
inline constexpr float kSideOverlayDiffuse = 1.0f;
inline constexpr float kSideOverlayAmbient = 0.5f;

class SideOverlayView {
 public:
  // Saves the scene lights; lights 1 to 5 on, light 1 directional along the
  // camera's view; the lights applied and the overlay's projection set.
  SideOverlayView();
  ~SideOverlayView();
  SideOverlayView(const SideOverlayView&) = delete;
  SideOverlayView& operator=(const SideOverlayView&) = delete;

 private:
  SceneLightTable saved_;
};

}  // namespace kwal
