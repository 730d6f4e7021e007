#pragma once
// The demo sheet: the nine pictures of the tutorial's demonstration. Eager.
// Companion: the mask.

#include <array>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kDemoSheetArchive = "fs2\\kwal_spr_demo.zip";
inline constexpr int kDemoSheetRows = 9;
// Row n is picture n.
extern const std::array<std::string_view, kDemoSheetRows> kDemoSheetTextures;

void AcquireDemoSheet();
void ReleaseDemoSheet();
bool LoadDemoSheet();
void UnloadDemoSheet();
ScreenSheet& DemoSheet();

// Picture 0 to 8 at its own size, top left at x, y (a row the load missed
// loads now); another picture draws nothing.
void DrawDemoPicture(int picture, float x, float y, float z);

}  // namespace kwal
