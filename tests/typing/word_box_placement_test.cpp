// Word-box placement: free spots, the screen edges, the glide and the shift.

#include "typing/word_box_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "gamestate/game_record.h"
#include "gamestate/stage_number.h"

namespace kwal {
namespace {

TEST(WordBoxPlacement, TheSameRectanglePlacedThriceStacksDownward) {
  WordBoxPlacement placement;
  const WordBoxRect rect = {100, 100, 200, 140};
  EXPECT_EQ(placement.PlaceRect(rect), (WordBoxRect{100, 100, 200, 140})) << "nothing in the way";
  EXPECT_EQ(placement.PlaceRect(rect), (WordBoxRect{100, 133, 200, 173}));
  EXPECT_EQ(placement.PlaceRect(rect), (WordBoxRect{100, 166, 200, 206}));
  EXPECT_EQ(placement.Placed().front(), (WordBoxRect{108, 108, 192, 132})) << "kept 8 pixels smaller";
}

TEST(WordBoxPlacement, ATallRectangleMovesSidewaysByItsWidthLessSeven) {
  WordBoxPlacement placement;
  const WordBoxRect tall = {300, 100, 340, 200};
  placement.PlaceRect(tall);
  // Start 0 is even: right comes before left at equal distance.
  EXPECT_EQ(placement.PlaceRect(tall), (WordBoxRect{333, 100, 373, 200}));
}

TEST(WordBoxPlacement, AMoveOffTheSideIsRefusedForTheNextShortest) {
  WordBoxPlacement placement;
  placement.PlaceRect({4, 100, 44, 200});
  // Left is the shortest way out but crosses the edge; right is next.
  EXPECT_EQ(placement.PlaceRect({0, 100, 30, 200}), (WordBoxRect{37, 100, 67, 200}));
}

TEST(WordBoxPlacement, ASearchWithNoPlaceAnywhereGivesUpAndKeepsItsRectangle) {
  WordBoxPlacement placement;
  // Full-width rows far above and below: a box wider than the screen can
  // move nowhere, and each restart lands on another row.
  int rows = 0;
  for (int y = -20000; y < 20000; y += 40, ++rows) placement.AddPlacedRect({-8, y - 8, 648, y + 40});
  const WordBoxRect placed = placement.PlaceRect({-10, 100, 650, 140});
  EXPECT_EQ(placed.Width(), 660);
  EXPECT_EQ(placement.Placed().size(), static_cast<std::size_t>(rows) + 1) << "the last rectangle is kept";
}

TEST(WordBoxPlacement, ABoxPushedOntoOnePlacedBeforeFindsTheNearestClearSpot) {
  SetStageNumber(1);
  WordBoxPlacement placement;
  placement.AddPlacedRect({0, 270, 140, 354});
  placement.AddPlacedRect({100, 130, 200, 214});
  // Stepping down off the second box looks no further back: it would land
  // 40 x 21 pixels deep in the first one. Down and then right is clear.
  EXPECT_EQ(placement.PlaceRect({100, 150, 200, 234}), (WordBoxRect{133, 207, 233, 291}));
  EXPECT_EQ(placement.Placed().back(), (WordBoxRect{141, 215, 225, 283})) << "registered where it went";
  SetStageNumber(0);
}

TEST(WordBoxPlacement, AMovePastTheTopGivesWayToAClearSpotOnTheScreen) {
  SetStageNumber(1);
  WordBoxPlacement placement;
  placement.AddPlacedRect({100, 20, 200, 104});
  // Up is the shortest way out, but past the top it would shift every box
  // down, those at the bottom into the players' panels: down stays inside.
  EXPECT_EQ(placement.PlaceRect({100, 10, 200, 94}), (WordBoxRect{100, 97, 200, 181}));
  placement.ComputePlacementShift();
  EXPECT_EQ(placement.GetPlacementShift()[1], 0.0f);
  SetStageNumber(0);
}

TEST(WordBoxPlacement, RectanglesOverlapByTheirCornersAndCentres) {
  EXPECT_TRUE(RectsOverlap({0, 0, 10, 10}, {10, 10, 20, 20})) << "bounds are inclusive";
  EXPECT_FALSE(RectsOverlap({0, 0, 10, 10}, {11, 0, 20, 10}));
  // A cross: neither holds a corner or the centre of the other.
  EXPECT_FALSE(RectsOverlap({0, 10, 100, 20}, {70, 0, 80, 100}));
  EXPECT_TRUE(RectsOverlap({0, 0, 100, 100}, {40, 40, 60, 60}));
}

TEST(WordBoxPlacement, ScreenEdgesAreTestedLeftRightTopBottom) {
  struct Case {
    WordBoxRect rect;
    int edge;
  };
  const std::vector<Case> cases = {
      {{-1, 10, 50, 50}, 2},   {{600, 10, 641, 50}, 3}, {{10, -1, 50, 50}, 0},
      {{10, 370, 50, 406}, 1}, {{-1, -1, 641, 500}, 2}, {{0, 0, 640, 405}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenEdgeTest(c.rect), c.edge) << c.rect.x0 << "," << c.rect.y0;
}

TEST(WordBoxPlacement, ClampingMovesARectangleInsideTheScreenKeepingItsSize) {
  SetStageNumber(1);
  EXPECT_EQ(ClampRectToScreen({-10, 190, 90, 230}), (WordBoxRect{0, 190, 100, 230}));
  EXPECT_EQ(ClampRectToScreen({250, 390, 350, 430}), (WordBoxRect{250, 365, 350, 405}));
  SetStageNumber(67);
  EXPECT_EQ(ClampRectToScreen({0, 0, 100, 40}), (WordBoxRect{20, 35, 120, 75})) << "the panel stage";
  SetStageNumber(23);
  EXPECT_EQ(ClampRectToScreen({-10, -10, 90, 30}), (WordBoxRect{-10, -10, 90, 30}));
  SetStageNumber(0);
}

TEST(WordBoxPlacement, BoxesKeepClearOfThePlayersPlatesAndLives) {
  // The 1P plate stands at (19,389)-(51,420), its lives at (59,373)-(155,395);
  // the 2P side mirrors them. A box may cover them by its 8-pixel margin.
  struct Case {
    const char* what;
    WordBoxRect rect;
    WordBoxRect clamped;
  };
  const std::vector<Case> cases = {
      {"over the 1P lives", {100, 340, 200, 400}, {100, 321, 200, 381}},
      {"over the 1P plate alone", {-10, 360, 50, 420}, {0, 337, 60, 397}},
      {"over the 1P plate and lives", {0, 365, 100, 405}, {0, 341, 100, 381}},
      {"over the 2P plate and lives", {560, 390, 660, 430}, {540, 341, 640, 381}},
      {"between the sides", {250, 390, 350, 430}, {250, 365, 350, 405}},
      {"beside the lives by its margin", {148, 365, 248, 405}, {148, 365, 248, 405}},
  };
  SetStageNumber(1);
  for (const Case& c : cases) EXPECT_EQ(ClampRectToScreen(c.rect), c.clamped) << c.what;
  SetStageNumber(67);
  EXPECT_EQ(ClampRectToScreen({100, 300, 200, 330}), (WordBoxRect{100, 282, 200, 312}))
      << "the panel stage keeps its own bounds";
  SetStageNumber(0);
}

TEST(WordBoxPlacement, ABoxPushedDownOntoTheLivesFindsAClearSpot) {
  SetStageNumber(1);
  WordBoxPlacement placement;
  placement.AddPlacedRect({80, 250, 180, 334});
  // Down is the shortest way off the placed box, into the 1P lives: the
  // nearest spot clear of both stands beside the box instead.
  const WordBoxRect placed = placement.PlaceRect({80, 270, 180, 354});
  EXPECT_EQ(placed, (WordBoxRect{173, 270, 273, 354}));
  SetStageNumber(0);
}

TEST(WordBoxPlacement, AStageMayKeepAStripAtTheTopFree) {
  SetStageNumber(18);
  SetWordBoxPlacementTop(96);
  EXPECT_EQ(ClampRectToScreen({200, 10, 300, 94}), (WordBoxRect{200, 96, 300, 180}));
  WordBoxPlacement placement;
  placement.AddPlacedRect({200, 150, 300, 234});
  // Up is the shortest way off the placed box, into the strip: the nearest
  // clear spot lies beside it.
  EXPECT_EQ(placement.PlaceRect({200, 110, 300, 194}), (WordBoxRect{293, 110, 393, 194}));
  SetWordBoxPlacementTop(0);
  EXPECT_EQ(ClampRectToScreen({200, 10, 300, 94}), (WordBoxRect{200, 10, 300, 94}));
  SetStageNumber(0);
}

TEST(WordBoxPlacement, BoxesKeepClearOfWhatTheDisplayShowsInTheirRoom) {
  // The 1P combo counter, as the display reports it while it shows.
  const WordBoxRect counter = {19, 60, 111, 149};
  SetStageNumber(1);
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    SetWordBoxHudArea(0, shown ? std::optional<WordBoxRect>(counter) : std::nullopt);
    WordBoxPlacement placement;
    const WordBoxRect placed = placement.PlaceRect({40, 80, 140, 164});
    // The nearest spot whose drawn part clears the counter lies just below it.
    EXPECT_EQ(placed, shown ? (WordBoxRect{40, 141, 140, 225}) : (WordBoxRect{40, 80, 140, 164}));
  }
  SetWordBoxHudArea(0, std::nullopt);
  SetStageNumber(67);
  WordBoxPlacement panel;
  SetWordBoxHudArea(0, counter);
  EXPECT_EQ(panel.PlaceRect({40, 80, 140, 164}), (WordBoxRect{40, 80, 140, 164})) << "the panel stage";
  SetWordBoxHudArea(0, std::nullopt);
  SetStageNumber(0);
}

TEST(WordBoxPlacement, TheShiftBringsASearchedBoxBackIntoTheRoomItSearched) {
  // A wall registered over the room leaves the search no clear spot: the box
  // stays where the search left it, and the shift moves the set instead.
  struct Case {
    const char* what;
    int top;
    WordBoxRect wall;
    WordBoxRect rect;
    float shift;
  };
  const std::vector<Case> cases = {
      // Pushed down under the wall over the 1P lives: up above them.
      {"below the room, over the lives", 0, {0, 0, 640, 405}, {100, 300, 200, 380}, -97.0f},
      // Left above the stage's strip: down below it.
      {"in the stage's top strip", 96, {0, 150, 640, 405}, {300, 60, 400, 140}, 36.0f},
  };
  SetStageNumber(18);
  for (const Case& c : cases) {
    SetWordBoxPlacementTop(c.top);
    WordBoxPlacement placement;
    placement.AddPlacedRect(c.wall);
    placement.PlaceRect(c.rect);
    placement.ComputePlacementShift();
    EXPECT_EQ(placement.GetPlacementShift()[1], c.shift) << c.what;
  }
  SetWordBoxPlacementTop(0);
  // A box registered as it stands (one that follows its owner) over the
  // lives moves nothing: the shift would carry the others, not it.
  WordBoxPlacement placement;
  placement.AddPlacedRect({60, 320, 160, 400});
  placement.ComputePlacementShift();
  EXPECT_EQ(placement.GetPlacementShift()[1], 0.0f);
  SetStageNumber(0);
}

TEST(WordBoxPlacement, BoxesGlideAtTheSpeedOfTheMovementOption) {
  struct Case {
    std::uint8_t setting;
    int moved;
  };
  const std::uint8_t kept = GetUserData().word_box_distance;
  for (const Case& c : {Case{4, 10}, Case{0, 1}, Case{9, 10}}) {
    GetUserData().word_box_distance = c.setting;
    const WordBoxRect next = SmoothRectMove({0, 0, 100, 40}, {30, 30, 130, 70});
    EXPECT_EQ(next, (WordBoxRect{c.moved, c.moved, 100 + c.moved, 40 + c.moved})) << int{c.setting};
  }
  GetUserData().word_box_distance = 0;
  EXPECT_EQ(SmoothRectMove({0, 0, 100, 40}, {16, 0, 116, 40}).x0, 0)
      << "less than the divisor is never covered";
  EXPECT_EQ(SmoothRectMove({0, 0, 100, 40}, {30, 30, 150, 70}), (WordBoxRect{30, 30, 150, 70}))
      << "a new size jumps";
  GetUserData().word_box_distance = kept;
}

TEST(WordBoxPlacement, ABoxAboveTheTopShiftsEveryBoxDown) {
  SetStageNumber(1);
  WordBoxPlacement placement;
  placement.AddPlacedRect({100, -12, 200, 28});
  placement.AddPlacedRect({300, 100, 400, 140});
  placement.ComputePlacementShift();
  EXPECT_EQ(placement.GetPlacementShift()[1], 4.0f);
  placement.ResetPlacement();
  placement.AddPlacedRect({100, 380, 200, 420});
  placement.ComputePlacementShift();
  EXPECT_EQ(placement.GetPlacementShift()[1], -7.0f) << "below the free bottom strip: up";
  EXPECT_EQ(placement.GetPlacementShift()[0], 0.0f);
  SetStageNumber(0);
}

TEST(WordBoxPlacement, TheKeepOnScreenSwitchLetsABoxWaitBelowTheScreen) {
  SetStageNumber(12);
  const WordBoxRect below = {260, 560, 380, 644};
  WordBoxPlacement placement;
  for (const std::uint8_t on : {std::uint8_t{1}, std::uint8_t{0}}) {
    SCOPED_TRACE(int{on});
    KeepOnScreenSwitch = on;
    placement.ResetPlacement();
    placement.AddPlacedRect(below);
    placement.ComputePlacementShift();
    if (on == 1) {
      EXPECT_EQ(ClampRectToScreen(below), below);
      EXPECT_EQ(placement.GetPlacementShift()[1], 0.0f);
    } else {
      EXPECT_EQ(ClampRectToScreen(below), (WordBoxRect{260, 321, 380, 405}));
      EXPECT_EQ(placement.GetPlacementShift()[1], -231.0f);
    }
  }
  KeepOnScreenSwitch = 0;
  SetStageNumber(0);
}

}  // namespace
}  // namespace kwal
