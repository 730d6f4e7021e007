// FCV key tracks: the Hermite segment, the ends of a track, seeking both
// ways, segments of no length, and the track sets of an FCV data block.
#include "stage/fcv/key_tracks.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwal {
namespace {

// Three keys on x: 0 at frame 0, 10 at frame 10, 4 at frame 20; flat
// tangents, parameters equal to the frames.
const FcvKey kKeys[] = {{0, 0, 0, 0, 0}, {10, 10, 0, 0, 10}, {20, 20, 0, 0, 4}};

TEST(KeyTrackTest, AHermiteSegmentWithFlatTangentsIsSmoothstep) {
  const FcvKey a{0, 0, 0, 0, 0};
  const FcvKey b{10, 10, 0, 0, 10};
  EXPECT_FLOAT_EQ(EvalHermiteSegment(a, b, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(EvalHermiteSegment(a, b, 5.0f), 5.0f);
  EXPECT_FLOAT_EQ(EvalHermiteSegment(a, b, 2.0f), 10.0f * (3 * 0.04f - 2 * 0.008f));
  EXPECT_FLOAT_EQ(EvalHermiteSegment(a, b, 10.0f), 10.0f);
  // Tangents: an out-tangent of 1 on a segment from 0 to 0 gives d - 2d^2/L + d^3/L^2.
  const FcvKey c{0, 0, 0, 1, 0};
  const FcvKey d{10, 10, 0, 0, 0};
  EXPECT_FLOAT_EQ(EvalHermiteSegment(c, d, 5.0f), 5.0f - 5.0f + 1.25f);
}

TEST(KeyTrackTest, ASegmentOfNoLengthAnswersItsKeysValue) {
  // Two keys on one whole frame, and two keys with equal parameters.
  EXPECT_EQ(EvalHermiteSegment({3.2f, 0, 0, 0, 7}, {3.7f, 1, 0, 0, 9}, 3.5f), 7.0f);
  EXPECT_EQ(EvalHermiteSegment({3, 2, 0, 0, 7}, {6, 2, 0, 0, 9}, 4.0f), 7.0f);
  // In a track: the cursor rests on the first of the two keys.
  const FcvKey keys[] = {{0, 0, 0, 0, 1}, {4.2f, 1, 0, 0, 5}, {4.8f, 2, 0, 0, 6}, {9, 3, 0, 0, 8}};
  KeyTrackSet set;
  SetupKeyTrackSet(&set, 4, keys, 0, 0);
  EXPECT_EQ(EvalVecTrack(&set, 4.5f).x, 5.0f);
}

TEST(KeyTrackTest, TheEndsAndAOneKeyTrackGiveTheirKeysValue) {
  KeyTrackSet set;
  SetupKeyTrackSet(&set, 3, kKeys, 0, 0);
  EXPECT_EQ(EvalVecTrack(&set, -5.0f).x, 0.0f);
  EXPECT_EQ(set.time, 0.0f);
  EXPECT_EQ(EvalVecTrack(&set, 25.0f).x, 4.0f);
  const FcvKey one[] = {{6, 0, 1, 1, 3.5f}};
  SetupKeyTrackSet(&set, 1, one, 0, 0);
  for (float t : {0.0f, 6.0f, 100.0f}) EXPECT_EQ(EvalVecTrack(&set, t).x, 3.5f);
  // Absent tracks give the default.
  EXPECT_EQ(EvalVecTrack(&set, 1.0f).y, 0.0f);
  EXPECT_EQ(EvalVecTrackScale(&set, 1.0f).z, 1.0f);
}

TEST(KeyTrackTest, SeekingBackwardsFindsTheRightSegment) {
  KeyTrackSet set;
  SetupKeyTrackSet(&set, 3, kKeys, 0, 0);
  EXPECT_FLOAT_EQ(EvalVecTrack(&set, 15.0f).x, 7.0f);
  EXPECT_EQ(set.cursors[0], 1);
  EXPECT_FLOAT_EQ(EvalVecTrack(&set, 5.0f).x, 5.0f);
  EXPECT_EQ(set.cursors[0], 0);
  EXPECT_FLOAT_EQ(EvalVecTrack(&set, 20.0f).x, 4.0f);
  EXPECT_EQ(set.cursors[0], 2);
}

TEST(KeyTrackTest, AnFcvBlockGivesPositionRotationScaleAndFade) {
  // Counts: position x 2, scale y 1; then the keys.
  std::vector<float> block = {2, 0, 0, 0, 0, 0, 0, 1, 0};
  for (float v : {0.f, 0.f, 0.f, 0.f, 0.f, 10.f, 10.f, 0.f, 0.f, 10.f, 0.f, 0.f, 0.f, 0.f, 3.f}) block.push_back(v);
  FcvTracks tracks;
  ASSERT_TRUE(SetupFcvTracks(block, &tracks));
  FcvVec3 position{9, 9, 9};
  FcvVec3 rotation{9, 9, 9};
  FcvVec3 scale;
  EvalFcvTracks(&tracks, 5.0f, {.position = &position, .rotation = &rotation, .scale = &scale});
  EXPECT_FLOAT_EQ(position.x, 5.0f);
  EXPECT_EQ(position.y, 0.0f);
  EXPECT_EQ(rotation.x, 9.0f) << "a set without tracks leaves its output";
  EXPECT_EQ(scale.x, 1.0f);
  EXPECT_EQ(scale.y, 3.0f);

  // Fade x 1 key of 0.25: the fade is 1 - 0.25.
  const std::vector<float> colour = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0.25f};
  ASSERT_TRUE(SetupFcvColourTracks(colour, &tracks));
  float fade = 0.0f;
  EvalFcvTracks(&tracks, 1.0f, {.fade = &fade});
  EXPECT_EQ(fade, 0.75f);
}

TEST(KeyTrackTest, ABlockShorterThanItsCountsIsRefused) {
  const std::vector<float> cases[] = {
      {2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3},  // two keys promised, not there
      {-1, 0, 0, 0, 0, 0, 0, 0, 0},          // a negative count
      {1e9f, 0, 0, 0, 0, 0, 0, 0, 0},        // an absurd count
      {1, 0, 0},                             // counts cut short
  };
  for (const std::vector<float>& block : cases) {
    FcvTracks tracks;
    EXPECT_FALSE(SetupFcvTracks(block, &tracks));
    EXPECT_EQ(tracks.position.keys[0], nullptr);
  }
}

}  // namespace
}  // namespace kwal
