#pragma once
// Stencil shadow volumes: each piece of a shadow shape is extruded away from
// the shadow light along its silhouette (with front and back caps) and
// counted into the stencil buffer, front faces up and back faces down; a
// full-screen quad in the shadow colour then darkens every pixel whose count
// ended above the clear value. Volumes draw through the shared quad index
// buffer in batches of at most its 4,096 quads.

#include <cstdint>
#include <vector>

#include "app/shadows/shadow_silhouette.h"
#include "app/shadows/svi_shape.h"
#include "engine/math_types.h"

namespace kwal {

inline constexpr std::uint8_t kShadowStencilClear = 70;

// The shadow settings.
struct ShadowSettings {
  float extrusion = 20.0f;
  std::uint32_t colour = 0x44000000;
  float alpha = static_cast<float>(0x44) / 255.0f;
  Vec3 light_position{};
};
ShadowSettings& GetShadowSettings();
void SetShadowColour(std::uint32_t argb);

// `KzDrawShadowVolumes`: builds and draws every piece's volume under the
// device's current world matrix; false when a build fails (a singular world
// matrix, a buffer the device refuses), which skips the rest of the shape.
bool KzDrawShadowVolumes(ShadowShape* shape);

// Between these two calls the volumes' counting passes are held back and
// drawn together at the end: every volume's front-face pass, then every
// back-face pass. The passes only add and subtract (wrapping) in the stencil
// buffer, which gives the same counts in any order, so the picture is the
// same; the renderer is spared two state changes per volume. The device's
// states after each KzDrawShadowVolumes are those of a drawn volume.
void BeginShadowVolumePasses();
void EndShadowVolumePasses();

// The volume's vertices: 4 per edge and 8 per cap triangle, 3 floats each.
void FillShadowVolume(const ShadowPiece& piece, const ShadowSilhouette& silhouette, const Vec3& light,
                      float extrusion, float* out);

// Volume records: a new one linked into each piece's ring (attach), and the
// ring head of each piece unlinked, its buffers released and freed (detach).
void AttachShadowVolumes(ShadowShape* shape);
void DetachShadowVolumes(ShadowShape* shape);

// `KzShadowQuadInit` (for the back-buffer size) and `KzShadowQuadRelease`.
bool KzShadowQuadInit();
void KzShadowQuadRelease();
// The stencil buffer cleared to 70.
void KzClearShadowStencil();
// Every pixel whose stencil count is above the clear value darkened with the
// shadow colour.
void DarkenShadowedPixels();

}  // namespace kwal
