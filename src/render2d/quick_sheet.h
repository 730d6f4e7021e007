#pragma once
// The quick-game sheet: the film pictures of the quick-game menus (battle
// and chapter films with their frames) and the mark telling that an entry
// is for player 1 only. Lazy. Companion: the mask. Films are squares centred
// on x, y.

#include <array>
#include <cstdint>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kQuickSheetArchive = "fs2\\kwal_spr_quick.zip";
inline constexpr int kQuickSheetRows = 16;
// Row names; the texture is "kwal_spr_quick_" + name + ".dds".
extern const std::array<std::string_view, kQuickSheetRows> kQuickSheetRowNames;

void AcquireQuickSheet();
void ReleaseQuickSheet();
bool LoadQuickSheet();
void UnloadQuickSheet();
ScreenSheet& QuickSheet();

// Index 0 the battle film, 1 the story film: 200 x scale, opaque white.
void DrawQuickTopFilm(int index, float x, float y, float z, float scale);
// Index 0 to 4 the battle films, 5 their frame: 180 x scale.
void DrawQuickBattleFilm(int index, float x, float y, float z, float scale, uint32_t argb);
// Index 0 to 5 the chapter films, 6 their frame: 200 x scale.
void DrawQuickChapterFilm(int index, float x, float y, float z, float scale, uint32_t argb);
// At its own size, centred.
void DrawQuick1POnly(float x, float y, float z);

}  // namespace kwal
