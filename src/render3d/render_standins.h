#pragma once
// STAND-IN for the shadows until they land: nothing is drawn; every call
// only reports itself. Their code replaces this file; its callers stay.

namespace kwal {

// Shadows: `ResetShadowRegistry` (every scene change) and the release of the
// full-screen shadow quad (`KzShadowQuadRelease`, shut-down).
void ResetShadowRegistry();
void KzShadowQuadRelease();

}  // namespace kwal
