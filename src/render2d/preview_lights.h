#pragma once
// The lights of the 3D preview: the scene's lights are pushed (kept, then
// switched off, with device light 8) while the preview draws by its own
// directional light, device light 9, and its own ambient colour, and popped
// afterwards. Pushes nest.

#include <cstddef>

namespace kwal {

inline constexpr unsigned kSceneExtraLight = 8;  // the stage's flashlight
inline constexpr unsigned kPreviewLight = 9;

// `PushSceneLights`, `PopSceneLights` (a pop of an empty stack changes nothing).
void PushSceneLights();
void PopSceneLights();
std::size_t GetSceneLightStackDepth();
// `SetPreviewAmbient`: each value 0..1.
void SetPreviewAmbient(float a, float r, float g, float b);
// `SetPreviewLight`: light 9 a directional light of that colour and
// direction, switched on.
void SetPreviewLight(float r, float g, float b, float a, float dx, float dy, float dz);

}  // namespace kwal
