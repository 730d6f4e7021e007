/*
 * Draws the pictures of the result screens: labels, ranks, films, mode names, boxes and story
 * pieces, all taken from one sheet of textures. Where a function takes an index, it adds it to the
 * first row of the group, as given in ResultRow. Plain pictures mostly go through DrawWhite,
 * opaque with the top left at x, y; films go through DrawResultFilm, which centres them and shows
 * only part of the texture. ResultSheet creates the sheet on first use, with the name and graph
 * sheets as its companions.
 */
#include "render2d/result_sheet.h"

#include <algorithm>

#include "render2d/graph_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/sheet_rects.h"
#include "render2d/sheet_shapes.h"

namespace kwal {

// clang-format off
const std::array<std::string_view, kResultSheetRows> kResultSheetRowNames = {
    "areafilm_1_a", "areafilm_1_b", "areafilm_2_a", "areafilm_2_b", "areafilm_3_a", "areafilm_3_b",
    "areafilm_4_a", "areafilm_4_b", "areafilm_5_a", "areafilm_5_b", "areafilm_u_1", "areafilm_u_2",
    "areafilm_u_3", "base_00", "base_01", "base_02", "base_03", "base_04", "base_05", "base_06", "base_07",
    "base_08", "bestscore", "besttime", "recentscore", "recenttime", "brain_film_mode01", "brain_film_mode02",
    "brain_film_mode03", "brain_film_mode04", "brain_film_mode05", "brain_film_mode06", "brain_film_mode07",
    "brain_film_mode08", "brain_film_mode09", "brain_film_mode10", "category_bestrecord", "category_bestscore",
    "category_cleartime", "category_mission", "category_playerrank", "category_record", "category_resultdata",
    "category_score", "category_wordrank", "category_yourweaknesses", "character_16_0", "character_16_1",
    "character_16_2", "character_16_3", "character_16_4", "character_16_5", "character_16_6", "character_16_7",
    "character_16_8", "character_16_9", "character_16_c", "character_16_d", "character_16_s", "character_22_0",
    "character_22_1", "character_22_2", "character_22_3", "character_22_4", "character_22_5", "character_22_6",
    "character_22_7", "character_22_8", "character_22_9", "character_22_c", "character_22_d", "character_22_s",
    "character_24_0", "character_24_1", "character_24_2", "character_24_3", "character_24_4", "character_24_5",
    "character_24_6", "character_24_7", "character_24_8", "character_24_9", "character_24_c", "character_24_d",
    "character_24_s", "character_resultdata_0", "character_resultdata_1", "character_resultdata_2",
    "character_resultdata_3", "character_resultdata_4", "character_resultdata_5", "character_resultdata_6",
    "character_resultdata_7", "character_resultdata_8", "character_resultdata_9", "character_wordrank_s",
    "character_wordrank_a", "character_wordrank_b", "character_wordrank_c", "character_wordrank_d",
    "character_wordrank_e", "character_wordrank_kakeru", "check", "checkbox", "comment_borderline",
    "comment_newrecord", "drill_film_ts1", "drill_film_ts2", "drill_film_ts3", "drill_film_ac1", "drill_film_ac2",
    "drill_film_ac3", "drill_film_re1", "drill_film_re2", "drill_film_re3", "drill_film_sk1", "drill_film_sk2",
    "drill_film_sk3", "drill_film_du1", "drill_film_du2", "drill_film_du3", "drill_film_fe1", "line",
    "mission_success", "modebace", "monitor", "mode_battle_1", "mode_battle_2", "mode_battle_3", "mode_battle_4",
    "mode_battle_5", "mode_boss_death_a", "mode_boss_death_b", "mode_boss_fool_a", "mode_boss_fool_b",
    "mode_boss_sun_a", "mode_boss_sun_b", "mode_boss_death_cw", "mode_boss_death_ce", "mode_boss_wheel",
    "mode_boss_staffroll", "mode_brain_ans_1", "mode_brain_ans_2", "mode_brain_ans_3", "mode_brain_mem_1",
    "mode_brain_mem_2", "mode_brain_mem_3", "mode_brain_wor_1", "mode_brain_wor_2", "mode_brain_jud_1",
    "mode_brain_jud_2", "mode_chapter_0", "mode_chapter_1e", "mode_chapter_1p", "mode_chapter_2l",
    "mode_chapter_2r", "mode_chapter_3l", "mode_chapter_3r", "mode_chapter_4l", "mode_chapter_4r",
    "mode_chapter_5", "mode_drill_typ_1", "mode_drill_typ_2", "mode_drill_typ_3", "mode_drill_acc_1",
    "mode_drill_acc_2", "mode_drill_acc_3", "mode_drill_ref_1", "mode_drill_ref_2", "mode_drill_ref_3",
    "mode_drill_spe_1", "mode_drill_spe_2", "mode_drill_spe_3", "mode_drill_dur_1", "mode_drill_dur_2",
    "mode_drill_dur_3", "mode_drill_fin_1", "mode_mission_1a", "mode_mission_1b", "mode_mission_2a",
    "mode_mission_2b", "mode_mission_3a", "mode_mission_3b", "mode_mission_4a", "mode_mission_4b",
    "mode_mission_5a", "mode_mission_5b", "mode_mission_u1", "mode_mission_u2", "mode_mission_u3", "name_player1",
    "name_player2", "name_tclone", "nodata", "nomber_l_0", "nomber_l_1", "nomber_l_2", "nomber_l_3", "nomber_l_4",
    "nomber_l_5", "nomber_l_6", "nomber_l_7", "nomber_l_8", "nomber_l_9", "nomber_l_comma", "nomber_l_apo",
    "nomber_l_double", "nomber_srhyphen", "player1", "player1_red", "player2", "player2_red", "playerrank_s",
    "playerrank_a", "playerrank_b", "playerrank_c", "playerrank_d", "playerrank_e", "rank_s", "rank_a", "rank_b",
    "rank_c", "rank_d", "rank_e", "rank", "score", "resultdata_item", "story_all_back", "story_all_mesbox_g",
    "story_all_mesbox_r00", "story_all_mesbox_r01", "story_all_mesbox_r02", "film_chap0", "film_chap1e",
    "film_chap1p", "film_chap2l", "film_chap2r", "film_chap3l", "film_chap3r", "film_chap4l", "film_chap4r",
    "film_chap5", "story_frame1", "story_frame2", "story_pr_titles", "story_pr_titlea", "story_pr_titleb",
    "story_pr_titlec", "story_pr_titled", "story_pr_titlee", "story_rank_s", "story_rank_a", "story_rank_b",
    "story_rank_c", "story_rank_d", "story_rank_e", "story_totaltime", "story_youare", "tclone", "totalrank",
    "totalrank_s", "totalrank_a", "totalrank_b", "totalrank_c", "totalrank_d", "totalrank_e", "typingpoint_font",
    "typingpoint_line", "typingpoint_no0", "typingpoint_no1", "typingpoint_no2", "typingpoint_no3",
    "typingpoint_no4", "typingpoint_no5", "typingpoint_no6", "typingpoint_no7", "typingpoint_no8",
    "typingpoint_no9", "vsboss_filmdeath_a", "vsboss_filmdeath_b", "vsboss_filmfool_a", "vsboss_filmfool_b",
    "vsboss_filmsun_a", "vsboss_filmsun_b", "vsboss_filmdeath_c_r", "vsboss_filmdeath_c_l", "vsboss_filmwheel",
    "vsboss_filmstaff", "weak_0", "weak_1", "weak_2", "weak_3", "weak_4", "weak_5", "weak_6", "weak_7", "weak_8",
    "weak_9", "weak_hyphen", "weak_colon", "key", "draw", "win", "lose", "word",
};
// clang-format on

namespace {

// Each value is the position of a group's first name in kResultSheetRowNames, so adding or
// removing a name there shifts the values of all later groups. For example, the 13 area films take
// rows 0 to 12, the nine box pieces 13 to 21, and the best labels start at 22. Not every row has a
// group here: 46 to 101 are the character pictures.
enum ResultRow {
  kAreaFilms = 0,
  kBaseBox = 13,
  kBestLabels = 22,
  kRecentLabels = 24,
  kBrainFilms = 26,
  kCategoryLabels = 36,
  kCheck = 102,
  kCheckBox = 103,
  kComments = 104,
  kDrillFilms = 106,
  kLine = 122,
  kModeBase = 124,
  kMonitor = 125,
  kBattleModeNames = 126,
  kBossModeNames = 131,
  kBrainModeNames = 141,
  kChapterModeNames = 151,
  kDrillModeNames = 161,
  kMissionModeNames = 177,
  kPlayerNames = 190,
  kNoData = 193,
  kPlayerRanks = 212,
  kRanks = 218,
  kDataItem = 226,
  kStoryBack = 227,
  kStoryMessageBoxG = 228,
  kStoryMessageBoxR = 229,
  kChapterFilms = 232,
  kStoryFrames = 242,
  kStoryRankTitles = 244,
  kStoryTotalTime = 256,
  kStoryYouAre = 257,
  kTotalRankLabel = 259,
  kTotalRanks = 260,
  kVsBossFilms = 278,
  kDash = 298,
  kKey = 300,
  kMatchOutcomes = 301,
};

// Grades run s, a, b, c, d, e, so index 0 is s and 5 is e.
constexpr int kGrades = 6;
constexpr float kFilmSide = 72.0f;
// Texture coordinate 0.5625: just the top left 72/128 of a film texture is shown, on a square of
// side 72.
constexpr float kFilmExtent = 72.0f / 128.0f;

void AcquireCompanions() {
  AcquireNameSheet();
  AcquireGraphSheet();
}

// Releases in the reverse order of AcquireCompanions.
void ReleaseCompanions() {
  ReleaseGraphSheet();
  ReleaseNameSheet();
}

// Does not check the row. Functions that add an index to a group's first row either test it
// themselves or leave the range to their caller.
void DrawWhite(int row, float x, float y, float z, float w, float h) {
  DrawTextureRect(kOpaqueWhite, ResultSheet().Row(row), x, y, z, w, h, kAnchorTopLeft);
}

// The count keeps one group from running into the next: with the 13 area films, index 13 would be
// row 13, the first box piece.
void DrawFilmIn(int first_row, int count, int index, float x, float y, float z) {
  if (index < 0 || index >= count) return;
  DrawResultFilm(first_row + index, x, y, z);
}

}  // namespace

// The rows must be declared before the sheet, which is built from them; as the earlier static they
// are also destroyed after it.
ScreenSheet& ResultSheet() {
  static const NamedSheetRows rows(kResultSheetArchive, "kwal_spr_result_", kResultSheetRowNames, ".dds");
  static ScreenSheet sheet(rows.rows(), {.policy = SheetLoadPolicy::kLazy,
                                         .has_request_entry = true,
                                         .acquire_companions = AcquireCompanions,
                                         .release_companions = ReleaseCompanions});
  return sheet;
}

void AcquireResultSheet() { ResultSheet().Acquire(); }
void ReleaseResultSheet() { ResultSheet().Release(); }
bool LoadResultSheet() { return ResultSheet().Load(); }
void UnloadResultSheet() { ResultSheet().Unload(); }
void RequestResultTexture(int row) { ResultSheet().Request(row); }

// Scales from the top left corner: at 0.5 the monitor is 256 square and x, y stay where they are.
void DrawResultMonitor(float x, float y, float z, uint32_t argb, float scale) {
  DrawTextureRect(argb, ResultSheet().Row(kMonitor), x, y, z, 512 * scale, 512 * scale, kAnchorTopLeft);
}

// The mark follows the box and shares its colour and z, so a fade through argb takes both along.
void DrawResultCheckBox(uint32_t argb, bool ticked, float x, float y, float z) {
  DrawTextureRect(argb, ResultSheet().Row(kCheckBox), x, y, z, 16, 16, kAnchorTopLeft);
  if (ticked) DrawResultCheckMark(x, y, z, argb);
}

// Callers pass the corner of the box, not of the mark. The mark is twice the side of the 16 x 16
// box and overhangs it, from x - 2 to x + 30 and from y - 4 to y + 28.
void DrawResultCheckMark(float x, float y, float z, uint32_t argb) {
  DrawTextureRect(argb, ResultSheet().Row(kCheck), x - 2, y - 4, z, 32, 32, kAnchorTopLeft);
}

// Takes a row number of the whole sheet, not an index within a group.
void DrawResultRowLabel16(int row, float x, float y, float z) { DrawWhite(row, x, y, z, 128, 16); }
void DrawResultRowLabel32(int row, float x, float y, float z) { DrawWhite(row, x, y, z, 128, 32); }
void DrawResultKey(float x, float y, float z) { DrawWhite(kKey, x, y, z, 256, 64); }
void DrawResultModeBase(float x, float y, float z) { DrawWhite(kModeBase, x, y, z, 256, 64); }

// Kind 0 is the score and 1 the time; 2 would already be the first recent label.
void DrawResultBestLabel(int kind, float x, float y, float z) { DrawWhite(kBestLabels + kind, x, y, z, 128, 16); }

// The kinds have the same order as the best labels, but the pictures are twice as wide.
void DrawResultRecentLabel(int kind, float x, float y, float z) {
  DrawWhite(kRecentLabels + kind, x, y, z, 256, 16);
}

// Index 0 is "draw", 1 "win", 2 "lose" and 3 "word", the last name of the table at row 304.
void DrawResultMatchOutcome(int index, float x, float y, float z) {
  if (index < 0 || index > 3) return;
  DrawWhite(kMatchOutcomes + index, x, y, z, 256, 64);
}

void DrawResultStoryYouAre(float x, float y, float z) { DrawWhite(kStoryYouAre, x, y, z, 64, 16); }

// Index 0 to 5 picks the title of grade s to e, rows 244 to 249.
void DrawResultStoryRankTitle(int index, float x, float y, float z) {
  DrawWhite(kStoryRankTitles + index, x, y, z, 256, 32);
}

// The grade letter lies over the label, not beside it: it starts 172 into the 256-wide label and
// 13 above it, and its height of 64 ends 19 below the label's lower edge.
void DrawResultTotalRank(int index, float x, float y, float z) {
  DrawWhite(kTotalRankLabel, x, y, z, 256, 32);
  DrawWhite(kTotalRanks + index, x + 172, y - 13, z, 32, 64);
}

void DrawResultStoryBack(float x, float y, float z) { DrawWhite(kStoryBack, x, y, z, 1024, 512); }
void DrawResultStoryMessageBoxG(float x, float y, float z) { DrawWhite(kStoryMessageBoxG, x, y, z, 512, 512); }

// Stacks a 32-high top, a stretched middle and a 32-high bottom, starting at y - 6. With h = 200
// the middle is 136 high, from y + 26 to y + 162, and the bottom ends at y + 194, so the whole box
// is h high. It never gets lower than 64.
void DrawResultStoryMessageBoxR(float x, float y, float z, float h) {
  DrawWhite(kStoryMessageBoxR, x, y - 6, z, 256, 32);
  // Held at 0, since a negative height would pull the bottom piece up over the top one.
  const float middle = std::max(h - 64, 0.0f);
  if (h > 64) DrawWhite(kStoryMessageBoxR + 1, x, y + 26, z, 256, middle);
  DrawWhite(kStoryMessageBoxR + 2, x, y + 26 + middle, z, 256, 32);
}

void DrawResultStoryTotalTime(float x, float y, float z) { DrawWhite(kStoryTotalTime, x, y, z, 256, 32); }

// Frame 0 is a 256 square, frame 1 a strip 64 high.
void DrawResultStoryFrame(int index, float x, float y, float z) {
  DrawWhite(kStoryFrames + index, x, y, z, 256, index == 0 ? 256 : 64);
}

void DrawResultNoData(float x, float y, float z) { DrawWhite(kNoData, x, y, z, 256, 64); }
void DrawResultPlayerName(int index, float x, float y, float z) { DrawWhite(kPlayerNames + index, x, y, z, 128, 32); }

// Index 9, "category_yourweaknesses", is the one wide label; a label inserted before it would move
// this special case.
void DrawResultCategoryLabel(int index, float x, float y, float z) {
  DrawWhite(kCategoryLabels + index, x, y, z, index == 9 ? 256 : 128, 16);
}

// Index 0 is the wide "comment_borderline", 1 is "comment_newrecord".
void DrawResultComment(int index, float x, float y, float z) {
  DrawWhite(kComments + index, x, y, z, index == 0 ? 256 : 128, 16);
}

void DrawResultLine(float x, float y, float z) { DrawWhite(kLine, x, y, z, 256, 8); }
void DrawResultDataItem(float x, float y, float z) { DrawWhite(kDataItem, x, y, z, 256, 128); }

// An index outside 0 to 5 leaves the place empty, whereas DrawResultPlayerRank shows a dash for a
// negative one.
void DrawResultRank(int index, float x, float y, float z) {
  if (index < 0 || index >= kGrades) return;
  DrawWhite(kRanks + index, x, y, z, 64, 64);
}

// A negative index draws a dash in place of the grade; 6 and above draw nothing.
void DrawResultPlayerRank(int index, float x, float y, float z) {
  if (index < 0) {
    // Row 298 is "weak_hyphen", a 16 square; the offset sets it near the middle of the 32 square a
    // grade would fill.
    DrawWhite(kDash, x + 5, y + 9, z, 16, 16);
  } else if (index < kGrades) {
    DrawWhite(kPlayerRanks + index, x, y, z, 32, 32);
  }
}

// Here w and h come before z, unlike in the other functions of this sheet that take a size.
void DrawResultBaseBox(float x, float y, float w, float h, float z, uint32_t argb) {
  // The sheet is lazy, so all nine pieces, rows 13 to 21, are loaded before the box is put
  // together from them.
  for (int row = kBaseBox; row < kBaseBox + 9; ++row) ResultSheet().LoadRow(row);
  DrawSheetNineSlice(ResultSheet(), kBaseBox, x, y, w, h, z, argb);
}

// x, y is the centre, so the film covers x - 36 to x + 36. The row is a number of the whole sheet
// and is not checked; the group functions below go through DrawFilmIn, which checks the index.
void DrawResultFilm(int row, float x, float y, float z) {
  DrawTextureRectUV(kOpaqueWhite, ResultSheet().Row(row), x, y, z, kFilmSide, kFilmSide, kAnchorCentre, 0.0f,
                    0.0f, kFilmExtent, kFilmExtent);
}

// The films run 0, 1e, 1p, 2l, 2r, 3l, 3r, 4l, 4r, 5, so chapter is a position in that list and
// not a chapter number: 3 draws "film_chap2l".
void DrawResultChapterFilm(int chapter, float x, float y, float z) { DrawFilmIn(kChapterFilms, 10, chapter, x, y, z); }
void DrawResultVsBossFilm(int index, float x, float y, float z) { DrawFilmIn(kVsBossFilms, 10, index, x, y, z); }
// Two films for each of the areas 1 to 5, then the three "u" films: index 5 is "areafilm_3_b" and
// 10 is "areafilm_u_1".
void DrawResultAreaFilm(int index, float x, float y, float z) { DrawFilmIn(kAreaFilms, 13, index, x, y, z); }
// Five sets of three films and a single last one, index 15.
void DrawResultDrillFilm(int index, float x, float y, float z) { DrawFilmIn(kDrillFilms, 16, index, x, y, z); }
void DrawResultBrainFilm(int index, float x, float y, float z) { DrawFilmIn(kBrainFilms, 10, index, x, y, z); }

// Takes a row number of the whole sheet. The functions below add their group's first row and leave
// the range to the caller: 10 boss, 10 chapter, 13 mission, 16 drill, 10 brain and 5 battle names.
void DrawResultModeName(int row, float x, float y, float z) { DrawWhite(row, x, y, z, 256, 64); }
void DrawResultBossModeName(int index, float x, float y, float z) { DrawResultModeName(kBossModeNames + index, x, y, z); }
// The names have the same order as the films of DrawResultChapterFilm, so one index fits both.
void DrawResultChapterModeName(int index, float x, float y, float z) {
  DrawResultModeName(kChapterModeNames + index, x, y, z);
}
// Same order as the area films: index 5 is "mode_mission_3b", beside "areafilm_3_b".
void DrawResultMissionModeName(int index, float x, float y, float z) {
  DrawResultModeName(kMissionModeNames + index, x, y, z);
}
// Index 15 is the last, "mode_drill_fin_1" at row 176; row 177 is the first mission name.
void DrawResultDrillModeName(int index, float x, float y, float z) {
  DrawResultModeName(kDrillModeNames + index, x, y, z);
}
// Sets of three, three, two and two: index 6 is "mode_brain_wor_1" and 8 is "mode_brain_jud_1".
void DrawResultBrainModeName(int index, float x, float y, float z) {
  DrawResultModeName(kBrainModeNames + index, x, y, z);
}
// Index 0 to 4; row 131 is already the first boss name.
void DrawResultBattleModeName(int index, float x, float y, float z) {
  DrawResultModeName(kBattleModeNames + index, x, y, z);
}

}  // namespace kwal
