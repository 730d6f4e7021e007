#pragma once
// The 3D preview of the 2D screens: a small 3D scene (a character model in
// front of its own camera and lights) is drawn into an off-screen 1024 x 1024
// render target through a 640 x 480 viewport, and the result is drawn as a
// textured rectangle inside the screen. The target is made at game start
// and again after a device reset, and released at shut-down and on device
// loss; its device memory is taken when it is first asked for (HasPreviewTarget,
// BeginPreviewRender), so a run that shows no preview never holds it. It is
// drawn into only on frames that draw, and whoever draws into it finds it
// clear (transparent black, farthest depth).

#include <cstdint>

#include "platform/gfx/gfx_device.h"
#include "render3d/texture.h"

namespace kwal {

inline constexpr std::int32_t kPreviewTargetSize = 1024;
inline constexpr std::int32_t kPreviewViewportWidth = 640;
inline constexpr std::int32_t kPreviewViewportHeight = 480;

// `CreatePreviewTarget`: the texture and a depth-stencil surface of its size
// in the back buffer's depth format, made at their first use. Always 1 (a
// device that refuses leaves no target, and the preview then draws nothing).
int CreatePreviewTarget();
// `RecreatePreviewTarget`: after a device reset.
void RecreatePreviewTarget();
// `ReleasePreviewTarget`: shut-down and device loss.
void ReleasePreviewTarget();
// True when the target is there (made now if it was not yet).
bool HasPreviewTarget();
// Whether the target's texture and depth surface exist now (diagnostics:
// asks without making them).
bool PreviewTargetMade();
KzTexture* GetPreviewTexture();

// `ClearPreviewTarget`: once per game frame, on frames that draw: a target
// drawn into since its last clear is cleared. (A new one is cleared when it
// is first drawn into; one that stayed untouched is clear already.)
void ClearPreviewTarget();

// `BeginPreviewRender`: drawing goes into the target through the 640 x 480
// viewport, blending off, 2D drawn at once with point sampling and scaled to
// the viewport. 1 on success; 0 (nothing changed) on a frame that does not
// draw, without a target or when the device refuses.
int BeginPreviewRender();
// `EndPreviewRender`: drawing goes back to the back buffer with the blending,
// viewport and 2D scale it had. 1 on success; 0 without a target or when the
// back buffer cannot be bound.
int EndPreviewRender();

// `DrawPreviewImage`: the region (0, 0)-(width, height) of the target drawn
// at (x, y) with that size (nothing without a target, nor while nothing was
// drawn into it since it was made or last cleared: it is all transparent).
void DrawPreviewImage(float x, float y, float width, float height, float depth, std::uint32_t flags);
// `DrawPreviewImageInPlace`: the region (x, y)-(x + width, y + height) of the
// target drawn at the same place on the screen, so that several previews
// drawn into one target at their own places each show only their own part.
void DrawPreviewImageInPlace(float x, float y, float width, float height, float depth, std::uint32_t flags);

}  // namespace kwal
