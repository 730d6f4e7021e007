// A rimmed picture: its strokes keep their ink, a dark ring follows them on
// the outside, and what the strokes shut in turns dark, so a light stage
// seen through a 0 cannot read as part of it. An opening in a stroke lets
// the inside stay clear.
#include <gtest/gtest.h>

#include <cstdint>

#include "sheet_art.h"
#include "sheet_pictures.h"

namespace kwal::datagen {
namespace {

constexpr uint32_t kInk = 0xFFFFFFFF;

// A square ring of ink two texels thick from (4, 4) to (15, 15) in a 20 x 20
// picture, with its right side left open from row 8 to row 11 when `open`.
Picture Ring(bool open) {
  Picture picture = FlatPicture(20, 20, 0);
  for (uint32_t y = 4; y < 16; ++y) {
    for (uint32_t x = 4; x < 16; ++x) {
      const bool stroke = x < 6 || x >= 14 || y < 6 || y >= 14;
      const bool gap = open && x >= 14 && y >= 8 && y < 12;
      if (stroke && !gap) picture.texels[y * picture.width + x] = kInk;
    }
  }
  return picture;
}

bool Dark(uint32_t texel) { return (texel >> 24) >= 0x80 && (texel & 0xFFFFFF) < 0x202020; }

TEST(RimmedPictureTest, StrokesKeepTheirInkAndGetARimOfTheReachGiven) {
  const Picture ring = Ring(false);
  for (int32_t reach : {1, 2}) {
    const Picture rimmed = Rimmed(ring, reach);
    EXPECT_EQ(rimmed.At(4, 4), kInk) << reach;
    EXPECT_EQ(rimmed.At(15, 10), kInk) << reach;
    // Outside the ring: dark within the reach, clear beyond it.
    for (int32_t d = 1; d <= 3; ++d) {
      const uint32_t left = rimmed.At(static_cast<uint32_t>(4 - d), 10);
      if (d <= reach) {
        EXPECT_TRUE(Dark(left)) << "reach " << reach << ", " << d << " left of the ring";
      } else {
        EXPECT_EQ(left >> 24, 0u) << "reach " << reach << ", " << d << " left of the ring";
      }
    }
  }
}

TEST(RimmedPictureTest, WhatTheStrokesShutInTurnsDarkAndAnOpenInsideStaysClear) {
  struct Case {
    bool open;
    bool middle_dark;
  };
  const Case cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    // The middle (9, 9) lies 3 texels from the strokes: beyond a rim of 1.
    const Picture rimmed = Rimmed(Ring(c.open), 1);
    if (c.middle_dark) {
      EXPECT_TRUE(Dark(rimmed.At(9, 9))) << "closed ring";
      EXPECT_TRUE(Dark(rimmed.At(10, 10))) << "closed ring";
    } else {
      EXPECT_EQ(rimmed.At(9, 9) >> 24, 0u) << "open ring";
    }
  }
}

}  // namespace
}  // namespace kwal::datagen
