/*
 * Builds the survival sheet from its row names on first use and draws the pictures of its areas,
 * stages, drills, brain modes and boss matches. A draw function turns its index or state into a
 * row, fetches that row from SurvivalSheet() and draws it through DrawRow, through DrawSheetFilm
 * for scaled films, or with explicit texture coordinates for area films. Acquire, release, load
 * and unload act on the same shared sheet, which has the menu sheet as its companion.
 */
#include "render2d/survival_sheet.h"

#include "render2d/menu_sheet.h"
#include "render2d/sheet_pieces.h"
#include "render2d/sheet_rects.h"

namespace kwal {

// clang-format off
const std::array<std::string_view, kSurvivalSheetRows> kSurvivalSheetRowNames = {
    // 0-14
    "areabox", "areafilm_1_a", "areafilm_1_b", "areafilm_2_a", "areafilm_2_b", "areafilm_3_a", "areafilm_3_b",
    "areafilm_4_a", "areafilm_4_b", "areafilm_5_a", "areafilm_5_b", "areafilm_u_1", "areafilm_u_2",
    "areafilm_u_3", "areaframe",
    // 15-24
    "brain_film_mode01", "brain_film_mode02", "brain_film_mode03", "brain_film_mode04", "brain_film_mode05",
    "brain_film_mode06", "brain_film_mode07", "brain_film_mode08", "brain_film_mode09", "brain_film_mode10",
    // 25-34
    "brain_font_mode01", "brain_font_mode02", "brain_font_mode03", "brain_font_mode04", "brain_font_mode05",
    "brain_font_mode06", "brain_font_mode07", "brain_font_mode08", "brain_font_mode09", "brain_font_mode10",
    // 35-44
    "brain_modetitle_ans1", "brain_modetitle_ans2", "brain_modetitle_ans3", "brain_modetitle_mem1",
    "brain_modetitle_mem2", "brain_modetitle_mem3", "brain_modetitle_wor1", "brain_modetitle_wor2",
    "brain_modetitle_jud1", "brain_modetitle_jud2",
    // 45-62
    "drill_film_ts1", "drill_film_ts2", "drill_film_ts3", "drill_film_ac1", "drill_film_ac2", "drill_film_ac3",
    "drill_film_re1", "drill_film_re2", "drill_film_re3", "drill_film_sk1", "drill_film_sk2", "drill_film_sk3",
    "drill_film_du1", "drill_film_du2", "drill_film_du3", "drill_film_fe1", "drill_film_fe2", "drill_film_fe3",
    // 63-64
    "drill_film_fram", "drill_modotitle_box",
    // 65-80
    "drill_modotitle_typ01", "drill_modotitle_typ02", "drill_modotitle_typ03", "drill_modotitle_acc01",
    "drill_modotitle_acc02", "drill_modotitle_acc03", "drill_modotitle_ref01", "drill_modotitle_ref02",
    "drill_modotitle_ref03", "drill_modotitle_spe01", "drill_modotitle_spe02", "drill_modotitle_spe03",
    "drill_modotitle_dur01", "drill_modotitle_dur02", "drill_modotitle_dur03", "drill_modotitle_fin01",
    // 81-84
    "drill_pass_bace01", "drill_pass_bace02", "drill_pass_bace03", "drill_pass_bace",
    // 85-102 (fe1 stands before du3)
    "drill_sabtitle_font_ts1", "drill_sabtitle_font_ts2", "drill_sabtitle_font_ts3", "drill_sabtitle_font_ac1",
    "drill_sabtitle_font_ac2", "drill_sabtitle_font_ac3", "drill_sabtitle_font_re1", "drill_sabtitle_font_re2",
    "drill_sabtitle_font_re3", "drill_sabtitle_font_sk1", "drill_sabtitle_font_sk2", "drill_sabtitle_font_sk3",
    "drill_sabtitle_font_du1", "drill_sabtitle_font_du2", "drill_sabtitle_font_fe1", "drill_sabtitle_font_du3",
    "drill_sabtitle_font_fe2", "drill_sabtitle_font_fe3",
    // 103-116
    "sandstorm01", "sandstorm02", "sandstorm03", "st1map", "st1a", "st1b", "st2a", "st2b", "st3a", "st3b",
    "st4a", "st4b", "st5a", "st5b",
    // 117-121
    "vsboss_1p_off", "vsboss_1p_on", "vsboss_2p_off", "vsboss_2p_on", "vsboss_advice_sun",
    // 122-131
    "vsboss_filmdeath_a", "vsboss_filmdeath_b", "vsboss_filmfool_a", "vsboss_filmfool_b", "vsboss_filmsun_a",
    "vsboss_filmsun_b", "vsboss_filmdeath_c_r", "vsboss_filmdeath_c_l", "vsboss_filmwheel", "vsboss_filmstaff",
    // 132-141
    "vsboss_name_death_a", "vsboss_name_death_b", "vsboss_name_fool_a", "vsboss_name_fool_b",
    "vsboss_name_sun_a", "vsboss_name_sun_b", "vsboss_name_death_cw", "vsboss_name_death_ce",
    "vsboss_name_wheel", "vsboss_name_staff",
    // 142-150
    "vsboss_selectframe00", "vsboss_selectframe01", "vsboss_selectframe02", "vsboss_selectframe03",
    "vsboss_selectframe04", "vsboss_selectframe05", "vsboss_selectframe06", "vsboss_selectframe07",
    "vsboss_selectframe08",
    // 151-156
    "vsboss_slect_diff", "vsboss_slect_diff_off", "vsboss_slect_diff_on", "vsboss_slect_diffback",
    "vsboss_tcmark", "vsboss_tcmark_off",
};
// clang-format on

namespace {

// Positions in kSurvivalSheetRowNames, so a name added or moved there shifts the values after it.
// The player and pip pictures stand off before on, but the clone pictures on before off, so a
// state cannot simply be added to a first row.
enum SurvivalRow {
  kAreaBox = 0,
  kAreaFilms = 1,
  kBrainFilms = 15,
  kBrainFonts = 25,
  kBrainTitles = 35,
  kDrillFilms = 45,
  kModeTitleBox = 64,
  kDrillTitles = 65,
  kDrillPassBase = 84,
  kDrillSubtitles = 85,
  kSandstorms = 103,
  kStageMap = 106,
  kStagePictures = 107,
  kPlayer1Off = 117,
  kPlayer1On = 118,
  kPlayer2Off = 119,
  kPlayer2On = 120,
  kVsBossFilms = 122,
  kVsBossNames = 132,
  kDifficultyLabel = 151,
  kPipOff = 152,
  kPipOn = 153,
  kDifficultyBack = 154,
  kCloneOn = 155,
  kCloneOff = 156,
};

constexpr int kStagePictureCount = 10;
constexpr int kSandstormCount = 3;
// The films take rows 45 to 62; row 63 is already their frame.
constexpr int kDrillCount = 18;
constexpr int kVsBossFilmCount = 10;
constexpr int kBrainCount = 10;
// Sets both the number of pips and the place of the lowest one, 20 * (5 - 1) = 80 below y. The
// empty gauge uses that 80 directly, so the two must change together.
constexpr int kGaugeSteps = 5;

// The count itself is excluded and negatives fail: with count 3, only 0 to 2 pass.
bool InRange(int index, int count) { return index >= 0 && index < count; }

void DrawRow(int row, uint32_t argb, float x, float y, float z, float w, float h) {
  DrawTextureRect(argb, SurvivalSheet().Row(row), x, y, z, w, h, kAnchorTopLeft);
}

}  // namespace

ScreenSheet& SurvivalSheet() {
  // Constructed before the sheet that takes its rows, and so destroyed after it.
  static const NamedSheetRows rows(kSurvivalSheetArchive, "kwal_spr_survival_", kSurvivalSheetRowNames,
                                   ".dds");
  static ScreenSheet sheet(rows.rows(), {.policy = SheetLoadPolicy::kLazy,
                                         .acquire_companions = AcquireMenuSheet,
                                         .release_companions = ReleaseMenuSheet});
  return sheet;
}

void AcquireSurvivalSheet() { SurvivalSheet().Acquire(); }
void ReleaseSurvivalSheet() { SurvivalSheet().Release(); }
bool LoadSurvivalSheet() { return SurvivalSheet().Load(); }
void UnloadSurvivalSheet() { SurvivalSheet().Unload(); }

void DrawSurvivalAreaBox(float x, float y, float z, uint32_t argb) {
  DrawRow(kAreaBox, argb, x, y, z, 256, 64);
}

// Shows only the top left part of the texture: both coordinates stop at 200 / 255, about 0.784.
// Index 0 is areafilm_1_a, 9 is areafilm_5_b, and 10 to 12 are the areafilm_u pictures at rows 11
// to 13.
void DrawSurvivalAreaFilm(int index, float x, float y, float z, uint32_t argb) {
  constexpr float kExtent = 200.0f / 255.0f;
  DrawTextureRectUV(argb, SurvivalSheet().Row(kAreaFilms + index), x, y, z, 200, 200, kAnchorTopLeft, 0.0f,
                    0.0f, kExtent, kExtent);
}

// Cuts a full-height vertical strip from the area film, with from and to measured in the film's
// own 200 units of width. The strip starts at x, not at x + from, so the caller moves it into
// place: from 50 to 100 draws a strip 50 wide with u from about 0.196 to 0.392. From 0 to 200
// gives the same picture as DrawSurvivalAreaFilm in white.
void DrawSurvivalAreaFilmSlice(int index, float x, float y, float z, float from, float to) {
  DrawTextureRectUV(kOpaqueWhite, SurvivalSheet().Row(kAreaFilms + index), x, y, z, to - from, 200,
                    kAnchorTopLeft, from / 255.0f, 0.0f, to / 255.0f, 200.0f / 255.0f);
}

void DrawSurvivalStageMap(float x, float y, float z, uint32_t argb) {
  DrawRow(kStageMap, argb, x, y, z, 512, 512);
}

void DrawSurvivalStagePicture(int index, float x, float y, float z, uint32_t argb) {
  if (!InRange(index, kStagePictureCount)) return;
  DrawRow(kStagePictures + index, argb, x, y, z, 512, 512);
}

void DrawSurvivalSandstorm(int index, float x, float y, float z, uint32_t argb) {
  if (!InRange(index, kSandstormCount)) return;
  DrawRow(kSandstorms + index, argb, x, y, z, 512, 256);
}

// 180 is the film's side before scale is applied.
void DrawSurvivalDrillFilm(int index, float x, float y, float z, float scale, uint32_t argb) {
  if (!InRange(index, kDrillCount)) return;
  DrawSheetFilm(SurvivalSheet(), kDrillFilms + index, 180, x, y, z, scale, argb);
}

// The index follows the order of the subtitle rows, which differs from the films at two places: 14
// is fe1 and 15 is du3 here, while film 14 is du3 and film 15 is fe1.
void DrawSurvivalDrillSubtitle(int index, float x, float y, float z, uint32_t argb) {
  DrawRow(kDrillSubtitles + index, argb, x, y, z, 256, 64);
}

// The box is drawn first and the title second, over the same rectangle and at the same z. The box
// row is shared with the brain mode titles.
void DrawSurvivalDrillModeTitle(uint32_t argb, int index, float x, float y, float z) {
  if (!InRange(index, kDrillCount)) return;
  DrawRow(kModeTitleBox, argb, x, y, z, 512, 64);
  DrawRow(kDrillTitles + index, argb, x, y, z, 512, 64);
}

// Has a fixed place, centred on 320, 350 at the texture's own size; only the depth is the caller's
// choice.
void DrawSurvivalDrillPassBase(float z) {
  DrawTextureNative(SurvivalSheet().Row(kDrillPassBase), 320, 350, z, 1.0f, kAnchorCentre);
}

void DrawSurvivalVsBossFilm(int index, float x, float y, float z, float scale, uint32_t argb) {
  if (!InRange(index, kVsBossFilmCount)) return;
  DrawSheetFilm(SurvivalSheet(), kVsBossFilms + index, 174, x, y, z, scale, argb);
}

// Names run in the same order as the boss films, so one index serves both: 8 is the wheel film at
// row 130 and the wheel name at row 140.
void DrawSurvivalVsBossName(int index, float x, float y, float z, uint32_t argb) {
  DrawRow(kVsBossNames + index, argb, x, y, z, 256, 32);
}

// Draws the backing, the pips and then the label below them. With count 3 and level 2, steps 5 and
// 4 are skipped, step 3 is unlit at y + 40, and steps 2 and 1 are lit at y + 60 and y + 80. A
// count above 5 still shows five pips. The colour argument reaches the backing and the label,
// while the pips keep their own fixed colour.
void DrawSurvivalVsBossDifficulty(int count, int level, float x, float y, float z, uint32_t argb) {
  DrawRow(kDifficultyBack, argb, x - 8, y - 9, z, 64, 256);
  if (count != 0) {
    // The top pip stands for step 5; only the lowest `count` steps show.
    for (int step = kGaugeSteps; step >= 1; --step) {
      // Skipping leaves a gap at the top instead of moving the rest up, so step 1 keeps its place
      // whatever the count.
      if (count < step) continue;
      DrawRow(level >= step ? kPipOn : kPipOff, kSurvivalPipColour, x, y + 20.0f * (kGaugeSteps - step), z,
              16, 16);
    }
  } else {
    // A count of 0 still shows one unlit pip, at the place of step 1.
    DrawRow(kPipOff, kSurvivalPipColour, x, y + 80, z, 16, 16);
  }
  // Starts 4 below the lowest pip, which ends at y + 96.
  DrawRow(kDifficultyLabel, argb, x, y + 100, z, 16, 64);
}

// Players count from 0, so player 0 takes the 1p pictures; other values draw nothing.
void DrawSurvivalPlayerMark(int player, bool on, float x, float y, float z) {
  if (player != 0 && player != 1) return;
  const int row = player == 0 ? (on ? kPlayer1On : kPlayer1Off) : (on ? kPlayer2On : kPlayer2Off);
  DrawRow(row, kOpaqueWhite, x, y, z, 32, 32);
}

// Kind 0 reuses the 1p pictures of DrawSurvivalPlayerMark, and kind 1 takes the clone pictures.
void DrawSurvivalVsBossMark(int kind, bool on, float x, float y, float z) {
  if (kind != 0 && kind != 1) return;
  const int row = kind == 0 ? (on ? kPlayer1On : kPlayer1Off) : (on ? kCloneOn : kCloneOff);
  DrawRow(row, kOpaqueWhite, x, y, z, 32, 32);
}

void DrawSurvivalBrainFilm(int index, float x, float y, float z, float scale, uint32_t argb) {
  if (!InRange(index, kBrainCount)) return;
  DrawSheetFilm(SurvivalSheet(), kBrainFilms + index, 180, x, y, z, scale, argb);
}

// Fonts run in the same order as the brain films, ten rows further on: index 0 is mode01 in both,
// at rows 25 and 15.
void DrawSurvivalBrainFont(int index, float x, float y, float z, uint32_t argb) {
  DrawRow(kBrainFonts + index, argb, x, y, z, 256, 64);
}

// Unlike the drill title, the text is moved 6 right and 4 down from the box, though both are drawn
// at the same size and z.
void DrawSurvivalBrainModeTitle(uint32_t argb, int index, float x, float y, float z) {
  DrawRow(kModeTitleBox, argb, x, y, z, 512, 64);
  DrawRow(kBrainTitles + index, argb, x + 6, y + 4, z, 512, 64);
}

}  // namespace kwal
