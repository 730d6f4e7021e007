#pragma once
// The shared mask texture: a white texture of the system sheet's archive,
// drawn tinted for flat colour fills. Most sheets take it as a companion, so
// it is loaded while any of them is acquired.

#include <cstdint>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kSystemSheetArchive = "fs2\\kwal_spr_system.zip";
inline constexpr const char* kSystemMaskTexture = "kwal_spr_system_mask.dds";

void AcquireSystemMask();
void ReleaseSystemMask();
// False when the texture cannot be loaded.
bool LoadSystemMask();
void UnloadSystemMask();

// Null while not loaded.
KzTexture* SystemMaskTexture();
const ScreenSheet& SystemMaskSheet();

// `DrawSystemMaskRect`: a flat rectangle in the colour, anchor top left.
void DrawSystemMaskRect(uint32_t argb, float x, float y, float z, float w, float h);

}  // namespace kwal
