#pragma once
// The numbers behind the fifth boss's attacks and its roulette as plain
// functions: the roulette's genre windows, its mood ring and turn-back, the
// spin time, the orbit and ram speeds, the ram's box colour by depth, the
// mood lights, the per-difficulty wave sizes, the arena flight path's
// segments and the arena's screen panels that break as life falls.

#include <array>
#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

// ----- The roulette -------------------------------------------------------

inline constexpr int kBoss5GenreCount = 6;
inline constexpr int kBoss5SectorCount = 8;

struct Boss5GenreWindow {
  std::int32_t low = 0;   // exclusive
  std::int32_t high = 0;  // exclusive
  std::int32_t stop = 0;
};
// The window of genre 0..5 on the wheel and the angle it stops at.
Boss5GenreWindow Boss5GenreWindowOf(int genre);
// The wheel angle (16 bits) lies strictly inside the genre's window.
bool Boss5InGenreWindow(int genre, std::int32_t angle);

// The mood of sector k when the wheel started at sector `start`: the ring
// 1, 0, -1, 1, 0, -1, 1, 0 read from `start` on.
int Boss5SectorMood(int start, int sector);

struct Boss5TurnBack {
  int sector = 0;  // 0..7
  int frames = 1;  // frames the wheel takes to turn back to the top
  bool must_turn = false;
};
// Where the wheel stopped (spin angle X, 16 bits) and how it turns back.
Boss5TurnBack Boss5TurnBackOf(std::int32_t spin_angle_x);

// The roulette's spin time in frames of the running mode. `random60` is a
// draw 0..59; `second_half` the roulette in the second half of the fight;
// `wheel_angle` its angle when the spin starts. Every time is converted for
// 50 Hz exactly once.
int Boss5RouletteSpinTime(int random60, bool second_half, std::int32_t wheel_angle, bool fifty_hz);

struct Boss5MoodLight {
  std::array<float, 3> ambient{};
  std::array<float, 3> diffuse{};
};
// Scene light 1's colours for a mood; `after_zoom` is mood 0 after a zoom
// attack.
Boss5MoodLight Boss5MoodLightOf(int mood, bool after_zoom);

// ----- The attacks ----------------------------------------------------------

// The orbit's speed table T by mood and rank (0..16).
int Boss5OrbitTable(int mood, int rank);
// The ram's speed factor S by rank (0..16).
float Boss5RamSpeed(int rank);
// The ram's box colour mode by the boss's camera-space depth; the current
// mode from -50 on.
std::uint32_t Boss5RamColourMode(float depth, std::uint32_t current);
// The orbit's box colour mode after `wraps` laps.
std::uint32_t Boss5OrbitColourMode(int wraps);

// Per difficulty 0..4.
int Boss5SummonGuard(int difficulty);
int Boss5SummonWavesToDown(int difficulty);
int Boss5SummonWordLevel(int difficulty, bool high);
int Boss5ZoomGuard(int difficulty);
int Boss5ZoomWordLevel(int difficulty);
int Boss5BarrageLength(int difficulty);
int Boss5BarrageInterval(int difficulty);

// ----- The arena flight path -----------------------------------------------

inline constexpr int kBoss5FlightSegmentCount = 6;
inline constexpr int kBoss5FlightLoopSegment = 2;
struct Boss5FlightSegment {
  std::int32_t track = 0;
  float length = 0.0f;
};
Boss5FlightSegment Boss5FlightSegmentOf(int segment);

// The track and its time for a path time `u` counted from the start of
// `segment` (negative looks back; past the segment's length looks ahead).
struct Boss5FlightPoint {
  std::int32_t track = 0;
  float time = 0.0f;
};
Boss5FlightPoint Boss5ResolveFlightTime(int segment, bool looped, float u);

// ----- The arena's screen panels ----------------------------------------------

inline constexpr int kBoss5PanelCount = 97;
inline constexpr int kBoss5PanelPairs = 49;  // panels 0..48, each with a twin 48 on

// Where panel i hangs: its wall (z) and its place on the wall.
Vec3 Boss5PanelPosition(int panel);
// The breaks due when life fell from `last` to `seen` (one per 1/48 of the
// reference life).
int Boss5PanelBreaksDue(float last, float seen, float reference);

using Boss5Draw = int (*)();
// One break: up to three random tries among panels 0..48, then the first
// intact one; the panel breaks together with its twin. False when none was
// left.
bool Boss5BreakPanel(std::array<std::uint8_t, kBoss5PanelCount>& broken, Boss5Draw draw);

}  // namespace kwal
