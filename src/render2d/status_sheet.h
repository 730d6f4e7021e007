#pragma once
// The status sheet: the artwork of the player status pages and the typing
// ability measurement: the labels and corner borders around the six-axis
// ability chart, the graded pictures of each ability and the grade
// pictures, the total-point caption and digits, the interval and
// measurement-step plates, the level-up pictures and cursors and the small
// labels of those pages. Lazy. Companion: the mask.
//
// Unless said otherwise an element is opaque white with its top left at x, y.

#include <array>
#include <cstdint>
#include <string>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kStatusSheetArchive = "fs2\\kwal_spr_status.zip";
inline constexpr int kStatusSheetRows = 232;
// The texture names: rows 0 to 9 are the graph sheet's point digits
// ("kwal_spr_graph_pt_N.dds"), the others "kwal_spr_status_" + name + ".dds".
const std::array<std::string, kStatusSheetRows>& StatusSheetTextures();

inline constexpr int kStatusAbilityLevels = 11;

void AcquireStatusSheet();
void ReleaseStatusSheet();
bool LoadStatusSheet();
void UnloadStatusSheet();
ScreenSheet& StatusSheet();

// Set 0 the typing abilities, 1 the word genres: six labels and six corner
// borders, 128 x 32 x scale each, centred around a chart centred on x, y in
// the colour; the label `omitted` (0 to 5) is left out.
void DrawStatusRadarLabels(uint32_t argb, int set, float x, float y, float z, float scale, int omitted);
// Kind 0 to 5 picks the spd, acl, acc, ref, dec or goo pictures; level 0
// to 10. At its own size, centred.
void DrawStatusAbilityPicture(int kind, int level, float x, float y, float z, float alpha);
// Grades 0 to 50 at their own size, centred.
void DrawStatusGradePicture(int index, float x, float y, float z, float alpha);
// Index 0 to 3, 512 x 128.
void DrawStatusInterval(int index, float x, float y, float z);
// Index 0 to 3, 128 x 64.
void DrawStatusMeasurementStep(int index, float x, float y, float z);
void DrawStatusMeasurementCursor(float x, float y, float z);
// The caption 256 x 64 x scale, its digits from (x + 80 x scale, y + 10 x scale).
void DrawStatusTotalPoint(int value, float x, float y, float z, float scale);
// Units first at x + 16 x scale, each further digit 16 x scale to the left,
// 32 x scale square (neighbours overlap by half); at least one digit.
void DrawStatusTotalPointDigits(int value, float x, float y, float z, float scale);
// Index 0 play time, 1 today's words, 2 typing level: 256 x 32.
void DrawStatusLeftLabel(int index, float x, float y, float z);
void DrawStatusCursor(float x, float y, float z);
void DrawStatusOldMark(float x, float y, float z);
// w x 256.
void DrawStatusLevelUpBack(float x, float y, float w, float z);
// Index 0 down, 1 stay, 2 up: 128 x 128.
void DrawStatusLevelCursor(int index, float x, float y, float z);
void DrawStatusLevelUpFont(float x, float y, float z);

// The picture of an ability kind at a level (-1 outside the kinds and levels).
int StatusAbilityPictureRow(int kind, int level);

}  // namespace kwal
