#pragma once
// STAND-IN for the 3D preview of the 2D screens until it lands: there is no
// preview render target. The preview code replaces this file; its callers
// stay.

namespace kwal {

// `CreatePreviewTarget` (game initialisation), `ReleasePreviewTarget`
// (shut-down), and the preview's step in the first step of the game frame.
void CreatePreviewTarget();
void ReleasePreviewTarget();
void UpdatePreviewTarget();

}  // namespace kwal
