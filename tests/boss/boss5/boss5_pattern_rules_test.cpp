// The numbers of the fifth boss's attacks and roulette as tables: genre
// windows and stop angles, the mood ring, the turn-back, the spin time's
// one conversion for 50 Hz, the orbit and ram tables, the flight path's
// segments in both directions and the arena's panels breaking with life.
#include "boss/boss5/boss5_pattern_rules.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kwal {
namespace {

TEST(Boss5PatternRules, TheWheelStopsOnlyStrictlyInsideTheChosenGenresWindow) {
  struct Case {
    int genre;
    std::int32_t angle;
    bool inside;
  };
  const Case cases[] = {
      {0, 0xE000, true},  {0, 0xD000, false}, {0, 0xF000, false}, {0, 0xD001, true},
      {1, 0x4000, true},  {1, 0x5000, false}, {2, 0xC000, true},  {3, 0x6FFF, true},
      {4, 0x9000, false}, {5, 0x2000, true},  {5, 0x12000, true},  // only the low 16 bits count
      {5, 0x0000, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Boss5InGenreWindow(c.genre, c.angle), c.inside) << c.genre << " " << c.angle;
  const std::int32_t stops[] = {0xE000, 0x4000, 0xC000, 0x6000, 0xA000, 0x2000};
  for (int genre = 0; genre < kBoss5GenreCount; ++genre) {
    EXPECT_EQ(Boss5GenreWindowOf(genre).stop, stops[genre]);
    EXPECT_TRUE(Boss5InGenreWindow(genre, stops[genre]));
  }
}

TEST(Boss5PatternRules, TheMoodRingIsReadFromTheStartSector) {
  const int ring[8] = {1, 0, -1, 1, 0, -1, 1, 0};
  for (int start = 0; start < 8; ++start) {
    for (int k = 0; k < 8; ++k)
      EXPECT_EQ(Boss5SectorMood(start, k), ring[(start + k) % 8]) << start << " " << k;
  }
}

TEST(Boss5PatternRules, TheWheelTurnsBackThirtyTwoFramesASector) {
  struct Case {
    std::int32_t angle;
    int sector;
    int frames;
    bool turn;
  };
  const Case cases[] = {{0x0000, 0, 1, false}, {0x1FFF, 0, 1, false},  {0x2000, 1, 32, true},
                        {0x6000, 3, 96, true}, {0xE000, 7, 224, true}, {0x1E000, 7, 224, true}};
  for (const Case& c : cases) {
    const Boss5TurnBack turn = Boss5TurnBackOf(c.angle);
    EXPECT_EQ(turn.sector, c.sector) << c.angle;
    EXPECT_EQ(turn.frames, c.frames) << c.angle;
    EXPECT_EQ(turn.must_turn, c.turn) << c.angle;
  }
}

TEST(Boss5PatternRules, TheSpinTimeIsConvertedForFiftyHertzOnce) {
  struct Case {
    int random;
    bool half;
    std::int32_t wheel;
    bool fifty;
    int frames;
  };
  const Case cases[] = {
      {30, false, 0x0000, false, 600},  // the first half spins until a genre is chosen
      {30, false, 0x0000, true, 500},  {30, true, 0x1000, false, 210},  // odd top bits keep the random time
      {30, true, 0x1000, true, 175},  // 210 x 50 / 60 once, not 145 twice over
      {0, true, 0x0000, false, 119},  // even top bits pick from the table
      {0, true, 0x0000, true, 99},     {0, true, 0xE000, false, 91},   {59, true, 0xF000, true, 199},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Boss5RouletteSpinTime(c.random, c.half, c.wheel, c.fifty), c.frames)
        << c.random << " " << c.half << " " << c.wheel << " " << c.fifty;
}

TEST(Boss5PatternRules, MoodLightsAndTheZoomsWarmLight) {
  EXPECT_FLOAT_EQ(Boss5MoodLightOf(-1, false).ambient[2], 0.6f);
  EXPECT_FLOAT_EQ(Boss5MoodLightOf(0, false).diffuse[2], 0.5f);
  EXPECT_FLOAT_EQ(Boss5MoodLightOf(0, true).ambient[0], 0.7f);
  EXPECT_FLOAT_EQ(Boss5MoodLightOf(0, true).diffuse[2], 0.0f);
  EXPECT_FLOAT_EQ(Boss5MoodLightOf(1, true).diffuse[1], 0.1f);
}

TEST(Boss5PatternRules, OrbitAndRamTablesByMoodAndRank) {
  struct Case {
    int mood;
    int rank;
    int value;
  };
  const Case cases[] = {{-1, 0, 19}, {-1, 3, 20}, {-1, 12, 21}, {-1, 13, 22}, {0, 2, 20}, {0, 16, 23},
                        {1, 2, 22},  {1, 11, 24}, {1, 12, 25},  {1, 99, 25},  {0, -5, 20}};
  for (const Case& c : cases) EXPECT_EQ(Boss5OrbitTable(c.mood, c.rank), c.value) << c.mood << " " << c.rank;
  EXPECT_FLOAT_EQ(Boss5RamSpeed(0), 2.3f);
  EXPECT_FLOAT_EQ(Boss5RamSpeed(6), 2.41f);
  EXPECT_FLOAT_EQ(Boss5RamSpeed(16), 2.5f);
  struct Depth {
    float z;
    std::uint32_t mode;
  };
  const Depth depths[] = {{-200, 0x10}, {-150, 0x20}, {-126, 0x20}, {-125, 0x30},
                          {-90, 0x40},  {-60, 0x50},  {-50, 0x33},  {10, 0x33}};
  for (const Depth& d : depths) EXPECT_EQ(Boss5RamColourMode(d.z, 0x33), d.mode) << d.z;
  const std::uint32_t laps[] = {0x10, 0x10, 0x20, 0x30, 0x40, 0x40};
  for (int wraps = 0; wraps < 6; ++wraps) EXPECT_EQ(Boss5OrbitColourMode(wraps), laps[wraps]) << wraps;
}

TEST(Boss5PatternRules, WaveSizesByDifficulty) {
  const int summon[5] = {8, 8, 12, 16, 16};
  const int waves[5] = {2, 2, 3, 4, 4};
  const int zoom[5] = {3, 4, 4, 5, 6};
  const int length[5] = {500, 450, 400, 370, 330};
  const int interval[5] = {40, 30, 18, 15, 10};
  for (int d = 0; d < 5; ++d) {
    EXPECT_EQ(Boss5SummonGuard(d), summon[d]);
    EXPECT_EQ(Boss5SummonWavesToDown(d), waves[d]);
    EXPECT_EQ(Boss5ZoomGuard(d), zoom[d]);
    EXPECT_EQ(Boss5BarrageLength(d), length[d]);
    EXPECT_EQ(Boss5BarrageInterval(d), interval[d]);
  }
  EXPECT_EQ(Boss5SummonWordLevel(1, false), 30);
  EXPECT_EQ(Boss5SummonWordLevel(1, true), 40);
}

TEST(Boss5PatternRules, TheFlightPathLooksAheadAndBackAcrossSegments) {
  struct Case {
    int segment;
    bool looped;
    float u;
    std::int32_t track;
    float time;
  };
  const Case cases[] = {
      {0, false, 50.0f, 167, 50.0f},     // inside the segment
      {0, false, 200.0f, 168, 30.0f},    // ahead into the next
      {5, true, 300.0f, 169, 40.0f},     // after the last comes the third
      {3, false, -30.0f, 169, 310.0f},   // back into the previous
      {3, false, -400.0f, 168, 70.0f},   // twice back
      {2, true, -30.0f, 172, 230.0f},    // a looped path goes back round the loop
      {2, false, -30.0f, 168, 100.0f},   // before looping it goes back to the lead-in
      {1, false, -200.0f, 167, 140.0f},  // twice back stays on the first
  };
  for (const Case& c : cases) {
    const Boss5FlightPoint point = Boss5ResolveFlightTime(c.segment, c.looped, c.u);
    EXPECT_EQ(point.track, c.track) << c.segment << " " << c.u;
    EXPECT_FLOAT_EQ(point.time, c.time) << c.segment << " " << c.u;
  }
}

TEST(Boss5PatternRules, PanelsSitInEightColumnsAndSixRowsOnTwoWalls) {
  EXPECT_FLOAT_EQ(Boss5PanelPosition(0).x, -82.0f);
  EXPECT_FLOAT_EQ(Boss5PanelPosition(0).y, 184.0f);
  EXPECT_FLOAT_EQ(Boss5PanelPosition(0).z, 475.445f);
  EXPECT_FLOAT_EQ(Boss5PanelPosition(47).x, 82.0f);
  EXPECT_FLOAT_EQ(Boss5PanelPosition(47).y, 71.0f);
  // Panel 96 shares panel 48's place on the second wall.
  const Vec3 a = Boss5PanelPosition(48);
  const Vec3 b = Boss5PanelPosition(96);
  EXPECT_FLOAT_EQ(a.x, b.x);
  EXPECT_FLOAT_EQ(a.y, b.y);
  EXPECT_FLOAT_EQ(a.z, -475.445f);
  EXPECT_FLOAT_EQ(b.z, -475.445f);
}

TEST(Boss5PatternRules, PanelsBreakInPairsAsLifeFalls) {
  struct Case {
    float last;
    float seen;
    int due;
  };
  const Case cases[] = {{1600, 1600, 0},     {1600, 1580, 0}, {1600, 1566.6f, 1},
                        {1600, 1465.83f, 4}, {1600, 0, 48},   {0, 1600, -48}};
  for (const Case& c : cases) EXPECT_EQ(Boss5PanelBreaksDue(c.last, c.seen, 1600.0f), c.due) << c.seen;

  // Draws that keep naming panel 0 fall back to the first intact panel:
  // each break takes a panel and the one 48 on, so panel 48 goes with panel
  // 0 and 96, its own twin, stays intact; after 48 breaks none of 0..48 is
  // left to break.
  std::array<std::uint8_t, kBoss5PanelCount> broken{};
  for (int i = 0; i < 48; ++i) ASSERT_TRUE(Boss5BreakPanel(broken, []() { return 0; })) << i;
  EXPECT_EQ(std::accumulate(broken.begin(), broken.end(), 0), 96);
  EXPECT_EQ(broken[48], 1);
  EXPECT_EQ(broken[96], 0);
  EXPECT_FALSE(Boss5BreakPanel(broken, []() { return 0; }));
}

TEST(Boss5PatternRules, ARandomTryBreaksThePanelItNames) {
  std::array<std::uint8_t, kBoss5PanelCount> broken{};
  // (8 % 9) x (6 % 7) = 48: the last pair, panel 48 with 96.
  static int draws[] = {8, 6};
  static int next = 0;
  next = 0;
  ASSERT_TRUE(Boss5BreakPanel(broken, []() { return draws[next++ % 2]; }));
  EXPECT_EQ(broken[48], 1);
  EXPECT_EQ(broken[96], 1);
  EXPECT_EQ(std::accumulate(broken.begin(), broken.end(), 0), 2);
}

}  // namespace
}  // namespace kwal
