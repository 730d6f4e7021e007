// The status sheet: its table, the chart's labels and borders, the ability
// pictures and the total-point digits.
#include "render2d/status_sheet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "render2d/sheet_fixture.h"

namespace kwal::testing {
namespace {

// The expected tables below leave this prefix out. The graph digits at the start of the sheet have
// a different one, so they are checked by full name.
constexpr const char* kStatus = "kwal_spr_status_";

// Holds one acquisition of the sheet for the length of a test and gives it back before the base
// fixture is taken down.
class StatusSheetTest : public SheetTest {
 protected:
  StatusSheetTest() { AcquireStatusSheet(); }
  ~StatusSheetTest() override { ReleaseStatusSheet(); }
};

TEST_F(StatusSheetTest, TheTableStartsWithTheGraphDigitsAndNamesEveryRowOnce) {
  const struct {
    int row;
    const char* texture;
  } cases[] = {
      {0, "kwal_spr_graph_pt_0.dds"},
      {9, "kwal_spr_graph_pt_9.dds"},
      {10, "kwal_spr_status_ability_graph_accel.dds"},
      {22, "kwal_spr_status_acc00.dds"},
      {67, "kwal_spr_status_estimate_100.dds"},
      {92, "kwal_spr_status_grade00.dds"},
      {142, "kwal_spr_status_grade50.dds"},
      {144, "kwal_spr_status_graph_big01.dds"},
      {163, "kwal_spr_status_lastrecored_font.dds"},
      {185, "kwal_spr_status_param_border_ld.dds"},
      {206, "kwal_spr_status_selectcursor01.dds"},
      {221, "kwal_spr_status_totalptno_00.dds"},
      {231, "kwal_spr_status_year.dds"},
  };
  // A row added or lost before a sampled one shifts it and fails here, so the samples are spread
  // up to row 231.
  for (const auto& c : cases) EXPECT_EQ(StatusSheet().row_names(c.row).texture, c.texture) << c.row;
  std::set<std::string> names;
  for (int row = 0; row < kStatusSheetRows; ++row) names.insert(StatusSheetTextures()[row]);
  // The set drops duplicates, so a repeated name makes it smaller than the table. One empty name
  // would still count as distinct, hence the next check.
  EXPECT_EQ(names.size(), static_cast<size_t>(kStatusSheetRows));
  EXPECT_EQ(names.count(""), 0u);
}

TEST_F(StatusSheetTest, TheChartLabelsAndBordersSurroundItsCentreAndOneLabelCanBeLeftOut) {
  // The last argument is the label to leave out: 2 drops the third, so accuracy follows accel
  // directly. All six borders are still drawn, ahead of the labels.
  DrawStatusRadarLabels(0xFFFFFF00, 0, 300, 200, 0.5f, 1.0f, 2);
  ExpectPlaced(kStatus, {{"param_border_ru", 394, 140, 128, 32},
                         {"param_border_rd", 432, 202, 128, 32},
                         {"param_border_rd", 394, 266, 128, 32},
                         {"param_border_lu", 240, 140, 128, 32},
                         {"param_border_ld", 200, 202, 128, 32},
                         {"param_border_ld", 240, 266, 128, 32},
                         {"ability_param_speed", 386, 116, 128, 32},
                         {"ability_param_accel", 424, 199, 128, 32},
                         {"ability_param_accuracy", 214, 263, 128, 32},
                         {"ability_param_reflect", 176, 199, 128, 32},
                         {"ability_param_decide", 214, 116, 128, 32}});
  for (const DrawnSprite& s : sprites()) {
    EXPECT_EQ(s.flags, 10u);
    EXPECT_EQ(s.argb, 0xFFFFFF00u);
  }

  backend_.Clear();
  // Index 6 is past the last label, so all six labels follow the six borders. The second argument
  // selects the other set of names.
  DrawStatusRadarLabels(0xFFFFFFFF, 1, 0, 0, 0.5f, 0.5f, 6);
  const std::vector<std::string> names = Names(kStatus);
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names[0], "paramword_border_ru");
  EXPECT_EQ(names[6], "genre_param_talk");
  EXPECT_EQ(names[11], "genre_param_study");
  // Scale acts on offset and size alike: this label stands 424 - 300 = 124 right of the centre at
  // full scale and 62 here.
  EXPECT_FLOAT_EQ(sprites()[7].x, 62);
  EXPECT_FLOAT_EQ(sprites()[7].w, 64);
}

TEST_F(StatusSheetTest, AbilityPicturesAndGradesAreCentredAtTheirOwnSize) {
  const struct {
    int kind, level;
    const char* name;
  } cases[] = {{0, 10, "spd10"}, {1, 0, "acl00"}, {2, 5, "acc05"},
               {3, 1, "ref01"},  {4, 9, "dec09"}, {5, 3, "goo03"}};
  for (const auto& c : cases) DrawStatusAbilityPicture(c.kind, c.level, 100, 100, 0.5f, 1.0f);
  // Kinds end at 5 and levels at 10, so this call and the next draw nothing: nine calls leave
  // seven pictures.
  DrawStatusAbilityPicture(6, 0, 100, 100, 0.5f, 1.0f);
  DrawStatusAbilityPicture(0, 11, 100, 100, 0.5f, 1.0f);
  DrawStatusGradePicture(50, 100, 100, 0.5f, 0.5f);
  const std::vector<std::string> names = Names(kStatus);
  ASSERT_EQ(names.size(), 7u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(names[i], cases[i].name);
  EXPECT_EQ(names[6], "grade50");
  for (const DrawnSprite& s : sprites()) EXPECT_EQ(s.flags, 10u);
  EXPECT_EQ(sprites()[6].argb, 0x7FFFFFFFu);
}

TEST_F(StatusSheetTest, TotalPointDigitsRunFromTheUnitsLeftwardHalfOverlapping) {
  // Zero still draws one digit. The units stand at 100 + 16 and each further digit 16 to the left,
  // so 305 puts 5 at 116, 0 at 100 and 3 at 84.
  DrawStatusTotalPointDigits(0, 100, 50, 0.5f, 1.0f);
  DrawStatusTotalPointDigits(305, 100, 50, 0.5f, 1.0f);
  // The label comes first, then half-size digits 8 apart. Nothing is cleared between the three
  // calls, so the table lists the pieces of all three in order.
  DrawStatusTotalPoint(42, 100, 50, 0.5f, 0.5f);
  ExpectPlaced(kStatus, {{"totalptno_00", 116, 50, 32, 32},
                         {"totalptno_05", 116, 50, 32, 32},
                         {"totalptno_00", 100, 50, 32, 32},
                         {"totalptno_03", 84, 50, 32, 32},
                         {"totalpt", 100, 50, 128, 32},
                         {"totalptno_02", 148, 55, 16, 16},
                         {"totalptno_04", 140, 55, 16, 16}});
}

TEST_F(StatusSheetTest, PlatesCursorsAndLabelsHaveTheirSizesAndIndicesPastTheEndDrawNothing) {
  // Indices count from 0 but the names from 1: 3 draws interval_4, and 4 is already past the end.
  DrawStatusInterval(3, 0, 0, 0.5f);
  DrawStatusInterval(4, 0, 0, 0.5f);
  DrawStatusMeasurementStep(0, 0, 0, 0.5f);
  DrawStatusMeasurementCursor(0, 0, 0.5f);
  DrawStatusLeftLabel(2, 0, 0, 0.5f);
  DrawStatusCursor(0, 0, 0.5f);
  DrawStatusOldMark(0, 0, 0.5f);
  // The 300 is the drawn width; the height of 256 is not passed in.
  DrawStatusLevelUpBack(0, 0, 300, 0.5f);
  DrawStatusLevelCursor(2, 0, 0, 0.5f);
  DrawStatusLevelCursor(3, 0, 0, 0.5f);
  DrawStatusLevelUpFont(0, 0, 0.5f);
  // Eleven calls leave nine pieces. A stray draw from interval 4 or level cursor 3 would break the
  // sequence.
  ExpectPlaced(kStatus, {{"interval_4", 0, 0, 512, 128},
                         {"measurement_step1", 0, 0, 128, 64},
                         {"measurement_cursor", 0, 0, 32, 32},
                         {"left_typlv", 0, 0, 256, 32},
                         {"cursor", 0, 0, 32, 64},
                         {"old", 0, 0, 64, 32},
                         {"lvup_back", 0, 0, 300, 256},
                         {"lvup_cursor", 0, 0, 128, 128},
                         {"lvup_font", 0, 0, 512, 64}});
}

}  // namespace
}  // namespace kwal::testing
