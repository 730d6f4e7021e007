#pragma once
// The name sheet: the name labels of the game's places, chapters, bosses,
// drills, quizzes and lessons, and the screen titles drawn on the menu
// sheet's title plates. Lazy. Companion: the menu sheet (and through it the
// mask). Every element draws its row at its top-left corner, white with the
// alpha given; a missing texture leaves its label out.

#include <array>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kNameSheetArchive = "fs2\\kwal_spr_name.zip";
inline constexpr int kNameSheetRows = 169;
// Row names; the texture is "kwal_spr_name_" + name + ".dds".
extern const std::array<std::string_view, kNameSheetRows> kNameSheetRowNames;

void AcquireNameSheet();
void ReleaseNameSheet();
bool LoadNameSheet();
void UnloadNameSheet();
ScreenSheet& NameSheet();

// Labels by index within their block (not checked, but for the two noted).
void DrawNameAreaLabel(int index, float x, float y, float z, float alpha);       // 256 x 32
void DrawNameAreaLabelSmall(int index, float x, float y, float z, float alpha);  // 128 x 16
void DrawNameBattleLabel(int index, float x, float y, float z, float alpha);     // 128 x 32
void DrawNameBossLabel(int index, float x, float y, float z, float alpha);       // 128 x 16
void DrawNameBrainLabel(int index, float x, float y, float z, float alpha);      // 128 x 16
void DrawNameChapterLabelB(int index, float x, float y, float z, float alpha);   // 128 x 32
void DrawNameChapterLabelG(int index, float x, float y, float z, float alpha);   // 128 x 32
void DrawNameChapterLabel(int index, float x, float y, float z, float alpha);    // 128 x 16
void DrawNameDrillModeLabel(int index, float x, float y, float z, float alpha);  // 256 x 16
void DrawNameDrillLabel(int index, float x, float y, float z, float alpha);      // 256 x 16
void DrawNamePlaceLabel(int index, float x, float y, float z, float alpha);      // 256 x 16
// 512 x 64: 0-5 the mode labels, 6-9 the survival labels, 10-11 the
// tutorial ones; above 11 nothing.
void DrawNameModeLabel(int index, float x, float y, float z, float alpha);
void DrawNameStoryResultTitle(float x, float y, float z, float alpha);              // 512 x 64
void DrawNameTutorialTitle(float x, float y, float z, float alpha);                 // 256 x 64
void DrawNameLessonLabel(int index, float x, float y, float z, float alpha);        // 128 x 32
void DrawNameLessonTitle(int index, float x, float y, float z, float alpha);        // 512 x 64
void DrawNameCourseLabel(int index, float x, float y, float z, float alpha);        // 128 x 32
void DrawNameTutorialModeTitle(int index, float x, float y, float z, float alpha);  // 512 x 32
// At its native size; lesson kind 0 or 1, another kind draws nothing.
void DrawNameLessonClause(int lesson_kind, int index, float x, float y, float z, float alpha);

// Title plates: a menu-sheet title plate, then the label on it.
void DrawNameTitlePlate(int index, float x, float y, float z, float alpha);
void DrawNameQuickTitlePlate(int index, float x, float y, float z, float alpha);
void DrawNameTitlePlateG(int index, float x, float y, float z, float alpha);
void DrawNameSmallTitlePlate(int index, float x, float y, float z, float alpha);
// A mode's name (index as `DrawNameModeLabel`) on the title plate.
void DrawNameModeTitlePlate(int index, float x, float y, float z, float alpha);
// The quick game's item labels under their films: 0 quick battle, 1 quick
// story; 256 x 32, without a plate.
void DrawNameQuickItemLabel(int index, float x, float y, float z, float alpha);

}  // namespace kwal
