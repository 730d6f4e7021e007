#pragma once
// The system sheet: small pieces that screens of every kind share (the
// "offline" status pieces of the network panel, the confirmation window with
// its yes and no labels and selection bar) and the black shade drawn behind
// windows. Lazy: each texture loads on its first draw. Companion: the mask.

#include <array>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr int kSystemSheetRows = 12;
// The texture table (names only; the archive is the system sheet's).
extern const std::array<std::string_view, kSystemSheetRows> kSystemSheetTextures;

void AcquireSystemSheet();
void ReleaseSystemSheet();
bool LoadSystemSheet();
void UnloadSystemSheet();
ScreenSheet& SystemSheet();

// A flat black rectangle, top-left at x, y.
void DrawSystemShadeRect(float x, float y, float z, float w, float h, float alpha);
void DrawSystemOfflineIcon(float x, float y, float z, float alpha);
void DrawSystemOfflinePlate(float x, float y, float z);
void DrawSystemOfflineIconCut(float x, float y, float z);
// The texels from..to of a 32-texel-wide texture, (to - from) x 16 at x, y.
void DrawSystemOfflineIconSlice(float x, float y, float z, float from, float to);
// 16 x 16 centred on x, y.
void DrawSystemOfflineMark(float x, float y, float z, float alpha);
// The 512 x 128 frame centred on x, y, the yes label centred 20 below it and
// the no label 24 further down.
void DrawSystemConfirmWindow(float x, float y, float z, float alpha);
// 256 x 32 centred on x, y.
void DrawSystemSelectBar(float x, float y, float z, float alpha);

}  // namespace kwal
