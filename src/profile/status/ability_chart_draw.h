#pragma once
// The six-axis chart of the typing ability page, drawn around a centre at
// a scale (the advice page shows the previous evaluation at 0.6): the
// chart's background, the axis labels, the value of each axis and the radar
// polygon, grown in by `progress` (0 to 1).

#include <array>
#include <string>

#include "profile/status/ability_chart_values.h"

namespace kwal {

inline constexpr int kAbilitySet = 0;
inline constexpr int kGenreSet = 1;

struct ChartPlace {
  float x = 458.0f;
  float y = 193.0f;
  float scale = 1.0f;
};

// `omitted` is the axis whose label is left out (-1 none).
void DrawAbilityChart(int set, const ChartValues& values, const std::array<std::string, kChartAxes>& texts,
                      const ChartPlace& place, float progress, float alpha, int omitted = -1);

// "%d" of each value.
std::array<std::string, kChartAxes> FormatChartValues(const ChartValues& values);

}  // namespace kwal
