#pragma once
// The survival sheet: the artwork of the mode-selection screens of the area
// (survival) mode, the drills, the quiz (brain) modes and the versus-boss
// mode: area films and boxes, stage maps and pictures, sandstorm overlays,
// drill and quiz films, subtitles and mode-title boxes, the drill pass base,
// the versus-boss films, names, player and clone marks and the difficulty
// gauge. Lazy. Companion: the menu sheet.
//
// Unless said otherwise an element has its top left at x, y in the caller's
// colour; films drawn centred are squares centred on x, y.

#include <array>
#include <cstdint>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kSurvivalSheetArchive = "fs2\\kwal_spr_survival.zip";
inline constexpr int kSurvivalSheetRows = 157;
// Row names; the texture is "kwal_spr_survival_" + name + ".dds".
extern const std::array<std::string_view, kSurvivalSheetRows> kSurvivalSheetRowNames;
// The gauge's pips are always green.
inline constexpr uint32_t kSurvivalPipColour = 0xFF00FF00;

void AcquireSurvivalSheet();
void ReleaseSurvivalSheet();
bool LoadSurvivalSheet();
void UnloadSurvivalSheet();
ScreenSheet& SurvivalSheet();

// 256 x 64.
void DrawSurvivalAreaBox(float x, float y, float z, uint32_t argb);
// Area films 0 to 12: 200 x 200 from the top-left 200 texels.
void DrawSurvivalAreaFilm(int index, float x, float y, float z, uint32_t argb);
// The film's columns from..to, (to - from) x 200, opaque white.
void DrawSurvivalAreaFilmSlice(int index, float x, float y, float z, float from, float to);
// 512 x 512: the map, and stage pictures 0 to 9.
void DrawSurvivalStageMap(float x, float y, float z, uint32_t argb);
void DrawSurvivalStagePicture(int index, float x, float y, float z, uint32_t argb);
// Sandstorms 0 to 2: 512 x 256.
void DrawSurvivalSandstorm(int index, float x, float y, float z, uint32_t argb);
// Drill films 0 to 17: 180 x scale, centred.
void DrawSurvivalDrillFilm(int index, float x, float y, float z, float scale, uint32_t argb);
// 256 x 64.
void DrawSurvivalDrillSubtitle(int index, float x, float y, float z, uint32_t argb);
// Index 0 to 17: the title box and the title on it, 512 x 64 each.
void DrawSurvivalDrillModeTitle(uint32_t argb, int index, float x, float y, float z);
// At its own size centred on (320, 350).
void DrawSurvivalDrillPassBase(float z);
// Versus-boss films 0 to 9: 174 x scale, centred.
void DrawSurvivalVsBossFilm(int index, float x, float y, float z, float scale, uint32_t argb);
// 256 x 32.
void DrawSurvivalVsBossName(int index, float x, float y, float z, uint32_t argb);
// A vertical gauge of five steps: the back plate, the pips of the `count`
// lowest steps (lit up to `level`) and the label below. With no steps a
// single unlit pip stands at the bottom.
void DrawSurvivalVsBossDifficulty(int count, int level, float x, float y, float z, uint32_t argb);
// Player 0 or 1, off or on: 32 x 32, opaque white.
void DrawSurvivalPlayerMark(int player, bool on, float x, float y, float z);
// Kind 0 player 1, kind 1 the clone: 32 x 32, opaque white.
void DrawSurvivalVsBossMark(int kind, bool on, float x, float y, float z);
// Quiz films 0 to 9: 180 x scale, centred.
void DrawSurvivalBrainFilm(int index, float x, float y, float z, float scale, uint32_t argb);
// 256 x 64.
void DrawSurvivalBrainFont(int index, float x, float y, float z, uint32_t argb);
// The title box 512 x 64 and the title 6 right and 4 down on it.
void DrawSurvivalBrainModeTitle(uint32_t argb, int index, float x, float y, float z);

}  // namespace kwal
