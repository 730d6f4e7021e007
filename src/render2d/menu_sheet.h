#pragma once
// The menu sheet: the window art that menu screens share: message boxes and
// panels in several colours (nine-slice boxes) with their soft glows, tiled
// open boxes, cursors and arrows, the yes and no labels with their cursor,
// title plates, the navigator's talk box, the player board and the film
// cursors of the mode screens. Lazy, with a request entry. Companion: the
// mask. The name, player-select and survival sheets take it as theirs.
//
// Boxes take their top-left corner; colours are white with the alpha given
// unless an ARGB is given.

#include <array>
#include <cstdint>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kMenuSheetArchive = "fs2\\kwal_spr_menu.zip";
inline constexpr int kMenuSheetRows = 216;
// Row names; the texture is "kwal_spr_menu_" + name + ".dds".
extern const std::array<std::string_view, kMenuSheetRows> kMenuSheetRowNames;

// First rows of the box families (nine rows each: top-left, top, top-right,
// left, centre, right, bottom-left, bottom, bottom-right).
inline constexpr int kMenuMesBoxRows = 9;
inline constexpr int kMenuRLineORows = 18;
inline constexpr int kMenuRLineWRows = 27;
inline constexpr int kMenuMesBoxBRows = 36;
inline constexpr int kMenuMesBoxWRows = 45;
inline constexpr int kMenuMesOneGRows = 54;
inline constexpr int kMenuGlowSRows = 74;
inline constexpr int kMenuGlowWRows = 83;
inline constexpr int kMenuGlowYRows = 92;
inline constexpr int kMenuMesBRows = 101;
inline constexpr int kMenuMesGRows = 112;
inline constexpr int kMenuGlowGRows = 123;
inline constexpr int kMenuMesYRows = 161;
inline constexpr int kMenuMesOneYRows = 172;

void AcquireMenuSheet();
void ReleaseMenuSheet();
bool LoadMenuSheet();
void UnloadMenuSheet();
void RequestMenuTexture(int row);
ScreenSheet& MenuSheet();

// Boxes.
void DrawMenuNineSlice(int first_row, float x, float y, float w, float h, float z, uint32_t argb);
void DrawMenuMesBox(float x, float y, float w, float h, float z, float alpha, bool glow);
void DrawMenuMesBoxW(float x, float y, float w, float h, float z, float alpha, bool glow);
void DrawMenuMesBoxB(float x, float y, float w, float h, float z, float alpha);
void DrawMenuMesOneG(float x, float y, float w, float h, float z, float alpha);
void DrawMenuMesOneY(float x, float y, float w, float h, float z, float alpha, bool glow);
void DrawMenuMesG(float x, float y, float w, float h, float z, float alpha);
void DrawMenuMesB(float x, float y, float w, float h, float z, float alpha);
void DrawMenuMesY(float x, float y, float w, float h, float z, float alpha);
// Frames of whole 16-pixel tiles.
void DrawMenuRLineBoxW(float x, float y, float w, float h, float z, float alpha);
void DrawMenuRLineBoxO(float x, float y, float w, float h, float z, float alpha);
// A soft glow: nine pieces with 32-pixel corners, drawn additively. The boxes
// draw it 16 pixels outside themselves.
void DrawMenuGlow(int first_row, float x, float y, float w, float h, float z, uint32_t argb);
void DrawMenuGlowG(uint32_t argb, float x, float y, float w, float h, float z);
void DrawMenuGlowW(uint32_t argb, float x, float y, float w, float h, float z);
void DrawMenuGlowY(uint32_t argb, float x, float y, float w, float h, float z);
// A tiled box whose left or right side may stay open.
void DrawMenuOpenBox(int first_row, float x, float y, float w, float h, float z, bool left_closed,
                     bool right_closed);
void DrawMenuMesGOpenBox(float x, float y, float w, float h, float z);
void DrawMenuMesYOpenBox(float x, float y, float w, float h, float z);

// Bars, cursors and captions.
void DrawMenuTitleBaseB(float x, float y, float w, float z, float alpha);
void DrawMenuTitleBaseG(float x, float y, float w, float z, float alpha);
void DrawMenuTitleBaseK(float x, float y, float w, float z, float alpha);
void DrawMenuTitleBaseO(float x, float y, float w, float z, float alpha);
void DrawMenuSelectCursor(float x, float y, float w, float z, float alpha);
void DrawMenuSelectBar(float x, float y, float w, float h, float z, float alpha);
// Direction (low two bits): 0 left, 1 up, 2 right, 3 down; 32 x 32.
void DrawMenuCursorArrow(int direction, float x, float y, float alpha, float z, uint32_t anchor_flags);
// Label 0 yes, 1 no (82 x 17); other labels draw nothing.
void DrawMenuYesNo(int label, float x, float y, float alpha, float z);
void DrawMenuYesNoCursor(int label, float x, float y, float alpha, float z);
// A two-choice question's answers, yes at (x, y) and no `gap` below it, in
// the one look every question of the game shares: the chosen answer (0 yes,
// anything else no) framed by the cursor bar.
void DrawMenuYesNoChoices(float x, float y, float gap, int chosen, float alpha, float z);
// The alpha of that cursor bar at a step of its pulse: never below three
// quarters, so the chosen answer stays marked at every frame.
float YesNoCursorPulse(std::int32_t step);
// Side 0 to 2; another side draws nothing.
void DrawMenuNaviBox(int side, float x, float y, float w, float z, float alpha);
void DrawMenuPlayerBoard(float x, float y, float h, float z);
void DrawMenuFilmCorners(float x, float y, float w, float h, float z, float alpha);
void DrawMenuFilmCursor(float x, float y, float w, float h, float z, float alpha);
void DrawMenuModeNameG(float x, float y, float z, float alpha);
void DrawMenuModeNameB(float x, float y, float z, float alpha);

}  // namespace kwal
