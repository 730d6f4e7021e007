#pragma once
// The title-menu sheet: the main menu's films, messages and mode names, and
// its six-tile background picture. Lazy, no companions; only the main menu
// acquires it.

#include <array>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kTitleMenuSheetArchive = "fs2\\kwal_spr_titlemenu.zip";
inline constexpr int kTitleMenuSheetRows = 18;
extern const std::array<std::string_view, kTitleMenuSheetRows> kTitleMenuSheetTextures;

// The main menu's shortcut keys (DirectInput codes) for entries 0 to 2 and
// the letter each entry's film shows for it; the quit entry has none. The
// demo data draws its films from this table, so the picture and the key
// cannot part.
struct TitleMenuShortcut {
  int key_code;
  char letter;
};
inline constexpr TitleMenuShortcut kTitleMenuShortcuts[3] = {{0x22, 'G'}, {0x18, 'O'}, {0x12, 'E'}};

void AcquireTitleMenuSheet();
void ReleaseTitleMenuSheet();
bool LoadTitleMenuSheet();
void UnloadTitleMenuSheet();
ScreenSheet& TitleMenuSheet();

// Entries 0 to 3; another index draws nothing. Films are 64 x 64; messages
// and mode names 256 x 64, shown from their top-left corner to the fractions
// fx and fy of their size.
void DrawTitleMenuFilm(int index, float x, float y, float alpha);
void DrawTitleMenuMessage(int index, float x, float y, float alpha, float fx, float fy);
void DrawTitleMenuModeName(int index, float x, float y, float alpha, float fx, float fy);
// Two rows of three tiles (256, 256 and 128 wide, 256 high), 640 x 512 in
// all; each tile shows the fractions fx and fy of itself, and the tiles keep
// their full places.
void DrawTitleMenuBackground(float x, float y, float z, float fx, float fy, float alpha);

}  // namespace kwal
