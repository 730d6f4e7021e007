#pragma once
// The key-guide sheet: the 1024 x 32 strips at the bottom of menus and
// screens that say which key decides, goes back, skips and so on (each with
// a dimmed variant), and the small panel of key captions. Eager, leaving
// filled slots as they are, with a request entry; no companion. Its draws
// never load: a row the load missed stays undrawn.

#include <array>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kKeyInfoSheetArchive = "fs2\\kwal_spr_keyinfo.zip";
inline constexpr int kKeyInfoSheetRows = 58;
// Row names; the texture is "kwal_spr_keyinfo_" + name + ".dds".
extern const std::array<std::string_view, kKeyInfoSheetRows> kKeyInfoSheetRowNames;
inline constexpr float kKeyInfoBarDepth = 0.00002f;

void AcquireKeyInfoSheet();
void ReleaseKeyInfoSheet();
bool LoadKeyInfoSheet();
// Drops every sheet's pending requests first.
void UnloadKeyInfoSheet();
// Warms the strip the game modes show ("04") a few frames ahead.
void RequestKeyInfoTexture();
ScreenSheet& KeyInfoSheet();

// The strip row as a 1024 x 32 quad, top left at x, y.
void DrawKeyInfoBar(int row, float alpha, float x, float y);
// The key-caption panel ("decide" and "back"): at the place of its first
// call for the rest of the run; later calls' x and y are not used.
void DrawKeyInfoPanel(float x, float y, float alpha, float z);
// Lets the next panel draw take its place again.
void ForgetKeyInfoPanelPosition();

}  // namespace kwal
