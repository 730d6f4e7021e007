#pragma once
// What the typing ability page and the navigator's advice show of a
// profile: its six abilities and six genre scores in chart order, its
// overall typing score, its strongest ability with that ability's level,
// and its typing grade.
//
// Chart order of the abilities: speed, acceleration, typing point,
// accuracy, reflex, judgement. Of the genres: daily conversation, sports,
// hobby, trends, culture, study.

#include <array>
#include <cstdint>

#include "gamestate/player_data.h"

namespace kwal {

inline constexpr int kChartAxes = 6;
inline constexpr int kTypingPointAxis = 2;
inline constexpr int kStrongestLevels = 11;
inline constexpr int kTypingGrades = 50;

using ChartValues = std::array<std::int32_t, kChartAxes>;

struct AbilityChart {
  std::int32_t typingScore = 0;
  ChartValues abilities{};
  ChartValues genres{};
  std::int32_t strongest = 0;
  std::int32_t strongestLevel = 0;
  std::int32_t grade = 0;
};

AbilityChart LoadAbilityChart(const PlayerData& profile);

// The first axis holding the highest value (0 when all are 0 or less).
std::int32_t StrongestAxis(const ChartValues& abilities);
// 0 to 10 by the strongest value: 95 and above 0, 85 1, ... 5 9, below 10.
std::int32_t StrongestLevel(std::int32_t value);
// 0 to 49: 99 and above 0, then one grade for each 2 points less; the
// score is read as an unsigned 16-bit number.
std::int32_t TypingGrade(std::int32_t score);

// The name of the word genre of the day 0 to 5; "" for any other.
const char* TodayGenreName(int genre);

}  // namespace kwal
