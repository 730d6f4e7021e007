#pragma once
// STAND-IN for the shadows and the scene lights until they land: nothing is
// drawn; every call only reports itself. Their code replaces this file; its
// callers stay.

#include <cstdint>

namespace kwal {

// Shadows: `ResetShadowRegistry` (every scene change) and the release of the
// full-screen shadow quad (`KzShadowQuadRelease`, shut-down).
void ResetShadowRegistry();
void KzShadowQuadRelease();

// Scene lights to their defaults (game-wide initialisation, every scene change).
void InitSceneLights();

// What the 3D preview's light stack asks of the scene-light table: a copy of
// its eight lights and ambient colour, all eight switched off and applied,
// the copy put back and applied, the ambient colour set, the table applied.
// There is no table yet, so nothing is kept.
struct SceneLightTableCopy {};
SceneLightTableCopy CopySceneLightTable();
void SwitchOffSceneLights();
void RestoreSceneLightTable(const SceneLightTableCopy& copy);
void SetSceneAmbientColour(std::uint32_t argb);
void ApplySceneLights();

}  // namespace kwal
