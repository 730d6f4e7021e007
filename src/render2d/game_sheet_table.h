#pragma once
// The game sheet's texture table: 450 rows in one archive, each texture
// named "kwal_spr_game_" + the row's name + ".dds".

#include <array>
#include <string_view>

namespace kwal {

inline constexpr const char* kGameSheetArchive = "fs2\\kwal_spr_game.zip";
inline constexpr const char* kGameSheetTexturePrefix = "kwal_spr_game_";
inline constexpr int kGameSheetRows = 450;

extern const std::array<std::string_view, kGameSheetRows> kGameSheetRowNames;

}  // namespace kwal
