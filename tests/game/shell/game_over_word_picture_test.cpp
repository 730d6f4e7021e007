// The game over after a stage left untyped, run as the program runs it
// (headless and unpaced): the player's character stands right behind the
// centre of the word GAME OVER, in the gap between its two words. The word
// is drawn in front of it: every letter whole, and a dark rim between the
// letters' red and the character wherever the character shows between
// their strokes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/gfx/screenshot.h"
#include "support/golden_image.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// The word's letters on the 640 x 480 screen: the first stands from x 185,
// each 30.6 to the right of the one before (the sprite's picture is a little
// wider than its place), 25 wide and 35 tall from y 230.
constexpr double kFirstLetterLeft = 185.0;
constexpr double kLetterAdvance = 30.6;
constexpr int kLetterWidth = 25;
constexpr int kLettersTop = 230;
constexpr int kLettersBottom = 265;
// The word's picture, its rim included.
constexpr int kWordLeft = 176;
constexpr int kWordTop = 216;
constexpr int kWordRight = 464;
constexpr int kWordBottom = 280;

std::uint32_t Red(std::uint32_t argb) { return (argb >> 16) & 0xFF; }
std::uint32_t Green(std::uint32_t argb) { return (argb >> 8) & 0xFF; }
std::uint32_t Blue(std::uint32_t argb) { return argb & 0xFF; }

bool IsInk(std::uint32_t argb) { return Red(argb) > 150 && Green(argb) < 110 && Blue(argb) < 110; }

struct Ink {
  int width = 0;   // of the ink's box
  int height = 0;
  int pixels = 0;
};

// The red ink of the letter `index` (0 for G .. 8 for R).
Ink InkOfLetter(const platform::RgbaImage& shot, int index) {
  constexpr int kMargin = 2;
  const auto left = static_cast<int>(kFirstLetterLeft + index * kLetterAdvance + 0.5);
  const platform::RgbaImage cell = testing::ScreenRegion(shot, left - kMargin, kLettersTop - kMargin,
                                                         left + kLetterWidth + kMargin, kLettersBottom + kMargin);
  int x0 = static_cast<int>(cell.width), y0 = static_cast<int>(cell.height), x1 = 0, y1 = 0;
  Ink ink;
  for (std::uint32_t y = 0; y < cell.height; ++y) {
    for (std::uint32_t x = 0; x < cell.width; ++x) {
      if (!IsInk(cell.At(x, y))) continue;
      ++ink.pixels;
      x0 = std::min(x0, static_cast<int>(x));
      y0 = std::min(y0, static_cast<int>(y));
      x1 = std::max(x1, static_cast<int>(x) + 1);
      y1 = std::max(y1, static_cast<int>(y) + 1);
    }
  }
  ink.width = std::max(x1 - x0, 0);
  ink.height = std::max(y1 - y0, 0);
  return ink;
}

TEST(GameOverWordPictureTest, TheWordStandsWholeInFrontOfTheCharacterBehindIt) {
  testing::WholeProgramRun program;
  const std::string shot = "game_over_word";
  const int status = program.Run({"--stage", "80", "--frames", "2001", "--screenshot", program.Shot(2000, shot)});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  ASSERT_TRUE(program.Logged("game over: camera path 194")) << log;
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(program.ShotPath(shot).string(), &image));

  // The character stands between GAME's E and OVER's O: the two E's show
  // alike, the O as wide and tall as they are (a pixel apart at most where
  // the picture's texels fall across the screen's pixels differently).
  const Ink first_e = InkOfLetter(image, 3);
  const Ink second_e = InkOfLetter(image, 7);
  const Ink o = InkOfLetter(image, 5);
  ASSERT_GT(second_e.pixels, 500);
  EXPECT_NEAR(first_e.width, second_e.width, 1);
  EXPECT_NEAR(first_e.height, second_e.height, 1);
  EXPECT_NEAR(first_e.pixels, second_e.pixels, second_e.pixels / 20);
  EXPECT_NEAR(o.width, second_e.width, 1);
  EXPECT_NEAR(o.height, second_e.height, 1);

  // Next to the letters' red there is only red or the dark rim, never the
  // character's green.
  const platform::RgbaImage word = testing::ScreenRegion(image, kWordLeft, kWordTop, kWordRight, kWordBottom);
  int ink = 0;
  int green_beside_ink = 0;
  for (std::uint32_t y = 1; y + 1 < word.height; ++y) {
    for (std::uint32_t x = 1; x + 1 < word.width; ++x) {
      if (!IsInk(word.At(x, y))) continue;
      ++ink;
      for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
        const std::uint32_t next = word.At(x + dx, y + dy);
        if (Green(next) > Red(next) && Green(next) > 24) ++green_beside_ink;
      }
    }
  }
  EXPECT_GT(ink, 1000);
  EXPECT_EQ(green_beside_ink, 0);
}

}  // namespace
}  // namespace kwal
