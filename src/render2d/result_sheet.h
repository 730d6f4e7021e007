#pragma once
// The result sheet: the artwork of every result and record screen: base
// boxes and lines, category headings, best and recent labels, films and mode
// name plates, grade letters, numbers, times and dates in glyphs of several
// sizes, the typing points, the story summary's pieces and the win, lose and
// draw plates. Lazy, with a request entry. Companions: the name and graph
// sheets.
//
// Unless said otherwise an element is opaque white with its top left at
// x, y; each loads the rows it uses on first use and leaves a missing
// picture out without moving the pieces after it.

#include <array>
#include <cstdint>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kResultSheetArchive = "fs2\\kwal_spr_result.zip";
inline constexpr int kResultSheetRows = 305;
// Row names; the texture is "kwal_spr_result_" + name + ".dds".
extern const std::array<std::string_view, kResultSheetRows> kResultSheetRowNames;

void AcquireResultSheet();
void ReleaseResultSheet();
bool LoadResultSheet();
void UnloadResultSheet();
void RequestResultTexture(int row);
ScreenSheet& ResultSheet();

// Single pictures and labels.
void DrawResultMonitor(float x, float y, float z, uint32_t argb, float scale);
void DrawResultCheckBox(uint32_t argb, bool ticked, float x, float y, float z);
void DrawResultCheckMark(float x, float y, float z, uint32_t argb);
void DrawResultRowLabel16(int row, float x, float y, float z);
void DrawResultRowLabel32(int row, float x, float y, float z);
void DrawResultKey(float x, float y, float z);
void DrawResultModeBase(float x, float y, float z);
void DrawResultBestLabel(int kind, float x, float y, float z);    // 0 score, 1 time
void DrawResultRecentLabel(int kind, float x, float y, float z);  // 0 score, 1 time
void DrawResultMatchOutcome(int index, float x, float y, float z);  // 0 draw, 1 win, 2 lose, 3 word
void DrawResultStoryYouAre(float x, float y, float z);
void DrawResultStoryRankTitle(int index, float x, float y, float z);
void DrawResultTotalRank(int index, float x, float y, float z);
void DrawResultStoryBack(float x, float y, float z);
void DrawResultStoryMessageBoxG(float x, float y, float z);
void DrawResultStoryMessageBoxR(float x, float y, float z, float h);
void DrawResultStoryTotalTime(float x, float y, float z);
void DrawResultStoryFrame(int index, float x, float y, float z);
void DrawResultNoData(float x, float y, float z);
void DrawResultPlayerName(int index, float x, float y, float z);  // 0, 1 the players, 2 the clone
void DrawResultCategoryLabel(int index, float x, float y, float z);
void DrawResultComment(int index, float x, float y, float z);  // 0 borderline, 1 new record
void DrawResultLine(float x, float y, float z);
void DrawResultDataItem(float x, float y, float z);
void DrawResultRank(int index, float x, float y, float z);
// 0..5 a grade letter; negative the dash; 6 or more nothing.
void DrawResultPlayerRank(int index, float x, float y, float z);
void DrawResultBaseBox(float x, float y, float w, float h, float z, uint32_t argb);

// Films (72 x 72 centred) and mode name plates (256 x 64).
void DrawResultFilm(int row, float x, float y, float z);
void DrawResultChapterFilm(int chapter, float x, float y, float z);
void DrawResultVsBossFilm(int index, float x, float y, float z);
void DrawResultAreaFilm(int index, float x, float y, float z);
void DrawResultDrillFilm(int index, float x, float y, float z);
void DrawResultBrainFilm(int index, float x, float y, float z);
void DrawResultModeName(int row, float x, float y, float z);
void DrawResultBossModeName(int index, float x, float y, float z);
void DrawResultChapterModeName(int index, float x, float y, float z);
void DrawResultMissionModeName(int index, float x, float y, float z);
void DrawResultDrillModeName(int index, float x, float y, float z);
void DrawResultBrainModeName(int index, float x, float y, float z);
void DrawResultBattleModeName(int index, float x, float y, float z);

// Numbers, times (milliseconds) and dates.
void DrawResultNumberLarge(int32_t value, float x, float y, float z);
void DrawResultTimeLarge(int32_t ms, float x, float y, float z);
void DrawResultWordCount(int32_t value, float x, float y, float z);
void DrawResultTime16(int32_t ms, float x, float y, float z);
void DrawResultTime22(int32_t ms, float x, float y, float z);
void DrawResultTime24(int32_t ms, float x, float y, float z);
void DrawResultNumber16(int32_t value, float x, float y, float z);
void DrawResultNumber24(int32_t value, float x, float y, float z);
void DrawResultMissionNumber(int32_t value, float x, float y, float z);
void DrawResultMissionSuccess(int32_t number, float x, float y, float z);
void DrawResultDigitString(int32_t value, int digits, int first_row, float step, float x, float y, float z,
                           float scale);
void DrawResultDataNumber(int32_t value, float x, float y, float z);
void DrawResultWordRankCounts(const int32_t counts[6], float x, float y, float z);
void DrawResultTypingPoint(int32_t value, float x, float y, float z, bool digits_only);

// Year, month, day, hour and minute; an hour of -1 shows the date alone.
struct ResultDateStamp {
  int32_t year = 0, month = 0, day = 0, hour = -1, minute = 0;
};
void DrawResultDateTime(const ResultDateStamp& stamp, float x, float y, float z);

}  // namespace kwal
