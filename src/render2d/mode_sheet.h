#pragma once
// The mode sheet: the films (picture panels), captions and cursor of the
// mode-selection screens. Lazy. Companion: the mask.
//
// The routines take a mode number 0 to 11: modes 0 to 5 the story pictures
// (numbered 01 to 05 and 07), modes 6 to 9 the survival ones, 10 and 11 the
// tutorial ones; any other mode draws nothing.

#include <array>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kModeSheetArchive = "fs2\\kwal_spr_mode.zip";
inline constexpr int kModeSheetRows = 40;
inline constexpr int kModeCount = 12;
// Row names; the texture is "kwal_spr_mode_" + name + ".dds".
extern const std::array<std::string_view, kModeSheetRows> kModeSheetRowNames;

void AcquireModeSheet();
void ReleaseModeSheet();
bool LoadModeSheet();
void UnloadModeSheet();
ScreenSheet& ModeSheet();

// Cursor 0 or 1: 64 x 64 at x, y, drawn additively.
void DrawModeCursor(float x, float y, int cursor, float alpha, float z);
// The mode's caption, 128 x 64 at x, y.
void DrawModeSelectLabel(int mode, float x, float y, float z, float alpha);
// The films show the top-left 200 x 200 texels of their 256 x 256 textures:
// 200 x scale square centred on (x + 100, y + 100), so at scale 1 exactly
// (x, y) to (x + 200, y + 200). The small films are 100 x scale square,
// centred on (x + 50, y + 50).
void DrawModeFilm(int mode, float x, float y, float z, float scale);
void DrawModeFilmSmall(int mode, float x, float y, float z, float scale);
void DrawModeFilmCannotPlay(float x, float y, float z, float scale);

// The rows the mode's pictures use (-1 for a mode outside 0..11).
int ModeFilmRow(int mode);
int ModeSmallFilmRow(int mode);
int ModeLabelRow(int mode);

}  // namespace kwal
