/*
 * Turns the state of the boss's fight into table values and arena positions, keeping nothing
 * between calls. Genres, ranks, difficulties, segments and panel numbers are clamped first, so a
 * value out of range takes the nearest entry. The two flight functions share one segment table:
 * one returns a segment as it stands, the other carries a path time over into a neighbour. The
 * panel functions are used in order: the number of breaks due is worked out first, then one call
 * per break marks panels in the caller's array.
 */
#include "boss/boss5/boss5_pattern_rules.h"

#include <algorithm>

namespace kwal {
namespace {

int Clamp(int value, int low, int high) { return std::clamp(value, low, high); }

// Each window is 0x2000 wide with its stop angle in the middle. Neighbours share an edge, such as
// 0xD000 between genres 2 and 0, and since both bounds are exclusive that angle belongs to
// neither. 0xF000 to 0x1000 and 0x7000 to 0x9000 belong to no genre.
constexpr Boss5GenreWindow kGenreWindows[kBoss5GenreCount] = {
    {0xD000, 0xF000, 0xE000}, {0x3000, 0x5000, 0x4000}, {0xB000, 0xD000, 0xC000},
    {0x5000, 0x7000, 0x6000}, {0x9000, 0xB000, 0xA000}, {0x1000, 0x3000, 0x2000},
};

constexpr int kMoodRing[kBoss5SectorCount] = {1, 0, -1, 1, 0, -1, 1, 0};

// The spin time the second half gives for the wheel's top four bits, when
// they are even.
constexpr int kHalfSpinTimes[8] = {119, 115, 111, 107, 103, 99, 95, 91};

constexpr Boss5FlightSegment kSegments[kBoss5FlightSegmentCount] = {
    {167, 170.0f}, {168, 130.0f}, {169, 340.0f}, {170, 260.0f}, {171, 340.0f}, {172, 260.0f},
};

constexpr float kPanelX[8] = {-82, -59, -35, -12, 12, 35, 59, 82};
constexpr float kPanelY[6] = {184, 162, 139, 117, 94, 71};
constexpr float kPanelWallZ = 475.445f;

int ScaleOnce(int frames, bool fifty_hz) { return fifty_hz ? frames * 50 / 60 : frames; }

}  // namespace

Boss5GenreWindow Boss5GenreWindowOf(int genre) {
  return kGenreWindows[Clamp(genre, 0, kBoss5GenreCount - 1)];
}

bool Boss5InGenreWindow(int genre, std::int32_t angle) {
  const Boss5GenreWindow window = Boss5GenreWindowOf(genre);
  const std::int32_t a = angle & 0xFFFF;
  return a > window.low && a < window.high;
}

// The double modulo brings negative numbers into 0..7 as well: -1 becomes 7. Start 6 with sector 3
// gives 9 % 8 = 1, mood 0.
int Boss5SectorMood(int start, int sector) {
  const int s = ((start % kBoss5SectorCount) + kBoss5SectorCount) % kBoss5SectorCount;
  const int k = ((sector % kBoss5SectorCount) + kBoss5SectorCount) % kBoss5SectorCount;
  return kMoodRing[(s + k) % kBoss5SectorCount];
}

// A sector spans 0x2000, and each one costs 32 frames: 0x6000 is sector 3 and takes 96 frames.
// Sector 0 needs no turn but still reports 1 frame, not 0.
Boss5TurnBack Boss5TurnBackOf(std::int32_t spin_angle_x) {
  Boss5TurnBack turn;
  turn.sector = (spin_angle_x & 0xFFFF) / 0x2000;
  turn.frames = turn.sector == 0 ? 1 : 32 * turn.sector;
  turn.must_turn = turn.sector >= 1;
  return turn;
}

// The first half's 500 is already the 50 Hz form of 600, so it skips ScaleOnce. In the second half
// an odd top nibble keeps 180 + random60, while an even one replaces it from the table: nibble 4
// gives 111, or 92 at 50 Hz after truncation.
int Boss5RouletteSpinTime(int random60, bool second_half, std::int32_t wheel_angle, bool fifty_hz) {
  if (!second_half) return fifty_hz ? 500 : 600;
  int frames = 180 + random60;
  const int nibble = (wheel_angle >> 12) & 0xF;
  if (nibble % 2 == 0) frames = kHalfSpinTimes[nibble / 2];
  return ScaleOnce(frames, fifty_hz);
}

Boss5MoodLight Boss5MoodLightOf(int mood, bool after_zoom) {
  if (mood < 0) return {{0.3f, 0.3f, 0.6f}, {0.0f, 0.05f, 0.0f}};
  if (mood > 0) return {{0.7f, 0.3f, 0.3f}, {0.0f, 0.1f, 0.0f}};
  if (after_zoom) return {{0.7f, 0.315f, 0.07f}, {0.0f, 0.0f, 0.0f}};
  return {{0.3f, 0.3f, 0.3f}, {0.0f, 0.0f, 0.5f}};
}

// The third band ends at rank 11 for a positive mood but at rank 12 for the others, so the two
// ladders can't be merged into one base plus offset.
int Boss5OrbitTable(int mood, int rank) {
  const int r = Clamp(rank, 0, 16);
  if (mood > 0) {
    if (r <= 2) return 22;
    if (r <= 6) return 23;
    if (r <= 11) return 24;
    return 25;
  }
  const int base = mood < 0 ? 19 : 20;
  if (r <= 2) return base;
  if (r <= 6) return base + 1;
  if (r <= 12) return base + 2;
  return base + 3;
}

float Boss5RamSpeed(int rank) {
  static constexpr float kSpeeds[17] = {2.3f,  2.32f, 2.34f, 2.36f, 2.38f, 2.4f,  2.41f, 2.42f, 2.43f,
                                        2.44f, 2.45f, 2.46f, 2.47f, 2.48f, 2.49f, 2.5f,  2.5f};
  return kSpeeds[Clamp(rank, 0, 16)];
}

// The tests run from the deepest threshold up, so the first match is the right band: -110 gives
// 0x30, and exactly -150 falls to 0x20.
std::uint32_t Boss5RamColourMode(float depth, std::uint32_t current) {
  if (depth < -150.0f) return 0x10;
  if (depth < -125.0f) return 0x20;
  if (depth < -100.0f) return 0x30;
  if (depth < -75.0f) return 0x40;
  if (depth < -50.0f) return 0x50;
  return current;
}

std::uint32_t Boss5OrbitColourMode(int wraps) {
  if (wraps <= 0) return 0x10;
  if (wraps == 1) return 0x10;
  if (wraps == 2) return 0x20;
  if (wraps == 3) return 0x30;
  return 0x40;
}

int Boss5SummonGuard(int difficulty) {
  const int d = Clamp(difficulty, 0, 4);
  return d <= 1 ? 8 : (d == 2 ? 12 : 16);
}

int Boss5SummonWavesToDown(int difficulty) {
  const int d = Clamp(difficulty, 0, 4);
  return d <= 1 ? 2 : (d == 2 ? 3 : 4);
}

int Boss5SummonWordLevel(int difficulty, bool high) {
  static constexpr int kLow[5] = {30, 30, 40, 40, 50};
  static constexpr int kHigh[5] = {30, 40, 40, 50, 50};
  const int d = Clamp(difficulty, 0, 4);
  return high ? kHigh[d] : kLow[d];
}

int Boss5ZoomGuard(int difficulty) {
  static constexpr int kGuards[5] = {3, 4, 4, 5, 6};
  return kGuards[Clamp(difficulty, 0, 4)];
}

int Boss5ZoomWordLevel(int difficulty) {
  static constexpr int kLevels[5] = {30, 30, 40, 40, 50};
  return kLevels[Clamp(difficulty, 0, 4)];
}

int Boss5BarrageLength(int difficulty) {
  static constexpr int kLengths[5] = {500, 450, 400, 370, 330};
  return kLengths[Clamp(difficulty, 0, 4)];
}

int Boss5BarrageInterval(int difficulty) {
  static constexpr int kIntervals[5] = {40, 30, 18, 15, 10};
  return kIntervals[Clamp(difficulty, 0, 4)];
}

Boss5FlightSegment Boss5FlightSegmentOf(int segment) {
  return kSegments[Clamp(segment, 0, kBoss5FlightSegmentCount - 1)];
}

// Moves at most one segment ahead or two back. From segment 5, a time of 270 passes its length of
// 260 and becomes time 10 on segment 2. From segment 2, a time of -5 becomes 255 on segment 5 once
// the path has looped, but 125 on segment 1 before that.
Boss5FlightPoint Boss5ResolveFlightTime(int segment, bool looped, float u) {
  int s = Clamp(segment, 0, kBoss5FlightSegmentCount - 1);
  auto previous = [looped](int of) {
    const int p = of - 1;
    if (p < kBoss5FlightLoopSegment && looped) return kBoss5FlightSegmentCount - 1;
    return std::max(p, 0);
  };
  if (u > kSegments[s].length) {
    u -= kSegments[s].length;
    s = s + 1 >= kBoss5FlightSegmentCount ? kBoss5FlightLoopSegment : s + 1;
  } else if (u < 0.0f) {
    s = previous(s);
    u += kSegments[s].length;
    if (u < 0.0f) {
      s = previous(s);
      u += kSegments[s].length;
    }
  }
  return {kSegments[s].track, u};
}

// Each wall has rows of eight: panel 13 is column 5, row 1, so x 35 and y 162. The % 6 starts the
// rows again for the second wall; without it panel 48 would read past kPanelY.
Vec3 Boss5PanelPosition(int panel) {
  const int i = Clamp(panel, 0, kBoss5PanelCount - 1);
  const float z = i < 48 ? kPanelWallZ : -kPanelWallZ;
  return {kPanelX[i % 8], kPanelY[(i / 8) % 6], z};
}

// With a reference of 480 a unit is 10, so a fall from 200 to 175 gives 2. A rise of a unit or
// more gives a negative count.
int Boss5PanelBreaksDue(float last, float seen, float reference) {
  const float unit = reference / 48.0f;
  if (unit <= 0.0f || (last - seen < unit && seen - last < unit)) return 0;
  return static_cast<int>((last - seen) / unit);
}

// The product of 0..8 and 0..6 stays within 0..48, so the twin's index ends at 96, the last panel.
// This needs a draw that isn't negative. Hitting a broken panel uses up a try, and the scan then
// reaches the numbers the products can't form, such as 11.
bool Boss5BreakPanel(std::array<std::uint8_t, kBoss5PanelCount>& broken, Boss5Draw draw) {
  auto take = [&broken](int i) {
    broken[static_cast<std::size_t>(i)] = 1;
    broken[static_cast<std::size_t>(i + 48)] = 1;
  };
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int a = draw() % 9;
    const int i = a * (draw() % 7);
    if (broken[static_cast<std::size_t>(i)] == 0) {
      take(i);
      return true;
    }
  }
  for (int i = 0; i < kBoss5PanelPairs; ++i) {
    if (broken[static_cast<std::size_t>(i)] == 0) {
      take(i);
      return true;
    }
  }
  return false;
}

}  // namespace kwal
