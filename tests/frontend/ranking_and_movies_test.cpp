// The ranking pages' rows (rank, progress, initials, the score without its
// leading zeros and the play time), the attract scene's timed picture, and
// the movie scene's skip, pause and subtitle cues.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "frontend/movies/attract_scene.h"
#include "frontend/movies/movie_scene.h"
#include "frontend/ranking/ranking_row_sprites.h"
#include "stage/subtitles/movie_sprite_cue.h"

namespace kwal {
namespace {

// Zeroes the whole entry first, so fields not set here are 0. The time texts are copied with their
// terminating zero, hence 3 bytes for two digits. A letter of 0xFF stands for a missing one.
RankingEntry Row(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint32_t score,
                 std::uint32_t progress) {
  RankingEntry entry;
  std::memset(&entry, 0, sizeof(entry));
  entry.letters[0] = a;
  entry.letters[1] = b;
  entry.letters[2] = c;
  entry.score = score;
  entry.value = progress;
  std::memcpy(entry.minutes, "12", 3);
  std::memcpy(entry.seconds, "34", 3);
  std::memcpy(entry.hundredths, "56", 3);
  return entry;
}

// Picks a row's sprites by their number range and keeps the drawing order, so the expected lists
// check the order too.
std::vector<int> SpritesIn(const std::vector<CRankingSpr>& row, int first, int last) {
  std::vector<int> sprites;
  for (const CRankingSpr& sprite : row) {
    if (sprite.sprite >= first && sprite.sprite <= last) sprites.push_back(sprite.sprite);
  }
  return sprites;
}

TEST(RankingRowTest, ScoreDigitsWithoutLeadingZeros) {
  struct Case {
    std::uint32_t score;
    std::vector<int> digits;
  };
  // A digit's sprite is 872 plus the digit: 7 gives 879, and 1234 gives 873 to 876. A score of 0
  // draws no digit at all, while zeros after the first digit are drawn, as in 1000000.
  const Case cases[] = {
      {0, {}},
      {7, {879}},
      {1234, {873, 874, 875, 876}},
      {1000000, {873, 872, 872, 872, 872, 872, 872}},
      {9999999, {881, 881, 881, 881, 881, 881, 881}},
  };
  for (const Case& c : cases) {
    std::vector<int> digits;
    for (const CRankingSpr& sprite : BuildRankingRow(Row(0, 1, 2, c.score, 0), 0)) {
      // The score is found by its columns, which keeps other sprites of the row out of the list.
      if (sprite.x >= 344.0f && sprite.x <= 440.0f) digits.push_back(sprite.sprite);
    }
    EXPECT_EQ(digits, c.digits) << c.score;
  }
}

TEST(RankingRowTest, LettersProgressRankAndTime) {
  const std::vector<CRankingSpr> row = BuildRankingRow(Row(0, 0xFF, 29, 5, 4), 7);
  EXPECT_EQ(SpritesIn(row, 835, 864), (std::vector<int>{835, 840})) << "the missing letter is not drawn";
  // The rank sprite is 825 plus the row's index: 825 + 7 = 832.
  EXPECT_EQ(SpritesIn(row, 825, 834), (std::vector<int>{832}));
  EXPECT_EQ(SpritesIn(row, 894, 900), (std::vector<int>{896}));
  EXPECT_EQ(SpritesIn(BuildRankingRow(Row(0xFF, 0xFF, 0xFF, 5, 9), 0), 835, 864), std::vector<int>{});
  // The time: 824 + each digit byte, 835 + the hundredths' bytes.
  std::vector<int> time;
  for (const CRankingSpr& sprite : row) {
    if (sprite.x >= 472.0f && sprite.x <= 568.0f) time.push_back(sprite.sprite);
  }
  // Traced: '1' is 49, so 824 + 49 = 873, and the hundredths' '5' is 53, so 835 + 53 = 888. 882
  // and 893 are the separators between the three parts.
  EXPECT_EQ(time, (std::vector<int>{873, 874, 882, 875, 876, 893, 888, 889}));
  // Row 7 is the third of its page: it waits 45 frames and settles at 248.
  for (const CRankingSpr& sprite : row) EXPECT_EQ(sprite.delay, 45);
  EXPECT_FLOAT_EQ(row.front().target_y, 240.0f) << "the rank number sits 8 higher";
}

TEST(RankingRowTest, ASpriteWaitsThenMovesDownToItsTarget) {
  CRankingSpr sprite{900, 10.0f, 100.0f, 136.0f, 0.00005f, 2};
  sprite.Put();
  sprite.Put();
  EXPECT_FLOAT_EQ(sprite.y, 100.0f);
  sprite.Put();
  // The first two calls use up the delay of 2. The third moves by a tenth of the 36 between start
  // and target, 3.6, plus 0.1.
  EXPECT_FLOAT_EQ(sprite.y, 100.0f + 3.6f + 0.1f);
  for (int i = 0; i < 200; ++i) sprite.Put();
  // However many calls follow, it stops exactly on the target and does not run past it.
  EXPECT_FLOAT_EQ(sprite.y, 136.0f);
}

TEST(AttractPictureTest, FadesInHoldsAndFadesOut) {
  struct Case {
    std::int32_t n;
    bool shown;
    float alpha;
    float depth;
  };
  constexpr int F = 60;
  // Times are in frames at 60 a second. The fade-in takes 30 frames from second 148, so 15 frames
  // give 0.5; the fade-out takes 60 from second 151, so 30 give 0.5. The first frame counts as
  // shown although its alpha is 0, and second 152 is already outside. The depth is smaller only
  // while the picture is held at full alpha.
  const Case cases[] = {
      {148 * F - 1, false, 0, 0},          {148 * F, true, 0.0f, 0.0001f},
      {148 * F + 15, true, 0.5f, 0.0001f}, {148 * F + 30, true, 1.0f, 0.00002f},
      {151 * F - 1, true, 1.0f, 0.00002f}, {151 * F, true, 1.0f, 0.0001f},
      {151 * F + 30, true, 0.5f, 0.0001f}, {152 * F, false, 0, 0},
  };
  for (const Case& c : cases) {
    float alpha = -1.0f;
    float depth = -1.0f;
    EXPECT_EQ(AttractPictureAt(c.n, F, &alpha, &depth), c.shown) << c.n;
    // The outputs are compared only when the picture is shown.
    if (!c.shown) continue;
    EXPECT_FLOAT_EQ(alpha, c.alpha) << c.n;
    EXPECT_FLOAT_EQ(depth, c.depth) << c.n;
  }
}

TEST(AttractPictureTest, TheMovieFollowsTheDisplayLanguage) {
  EXPECT_STREQ(AttractMovieFor(2), "MVI\\TITLE_JP_CS.SFD");
  EXPECT_STREQ(AttractMovieFor(1), "MVI\\TITLE_US_CS.SFD");
  // A language other than 2, such as 5, gets the US movie here.
  EXPECT_STREQ(AttractMovieFor(5), "MVI\\TITLE_US_CS.SFD");
}

TEST(MovieControlTest, ASkipFadesForThirtyFramesAndASecondPressChangesNothing) {
  MovieControl control;
  std::vector<float> alphas;
  int frames = 0;
  bool done = false;
  while (!done && frames < 100) {
    // The press at frame 10 comes in mid-fade; had it restarted the fade, the count would be 40
    // and not 30.
    const bool decide = frames == 0 || frames == 10;
    const MovieControlStep step = StepMovieControl(control, false, decide, false, 60);
    alphas.push_back(step.fade_alpha);
    done = step.done;
    ++frames;
  }
  EXPECT_EQ(frames, 30);
  EXPECT_FLOAT_EQ(alphas.front(), 0.0f);
  EXPECT_FLOAT_EQ(alphas[15], 0.5f);
  // Frame k has alpha k/30, so the thirtieth and last frame ends at 29/30, just short of full.
  EXPECT_FLOAT_EQ(alphas.back(), 29.0f / 30.0f);
}

TEST(MovieControlTest, ThePauseStopsTheMovieOnceAndTheEndOfPauseResumesIt) {
  MovieControl control;
  EXPECT_FALSE(StepMovieControl(control, false, false, false, 60).pause);
  const MovieControlStep paused = StepMovieControl(control, true, false, false, 60);
  EXPECT_TRUE(paused.pause);
  // The pause request is still held, so no second pause is reported. A negative alpha means that
  // no fade runs.
  const MovieControlStep still = StepMovieControl(control, true, true, false, 60);
  EXPECT_FALSE(still.pause) << "paused once";
  EXPECT_LT(still.fade_alpha, 0.0f) << "no skip while paused";
  const MovieControlStep resumed = StepMovieControl(control, false, true, false, 60);
  EXPECT_TRUE(resumed.resume);
  EXPECT_LT(resumed.fade_alpha, 0.0f) << "the frame that resumes does not start a skip";
  EXPECT_TRUE(StepMovieControl(control, false, false, true, 60).done) << "the movie's end ends the scene";
}

TEST(MovieSubtitleTest, ACueIsShownExactlyWhileThePlayTimeIsInItsRange) {
  const auto& rows = MovieSubtitleRows();
  EXPECT_EQ(rows[0].start_ms, 45750);
  EXPECT_EQ(rows[3].end_ms, 91750);
  EXPECT_EQ(rows[68].start_ms, 768250);
  // A cue may start at the very moment the one before ends, but never earlier.
  for (std::size_t k = 1; k < rows.size(); ++k) EXPECT_GE(rows[k].start_ms, rows[k - 1].end_ms) << k;
  MovieSpriteCue cue;
  cue.Set(384, rows[0].start_ms, rows[0].end_ms, 0, 0, 48.0f, 380.0f);
  struct Case {
    std::int64_t now;
    std::int32_t state;
  };
  const Case cases[] = {
      {0, kCueSet}, {45749, kCueSet}, {45750, kCueShown}, {46449, kCueShown}, {46450, kCueEnded}};
  // One cue is stepped through rising times. Its start counts as inside and its end as outside:
  // 45750 shows it, 46450 ends it.
  for (const Case& c : cases) {
    cue.Step(c.now);
    EXPECT_EQ(cue.state, c.state) << c.now;
    if (c.state == kCueShown) EXPECT_FLOAT_EQ(cue.alpha, 1.0f);
  }
}

TEST(MovieSubtitleTest, CueFades) {
  MovieSpriteCue cue;
  // Shown from 100 to 200 with a fade-in of 10 and a fade-out of 20: 5/10 at 105, full at 150, and
  // 10/20 at 190.
  cue.Set(1, 100, 200, 10, 20, 0, 0);
  cue.Step(105);
  EXPECT_FLOAT_EQ(cue.alpha, 0.5f);
  cue.Step(150);
  EXPECT_FLOAT_EQ(cue.alpha, 1.0f);
  cue.Step(190);
  EXPECT_FLOAT_EQ(cue.alpha, 0.5f);
}

}  // namespace
}  // namespace kwal
