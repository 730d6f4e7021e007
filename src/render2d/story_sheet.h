#pragma once
// The story sheet: the chapter-select pictures of the story mode: chapter
// films, the large chapter names, the noise overlays and the picture of a
// chapter that cannot be played yet. Lazy. Companion: the mask.

#include <array>
#include <cstdint>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kStorySheetArchive = "fs2\\kwal_spr_story.zip";
inline constexpr int kStorySheetRows = 21;
// Row names; the texture is "kwal_spr_story_" + name + ".dds".
extern const std::array<std::string_view, kStorySheetRows> kStorySheetRowNames;

void AcquireStorySheet();
void ReleaseStorySheet();
bool LoadStorySheet();
void UnloadStorySheet();
ScreenSheet& StorySheet();

// Chapter films 0 to 5: 200 x scale square centred on x, y.
void DrawStoryChapterFilm(int index, float x, float y, float z, float scale, uint32_t argb);
// Chapter names 0 to 9, noise overlays 0 to 2 and the cannot-play picture:
// 256 x 256, top left at x, y. Other indices draw nothing.
void DrawStoryChapterName(int index, float x, float y, float z, uint32_t argb);
void DrawStoryChapterNoise(int index, float x, float y, float z, uint32_t argb);
void DrawStoryCannotPlay(float x, float y, float z);

}  // namespace kwal
