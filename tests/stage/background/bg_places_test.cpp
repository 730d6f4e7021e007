// The places every stage but the first shares: each area draws its place's
// models where the stages' cameras work, the numbers the stages' own code
// switches to hold places, and a stage that chooses none shows nothing.
#include "stage/background/bg_places.h"

#include <gtest/gtest.h>

#include <string>

#include "stage/background/bg_area_models.h"

namespace kwal {
namespace {

struct PlacedArea {
  std::int16_t area;
  std::int16_t first_model;
  std::int16_t count;
  BGOffset offset;
};

TEST(BackgroundPlacesTest, EachAreaHoldsItsPlaceAtItsOffset) {
  const BGStageTables& tables = PlacesBGTables();
  ASSERT_EQ(tables.areas.size(), static_cast<std::size_t>(kPlacesAreaCount));
  const PlacedArea cases[] = {
      {kAreaStreet, kStreetPlace.first_model, kStreetPlace.count, {0, 0, 0}},
      {kAreaHospital, kHospitalPlace.first_model, kHospitalPlace.count, {0, 0, 0}},
      {kAreaTowerTop, kTowerTopPlace.first_model, kTowerTopPlace.count, {0, 0, 0}},
      {kAreaArena, kArenaPlace.first_model, kArenaPlace.count, {0, 0, -60}},
      {kAreaPark, kParkPlace.first_model, kParkPlace.count, {0, 0, 0}},
      {kAreaFacingRoof, kTowerTopPlace.first_model, kTowerTopPlace.count, {0, 52, -1000}},
      {kAreaPracticePark, kParkPlace.first_model, kParkPlace.count, {415, 0, 0}},
      {kAreaMarathonArena, kArenaPlace.first_model, kArenaPlace.count, {0, 0, -60}},
      {kAreaLowHospital, kHospitalPlace.first_model, kHospitalPlace.count, {0, -115, 0}},
      {kAreaBonusYard, kParkPlace.first_model, kParkPlace.count, {411, 120, 130}},
      {kAreaBossArena, kArenaPlace.first_model, kArenaPlace.count, {0, -20, 0}},
  };
  for (const PlacedArea& c : cases) {
    SCOPED_TRACE("area " + std::to_string(c.area));
    const BGAreaList& list = tables.areas[static_cast<std::size_t>(c.area)];
    for (int i = 0; i < c.count; ++i) {
      const BGPart& part = tables.parts[static_cast<std::size_t>(list[static_cast<std::size_t>(i)])];
      EXPECT_EQ(part.model, c.first_model + i);
      EXPECT_EQ(part.mode, kBGPartWhenInView);
      ASSERT_GT(part.offset_row, 0);
      const BGOffset& offset = tables.offsets[part.offset_row];
      EXPECT_EQ(offset.x, c.offset.x);
      EXPECT_EQ(offset.y, c.offset.y);
      EXPECT_EQ(offset.z, c.offset.z);
    }
    EXPECT_EQ(list[static_cast<std::size_t>(c.count)], -1);
  }
}

// Areas 0 and 1 stay empty, so a scene that chooses no place shows none;
// the second boss's shaft after its fall is the shaft's top again.
TEST(BackgroundPlacesTest, UnchosenAreasAreEmptyAndTheFallenShaftIsTheShaft) {
  const BGStageTables& tables = PlacesBGTables();
  EXPECT_EQ(tables.areas[0][0], -1);
  EXPECT_EQ(tables.areas[1][0], -1);
  for (std::int16_t area : {kAreaShaft, kAreaFallenShaft}) {
    const BGAreaList& list = tables.areas[static_cast<std::size_t>(area)];
    float heights[3] = {};
    for (int i = 0; i < 3; ++i) {
      const BGPart& part = tables.parts[static_cast<std::size_t>(list[static_cast<std::size_t>(i)])];
      EXPECT_EQ(part.model, kShaftSegmentModel);
      heights[i] = tables.offsets[part.offset_row].y;
    }
    EXPECT_EQ(heights[0], 200.0f);
    EXPECT_EQ(heights[1], 0.0f);
    EXPECT_EQ(heights[2], -200.0f);
    EXPECT_EQ(list[3], -1);
  }
}

// Every stage but the first takes the shared places; the first keeps its
// corridor, which the menus that borrow its tables show.
TEST(BackgroundPlacesTest, EveryStageButTheFirstSharesThePlaces) {
  for (int stage = 0; stage < kBGStageCount; ++stage) {
    SCOPED_TRACE(stage);
    const BGStageTables* tables = FindStageBGTables(stage);
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables == &PlacesBGTables(), stage != 1);
  }
  EXPECT_EQ(FindStageBGTables(kBGStageCount), nullptr);
  EXPECT_EQ(FindStageBGTables(-1), nullptr);
}

}  // namespace
}  // namespace kwal
