// The result and graph sheets: their tables, the chart pieces, and the
// numbers, times and dates of the result screens glyph by glyph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render2d/graph_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/sheet_fixture.h"

namespace kwal::testing {
namespace {

// Names() strips these prefixes and the .dds ending from the recorded texture names, so the
// expectations below use short names: kwal_spr_result_nomber_l_7.dds is written nomber_l_7.
constexpr const char* kResult = "kwal_spr_result_";
constexpr const char* kGraph = "kwal_spr_graph_";

// Holds one reference on the result sheet during each test. The base constructor has already
// installed the device, data folder and drawing backend when the acquire runs, and this destructor
// gives the reference back before the base destructor resets the sheets.
class ResultSheetsTest : public SheetTest {
 protected:
  ResultSheetsTest() { AcquireResultSheet(); }
  ~ResultSheetsTest() override { ReleaseResultSheet(); }

  // The x of every drawn glyph, in draw order, with its name.
  std::vector<std::pair<std::string, float>> Glyphs() const {
    std::vector<std::pair<std::string, float>> glyphs;
    const std::vector<std::string> names = Names(kResult);
    // Names() returns one entry per recorded sprite in draw order, so index i means the same
    // sprite in both lists.
    for (size_t i = 0; i < names.size(); ++i) glyphs.emplace_back(names[i], sprites()[i].x);
    return glyphs;
  }
  using Glyphs_ = std::vector<std::pair<std::string, float>>;
};

// Sample rows are checked against their texture names, so a row inserted or dropped earlier in a
// table shows up as a shifted name further down.
TEST_F(ResultSheetsTest, TablesNameTheirRowsAndTheResultSheetTakesItsCompanions) {
  const struct {
    ScreenSheet* sheet;
    int row;
    const char* texture;
  } cases[] = {
      {&ResultSheet(), 0, "kwal_spr_result_areafilm_1_a.dds"},   {&ResultSheet(), 124, "kwal_spr_result_modebace.dds"},
      {&ResultSheet(), 194, "kwal_spr_result_nomber_l_0.dds"},   {&ResultSheet(), 207, "kwal_spr_result_nomber_srhyphen.dds"},
      {&ResultSheet(), 232, "kwal_spr_result_film_chap0.dds"},   {&ResultSheet(), 298, "kwal_spr_result_weak_hyphen.dds"},
      {&ResultSheet(), 304, "kwal_spr_result_word.dds"},         {&GraphSheet(), 0, "kwal_spr_graph_aim01.dds"},
      {&GraphSheet(), 11, "kwal_spr_graph_category_recentrecore.dds"}, {&GraphSheet(), 62, "kwal_spr_graph_pt_comma.dds"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.sheet->row_names(c.row).texture, c.texture) << c.row;
  EXPECT_EQ(ResultSheet().reference_count(), 1);
  EXPECT_EQ(GraphSheet().reference_count(), 1);
  EXPECT_EQ(NameSheet().reference_count(), 1);
  // Gives back the fixture's only reference, and with it the ones taken on the graph and name
  // sheets.
  ReleaseResultSheet();
  EXPECT_EQ(GraphSheet().reference_count(), 0);
  EXPECT_EQ(NameSheet().reference_count(), 0);
  // Restores the reference that the fixture's destructor will release.
  AcquireResultSheet();
}

// Digits are drawn from the last to the first. In the large font a digit takes 15 pixels and a
// comma 7: for 1234567 the 5 lies at 60, the comma at 60 - 7 = 53 and the 4 at 53 - 15 = 38.
TEST_F(ResultSheetsTest, IntegersRunRightToLeftWithCommasAndMissingValuesShowSixPlaces) {
  // Which value counts as missing depends on the function: DrawResultNumber16 shows hyphens for 0
  // and zeros for -3, while DrawResultNumber24 shows a single 0 for 0 and hyphens for -1.
  // DrawResultDataNumber has five places, so 123456 is held at five nines, recorded left to right,
  // and a lone 7 stands in the last place at 36.
  const struct {
    void (*draw)(int32_t, float, float, float);
    int32_t value;
    Glyphs_ expected;
  } cases[] = {
      {DrawResultNumberLarge, 1234567,
       {{"nomber_l_7", 90}, {"nomber_l_6", 75}, {"nomber_l_5", 60}, {"nomber_l_comma", 53}, {"nomber_l_4", 38},
        {"nomber_l_3", 23}, {"nomber_l_2", 8}, {"nomber_l_comma", 1}, {"nomber_l_1", -14}}},
      {DrawResultNumberLarge, 0, {{"nomber_l_0", 90}}},
      {DrawResultNumber16, 0,
       {{"nomber_srhyphen", 70}, {"nomber_srhyphen", 58}, {"nomber_srhyphen", 46}, {"character_16_c", 38},
        {"nomber_srhyphen", 30}, {"nomber_srhyphen", 18}, {"nomber_srhyphen", 6}}},
      {DrawResultNumber16, -3,
       {{"character_16_0", 70}, {"character_16_0", 58}, {"character_16_0", 46}, {"character_16_c", 38},
        {"character_16_0", 30}, {"character_16_0", 18}, {"character_16_0", 6}}},
      {DrawResultNumber24, 0, {{"character_24_0", 93}}},
      {DrawResultNumber24, -1,
       {{"nomber_srhyphen", 93}, {"nomber_srhyphen", 76}, {"nomber_srhyphen", 59}, {"character_24_c", 42},
        {"nomber_srhyphen", 34}, {"nomber_srhyphen", 17}, {"nomber_srhyphen", 0}}},
      {DrawResultDataNumber, 7, {{"character_resultdata_7", 36}}},
      {DrawResultDataNumber, 123456,
       {{"character_resultdata_9", 0}, {"character_resultdata_9", 9}, {"character_resultdata_9", 18},
        {"character_resultdata_9", 27}, {"character_resultdata_9", 36}}},
  };
  for (const auto& c : cases) {
    // Without this the glyphs of the earlier cases would stay in the list and be compared too.
    backend_.Clear();
    c.draw(c.value, 0, 0, 0.5f);
    EXPECT_EQ(Glyphs(), c.expected) << c.value;
  }
}

// Times are given in milliseconds and cut to hundredths: 754321 is 12 minutes, 34 seconds and 321
// milliseconds, drawn from the right as 2, 3, 4, 3, 2, 1 with the last millisecond digit dropped.
// A time of 0 keeps its separators, but DrawResultTime24 puts hyphens in the digit places where
// DrawResultTime22 puts zeros.
TEST_F(ResultSheetsTest, TimesShowMinutesSecondsAndHundredthsOrDashes) {
  const struct {
    void (*draw)(int32_t, float, float, float);
    int32_t ms;
    Glyphs_ expected;
  } cases[] = {
      {DrawResultTime24, 0,
       {{"nomber_srhyphen", 117}, {"nomber_srhyphen", 100}, {"character_24_d", 84}, {"nomber_srhyphen", 67},
        {"nomber_srhyphen", 50}, {"character_24_s", 34}, {"nomber_srhyphen", 17}}},
      {DrawResultTime22, 0,
       {{"character_22_0", 107}, {"character_22_0", 91}, {"character_22_d", 77}, {"character_22_0", 61},
        {"character_22_0", 45}, {"character_22_s", 31}, {"character_22_0", 16}}},
      {DrawResultTime22, 61230,
       {{"character_22_3", 107}, {"character_22_2", 91}, {"character_22_d", 77}, {"character_22_1", 61},
        {"character_22_0", 45}, {"character_22_s", 31}, {"character_22_1", 16}}},
      {DrawResultTimeLarge, 754321,
       {{"nomber_l_2", 112}, {"nomber_l_3", 97}, {"nomber_l_double", 82}, {"nomber_l_4", 71}, {"nomber_l_3", 56},
        {"nomber_l_apo", 41}, {"nomber_l_2", 30}, {"nomber_l_1", 15}}},
  };
  for (const auto& c : cases) {
    backend_.Clear();
    c.draw(c.ms, 0, 0, 0.5f);
    EXPECT_EQ(Glyphs(), c.expected) << c.ms;
  }
}

TEST_F(ResultSheetsTest, TypingPointsKeepFiveDigitsAndDatesStopAtAMissingHour) {
  // Only the five lowest digits are kept, so 123456 reads 23456, placed 64 pixels apart from the
  // right.
  DrawResultTypingPoint(123456, 0, 0, 0.5f, true);
  EXPECT_EQ(Glyphs(), (Glyphs_{{"typingpoint_no6", 256}, {"typingpoint_no5", 192}, {"typingpoint_no4", 128},
                               {"typingpoint_no3", 64}, {"typingpoint_no2", 0}}));
  backend_.Clear();
  // With false as the last argument the font and line pieces come before the digits, and 42 is
  // still padded to five places: 2, 4, 0, 0, 0 from the right.
  DrawResultTypingPoint(42, 0, 0, 0.5f, false);
  EXPECT_EQ(Names(kResult), (std::vector<std::string>{"typingpoint_font", "typingpoint_line", "typingpoint_no2",
                                                      "typingpoint_no4", "typingpoint_no0", "typingpoint_no0",
                                                      "typingpoint_no0"}));
  backend_.Clear();
  // An hour of -1 ends the text after the day, even though a minute is given. Here digits advance
  // by 10 pixels and hyphens by 8, so the 1 of the month follows the hyphen at 40 + 8 = 48.
  DrawResultDateTime({2026, 12, 4, -1, 0}, 0, 0, 0.5f);
  EXPECT_EQ(Glyphs(), (Glyphs_{{"weak_2", 0}, {"weak_0", 10}, {"weak_2", 20}, {"weak_6", 30}, {"weak_hyphen", 40},
                               {"weak_1", 48}, {"weak_2", 58}, {"weak_hyphen", 68}, {"weak_0", 76}, {"weak_4", 86}}));
  backend_.Clear();
  DrawResultDateTime({2026, 1, 2, 9, 5}, 0, 0, 0.5f);
  // The ten glyphs of the date are followed by five for the time, and the last one is the final
  // digit of minute 5.
  EXPECT_EQ(Names(kResult).size(), 15u);
  EXPECT_EQ(Glyphs().back(), (std::pair<std::string, float>{"weak_5", 142}));
}

// The first seven calls pass indexes past the end of what each function can show, and one shared
// check afterwards proves that none of them recorded a sprite.
TEST_F(ResultSheetsTest, FilmsOutsideTheirRangeAndRanksBeyondEDrawNothing) {
  DrawResultVsBossFilm(10, 100, 100, 0.5f);
  DrawResultAreaFilm(13, 100, 100, 0.5f);
  DrawResultDrillFilm(16, 100, 100, 0.5f);
  DrawResultBrainFilm(10, 100, 100, 0.5f);
  DrawResultRank(6, 0, 0, 0.5f);
  DrawResultPlayerRank(6, 0, 0, 0.5f);
  DrawResultMatchOutcome(4, 0, 0, 0.5f);
  EXPECT_TRUE(sprites().empty());
  DrawResultChapterFilm(3, 100, 100, 0.5f);
  // Unlike the rank of 6 above, -1 does draw something: a hyphen, moved 5 pixels right and 9 down
  // from the given point.
  DrawResultPlayerRank(-1, 10, 10, 0.5f);
  ExpectPlaced(kResult, {{"film_chap2l", 100, 100, 72, 72}, {"weak_hyphen", 15, 19, 16, 16}});
  // Chapter film 3 shows only part of the film_chap2l texture, so its right edge in u lies short
  // of 1.
  EXPECT_FLOAT_EQ(sprites()[0].u1, 0.5625f);
}

TEST_F(ResultSheetsTest, GraphPiecesFrameLineAndNetworkDeviation) {
  DrawGraphFrame(0, 0, 64, 40, 0.5f);
  const std::vector<std::string> frame = Names(kGraph);
  EXPECT_EQ(frame, (std::vector<std::string>{"graph00", "graph01", "graph01", "graph02", "graph03", "graph04",
                                             "graph04", "graph05"}));
  backend_.Clear();
  // The value is cut, not rounded, to one decimal: 57.36 shows 57.3. The 3 is drawn at 0.7 of the
  // full digit size, 22.4 by 44.8 instead of 32 by 64, and starts 12 pixels lower. The whole
  // digits step left by 26, from 298 to 272 to 246.
  DrawGraphNetworkDeviation(57.36f, 300, 100, 0.5f, 0xFFFFFFFF);
  ExpectPlaced(kGraph, {{"font_networkdv", 229, 100, 128, 32},
                        {"pt_3", 318, 132, 22.4f, 44.8f},
                        {"pt_comma", 298, 120, 32, 64},
                        {"pt_7", 272, 120, 32, 64},
                        {"pt_5", 246, 120, 32, 64},
                        {"aim01", 220, 84, 32, 32},
                        {"aim02", 344, 84, 32, 32},
                        {"aim03", 220, 148, 32, 32},
                        {"aim04", 344, 148, 32, 32}});
  backend_.Clear();
  // A vertical line at x = 10 becomes a block two pixels wide, reaching one pixel to each side.
  DrawGraphLine(0xFFFFFFFF, 10, 5, 10, 50, 0.5f);
  ASSERT_EQ(backend_.quads.size(), 1u);
  EXPECT_FLOAT_EQ(backend_.quads[0].corners[0].x, 9);
  EXPECT_FLOAT_EQ(backend_.quads[0].corners[1].x, 11);
  EXPECT_FLOAT_EQ(backend_.quads[0].corners[3].y, 50);
}

// With all values at 1, a growth of 2 must give the same shape as a growth of 1, so the radar
// cannot reach past its vertices.
TEST_F(ResultSheetsTest, TheRadarHoldsGrowthAtOneAndItsInnerFanStopsInside) {
  RadarGeometry geometry;
  geometry.centre_x = 100;
  geometry.centre_y = 100;
  // The six points run clockwise on the screen from the upper right, around the centre at (100,
  // 100).
  const float vertices[6][2] = {{150, 50}, {170, 100}, {150, 150}, {50, 150}, {30, 100}, {50, 50}};
  for (int i = 0; i < 6; ++i) {
    geometry.vertex[i][0] = vertices[i][0];
    geometry.vertex[i][1] = vertices[i][1];
  }
  const float values[6] = {1, 1, 1, 1, 1, 1};
  DrawGraphAbilityRadar(geometry, values, 0.5f, 0xFF00FF00, 1.0f);
  // This has to be a copy, because Clear() empties the recorded list before the second drawing.
  const std::vector<QuadBlock> at_one = backend_.quads;
  backend_.Clear();
  DrawGraphAbilityRadar(geometry, values, 0.5f, 0xFF00FF00, 2.0f);
  // Six vertices give twelve blocks, since the radar is made of an outer and an inner fan.
  ASSERT_EQ(backend_.quads.size(), 12u);
  ASSERT_EQ(at_one.size(), 12u);
  for (size_t i = 0; i < at_one.size(); ++i) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_FLOAT_EQ(at_one[i].corners[k].x, backend_.quads[i].corners[k].x) << i;
      EXPECT_FLOAT_EQ(at_one[i].corners[k].y, backend_.quads[i].corners[k].y) << i;
    }
  }
  // The outer fan reaches the upper-right vertex; the inner one stops 2
  // pixels inside it, diagonally.
  EXPECT_FLOAT_EQ(at_one[0].corners[1].x, 150);
  EXPECT_FLOAT_EQ(at_one[0].corners[1].y, 50);
  // The inner corner is (150 - 2, 50 + 2): two pixels nearer the centre on each axis.
  EXPECT_FLOAT_EQ(at_one[1].corners[1].x, 148);
  EXPECT_FLOAT_EQ(at_one[1].corners[1].y, 52);
  // A fan piece is a triangle, so three of the block's four corners count.
  EXPECT_EQ(at_one[1].vertex_count, 3);
}

}  // namespace
}  // namespace kwal::testing
