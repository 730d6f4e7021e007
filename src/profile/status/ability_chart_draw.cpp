/*
 * Draws one six-axis chart around a centre, from values and from texts the caller has formatted
 * beforehand. Every offset is multiplied by the place's scale, so the whole chart shrinks about
 * its centre. `progress` drives the growth of background and polygon and fades the numbers in,
 * while `alpha` fades labels, numbers and polygon.
 */
#include "profile/status/ability_chart_draw.h"

#include <algorithm>
#include <cstdio>

#include "profile/status/personal_status_mode_task.h"
#include "render2d/font_module.h"
#include "render2d/graph_sheet.h"
#include "render2d/status_sheet.h"

namespace kwal {
namespace {

constexpr float kDepth = kStatusPageDepth;
// Offsets from the centre at scale 1, clockwise from the upper right with y downwards;
// kVertexOffsets must keep the same axis order, or numbers and corners no longer match.
constexpr float kValueOffsets[kChartAxes][2] = {{86, -74}, {124, 11},  {86, 74},
                                                {-86, 74}, {-124, 11}, {-86, -74}};
constexpr float kVertexOffsets[kChartAxes][2] = {{37, -61}, {71, 0},  {37, 62},
                                                 {-37, 62}, {-70, 0}, {-37, -61}};
constexpr std::uint32_t kValueColours[2] = {0xFF6BDAFF, 0xFFFF8CE4};
constexpr std::uint32_t kRadarColours[2] = {0xC06BDAFF, 0xC0FF8CE4};

}  // namespace

std::array<std::string, kChartAxes> FormatChartValues(const ChartValues& values) {
  std::array<std::string, kChartAxes> texts;
  for (int i = 0; i < kChartAxes; ++i) {
    char text[32];
    std::snprintf(text, sizeof(text), "%d", values[static_cast<std::size_t>(i)]);
    texts[static_cast<std::size_t>(i)] = text;
  }
  return texts;
}

void DrawAbilityChart(int set, const ChartValues& values, const std::array<std::string, kChartAxes>& texts,
                      const ChartPlace& place, float progress, float alpha, int omitted) {
  // Any set other than kGenreSet takes the first colour pair.
  const int colour = set == kGenreSet ? 1 : 0;
  progress = std::clamp(progress, 0.0f, 1.0f);
  const float s = place.scale;
  DrawGraphParamChart(place.x, place.y, kDepth, s * progress, s * progress);
  DrawStatusRadarLabels(ScaleAlpha(0xFFFFFFFF, alpha), set, place.x, place.y, kDepth, s, omitted);
  // At scale 0.6 the digits are 12 pixels instead of 20.
  const auto size = static_cast<int>(20.0f * s);
  for (int i = 0; i < kChartAxes; ++i) {
    const auto x = static_cast<int>(place.x + kValueOffsets[i][0] * s);
    const auto y = static_cast<int>(place.y + kValueOffsets[i][1] * s);
    FontDrawStringCentered(ScaleAlpha(kValueColours[colour], progress * alpha), x, y, kDepth, size, size,
                           texts[static_cast<std::size_t>(i)].c_str());
  }
  RadarGeometry geometry;
  geometry.centre_x = place.x;
  geometry.centre_y = place.y;
  float fractions[kChartAxes];
  for (int i = 0; i < kChartAxes; ++i) {
    geometry.vertex[i][0] = place.x + kVertexOffsets[i][0] * s;
    geometry.vertex[i][1] = place.y + kVertexOffsets[i][1] * s;
    // A value of 50 reaches halfway to the corner. Values outside 0 to 100 stop at the centre or
    // the corner, though the printed number stays as it is.
    fractions[i] = std::clamp(static_cast<float>(values[static_cast<std::size_t>(i)]) / 100.0f, 0.0f, 1.0f);
  }
  DrawGraphAbilityRadar(geometry, fractions, kDepth, ScaleAlpha(kRadarColours[colour], alpha), progress);
}

}  // namespace kwal
