/*
 * Keeps one eagerly loaded sheet whose single row is the white mask; the forwarding functions and
 * the rectangle fill reach it through one function-local instance, built on first use.
 */
#include "render2d/system_mask.h"

#include "render2d/sheet_rects.h"

namespace kwal {
namespace {

// SystemMaskTexture() addresses the mask by its position here, 0.
constexpr SheetRow kMaskRows[] = {
    {kSystemSheetArchive, kSystemMaskTexture},
};

ScreenSheet& Mask() {
  static ScreenSheet mask(kMaskRows, {.policy = SheetLoadPolicy::kEager});
  return mask;
}

}  // namespace

void AcquireSystemMask() { Mask().Acquire(); }
void ReleaseSystemMask() { Mask().Release(); }
bool LoadSystemMask() { return Mask().Load(); }
void UnloadSystemMask() { Mask().Unload(); }
KzTexture* SystemMaskTexture() { return Mask().Slot(0); }
const ScreenSheet& SystemMaskSheet() { return Mask(); }

void DrawSystemMaskRect(uint32_t argb, float x, float y, float z, float w, float h) {
  DrawTextureRect(argb, SystemMaskTexture(), x, y, z, w, h, kAnchorTopLeft);
}

}  // namespace kwal
