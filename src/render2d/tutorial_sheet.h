#pragma once
// The tutorial sheet: the artwork of the touch-typing tutorial: lesson and
// course frames, lesson titles and clauses, the lesson screens' key hints,
// the lesson panel frame, the key caps of the on-screen keyboard guide
// (Latin, kana and shifted legends, chosen by the player's input layout),
// the home-position keys, the hands with their highlighted fingers, the
// meter, the result pictures and grades, and the sand overlay. Lazy.
// Companion: the mask.
//
// A "film" is a square of side k x scale centred on x, y showing the top-left
// k texels of its texture (k / 255 of it).

#include <array>
#include <cstdint>
#include <string>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kTutorialSheetArchive = "fs2\\kwal_spr_tutorial.zip";
inline constexpr int kTutorialSheetRows = 226;
// The texture names, "kwal_spr_tutorial_" + the row's name + ".dds".
const std::array<std::string, kTutorialSheetRows>& TutorialSheetTextures();

void AcquireTutorialSheet();
void ReleaseTutorialSheet();
bool LoadTutorialSheet();
void UnloadTutorialSheet();
ScreenSheet& TutorialSheet();

// Films: the chapter frame (k = 200), the lesson (0 to 2) and course (0 to
// 4) frames, the mode films (0 tutorial, 1 course) and the cannot-play
// picture (k = 180).
void DrawTutorialChapterFrame(float x, float y, float z, float scale);
void DrawTutorialLessonFrame(int index, float x, float y, float z, float scale, uint32_t argb);
void DrawTutorialCourseFrame(int index, float x, float y, float z, float scale, uint32_t argb);
void DrawTutorialModeFilm(int index, float x, float y, float z, float scale);
void DrawTutorialCannotPlay(float x, float y, float z, float scale);
// 512 x 64 x scale centred.
void DrawTutorialLessonTitleFrame(float x, float y, float z, float scale, uint32_t argb);
// At its own size, top left at x, y.
void DrawTutorialSubtitleFrame(float x, float y, float z, float alpha);
// Index 0 exit, 1 ok, 2 select, 3 skip: 128 x 32 x scale.
void DrawTutorialLessonKey(int index, float x, float y, float z, float scale);
// Index 0 off, 1 on: 360 x 32 x scale from the left 360 of 512 texels.
void DrawTutorialLessonSelect(int index, float x, float y, float z, float scale, uint32_t argb);
// The clauses of lessons 0 to 2 (lesson 2's clause 5 is its start picture):
// 512 x 32 x scale. Other lessons draw nothing.
void DrawTutorialLessonClause(int lesson, int clause, uint32_t argb, float x, float y, float z, float scale);
void DrawTutorialLessonLine(float x, float y, float z, float w, float h);
// The lesson panel's frame with 8-pixel borders (the inside stays clear).
void DrawTutorialLessonBackground(float x, float y, float z, float w, float h);
// The key's cap in the player's input layout (Latin for layout 0, kana for
// the others), 42 x 42 x scale from the top-left 42 texels of its 64 x 64
// texture. A key without a cap draws nothing.
void DrawTutorialKeyCap(uint8_t scan_code, float x, float y, float z, float scale, float alpha);
// The key's shifted legends: the small kana in the kana layout (1), the signs
// in the others; as the cap.
void DrawTutorialKeyCapSet(uint8_t scan_code, float x, float y, float z, float scale, float alpha);
// The F and J home-position marks (Latin or kana by the input layout); other
// keys draw nothing.
void DrawTutorialHomeKey(uint8_t scan_code, float x, float y, float z);
// The special key, then its mark over it.
void DrawTutorialSpecialKey(float x, float y, float z, float alpha, float mark_alpha);
// The hand, then (finger 0 to 4) its highlighted finger; finger -1 draws the
// hand alone.
void DrawTutorialRightHand(int finger, float x, float y, float z, float hand_alpha, float finger_alpha);
void DrawTutorialLeftHand(int finger, float x, float y, float z, float hand_alpha, float finger_alpha);
// Index 0 retry, 1 result, 2 speed, 3 worst, 4 training, 5 and 6 success and
// its message, 7 and 8 failed and its message; at its own size.
void DrawTutorialLessonPicture(int index, float x, float y, float z, float alpha);
// Caps 8 x 32, the middle stretched to w - 16.
void DrawTutorialMeter(float x, float y, float z, float w, float alpha);
// Ranks 0 to 4 and grades 0 to 14 (A+, A, A- .. E+, E, E-) at their own size.
void DrawTutorialWorstRank(int index, float x, float y, float z, float alpha);
void DrawTutorialWorstGrade(int index, float x, float y, float z, float alpha);
// Sand 0 to 2: its 128 x 128 texture repeated over w x h.
void DrawTutorialSand(int index, float x, float y, float z, float w, float h);

}  // namespace kwal
