#pragma once
// STAND-IN for the render core, the draw list, the shadows, the scene lights
// and the debug font until the 3D renderer lands: nothing is drawn; every
// call only reports itself. The renderer replaces this file; its callers
// stay.

#include <cstdint>

namespace kwal {

// Render core.
void KzUseWBuffer();
// Begins a drawing pass; true when the device began it.
bool KzBeginScene();
void KzEndScene();
// The viewport as fractions of the back buffer, and in pixels.
void KzSetViewportRel(float x, float y, float width, float height);
void KzSetViewport(int x, int y, int width, int height);
void KzSetZEnable(int enable);
void KzSetZWriteEnable(int enable);
void KzSetAlphaBlendEnable(int enable);
void KzSetAlphaTestEnable(int enable);
void KzSetDefaultTextureAlpha();
void KzSetDefaultLightingStates();
void KzClear(std::uint32_t colour);

// 2D quads: the 640 x 480 virtual screen and the offset of everything drawn
// in 2D.
void KzSetVirtualScreenSize(int width, int height);
void KzSetScreenOffset(float x, float y);

// Draw list.
void KzFlushDrawListFirstPass();
void KzFlushDrawListSecondPass();
void KzResetDrawList();

// Shadows: `ResetShadowRegistry` (every scene change) and the release of the
// full-screen shadow quad (`KzShadowQuadRelease`, shut-down).
void ResetShadowRegistry();
void KzShadowQuadRelease();

// Scene lights to their defaults (game-wide initialisation, every scene change).
void InitSceneLights();

// The on-screen text printer's font.
void KzCreateDebugFont();
void KzReleaseDebugFont();

}  // namespace kwal
