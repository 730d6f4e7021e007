// Every kind of place a stage is set in, as the started game draws it ten
// seconds in: the figures stand in a street, a corridor, on a roof, in a
// shaft, a park or an arena, not on black.
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/screenshot.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// The share of pixels dark in every channel (below 12 of 255).
double NearBlackShare(const platform::RgbaImage& image) {
  std::size_t dark = 0;
  for (std::size_t at = 0; at + 3 < image.pixels.size(); at += 4) {
    if (image.pixels[at] < 12 && image.pixels[at + 1] < 12 && image.pixels[at + 2] < 12) ++dark;
  }
  return static_cast<double>(dark) / static_cast<double>(image.width * image.height);
}

// Each place's picture is also one of the stage goldens: the street in the
// fourth boss's, the corridor in the first boss's, the roof in the sniper's
// and the staff roll's, the shaft in the second boss's, the park in the
// third boss's and the arena in the fifth boss's and the drills'.
struct PlaceShot {
  const char* place;
  const char* stage;
};

TEST(StagePlacesTest, EachKindOfPlaceFillsTheFrameAroundTheFigures) {
  const PlaceShot shots[] = {
      {"street at dusk", "5"},   {"hospital corridor", "2"}, {"tower top at night", "4"},
      {"shaft", "12"},           {"park at evening", "3"},   {"arena", "20"},
  };
  for (const PlaceShot& shot : shots) {
    SCOPED_TRACE(shot.place);
    testing::WholeProgramRun program;
    const std::string name = std::string("stage_") + shot.stage;
    ASSERT_EQ(program.Run({"--frames", "601", "--stage", shot.stage, "--screenshot", program.Shot(600, name)}), 0)
        << program.log();
    platform::RgbaImage image;
    ASSERT_TRUE(platform::ReadPng(program.ShotPath(name).string(), &image));
    EXPECT_LT(NearBlackShare(image), 0.4);
  }
}

}  // namespace
}  // namespace kwal
