#pragma once
// The region this build is made for and the language the game shows.

namespace kwal {

// 2 in this build; 4 would select the European builds, whose language comes
// from the language setting.
inline constexpr int kBuildRegion = 2;

// Set by the application's start-up, read by game code.
extern int g_region;
extern int g_language;

int GetRegionCode();
// 2 outside region 4; in region 4 from the language setting: 0 -> 1, 1 -> 4,
// 2 -> 6, 3 -> 5, anything else -> 1.
int GetLanguageCodeFor(int region, int language_setting);
// GetLanguageCodeFor with this build's region and the application's setting.
int GetLanguageCode();
// The language the start-up chooses: 2 in region 2; in region 4 the language
// code when it is 1 or 3 to 6, else 1; 1 in any other region.
int StartUpLanguageFor(int region, int language_code);

}  // namespace kwal
