#pragma once
// The graph sheet: the charts of the result, status and network screens:
// framed chart areas with grid lines, chart points and lines, the six-axis
// ability radar, bar gauges, the deviation-value figure and the network
// deviation number. Lazy, with a request entry. Companion: the mask, which
// also draws the chart lines and the radar fill.

#include <array>
#include <cstdint>
#include <string_view>

#include "render2d/screen_sheet.h"

namespace kwal {

inline constexpr const char* kGraphSheetArchive = "fs2\\kwal_spr_graph.zip";
inline constexpr int kGraphSheetRows = 63;
// Row names; the texture is "kwal_spr_graph_" + name + ".dds".
extern const std::array<std::string_view, kGraphSheetRows> kGraphSheetRowNames;

void AcquireGraphSheet();
void ReleaseGraphSheet();
bool LoadGraphSheet();
void UnloadGraphSheet();
void RequestGraphTexture(int row);
ScreenSheet& GraphSheet();

// The top-left w x h part of a row authored tex_w x tex_h, unscaled.
void DrawGraphSpriteCropped(float tex_w, float tex_h, int row, float x, float y, float z, float w, float h,
                            uint32_t argb, uint32_t anchor_flags);
// A frame of whole 16 x 16 tiles from rows 21-29 (B: rows 30-38).
void DrawGraphFrame(float x, float y, float w, float h, float z);
void DrawGraphFrameB(float x, float y, float w, float h, float z);
// Vertical lines every step_x and horizontal lines every step_y (from the
// bottom), inside a 2-pixel margin.
void DrawGraphGridLines(float x, float y, float w, float h, float step_x, float step_y, float z, uint32_t argb);
// Kind 0..4: the red and yellow points (8 x 8) and the three light points
// (32 x 32), centred; other kinds draw nothing.
void DrawGraphPoint(int kind, float x, float y, float z);
// A 2-pixel line with the mask texture.
void DrawGraphLine(uint32_t argb, float x1, float y1, float x2, float y2, float z);
void DrawGraphParamChart(float x, float y, float z, float sx, float sy);
void DrawGraphParamChart50(float x, float y, float z, float sx, float sy);

// The centre, then the six outer vertices clockwise from the upper right.
struct RadarGeometry {
  float centre_x = 0, centre_y = 0;
  float vertex[6][2] = {};
};
// Six values 0..1 grown in by `growth` (at most 1): an outer fan in the
// colour and an inner fan 2 pixels inside it with the colour's alpha halved
// to its top bit, so the rim stays lighter.
void DrawGraphAbilityRadar(const RadarGeometry& geometry, const float values[6], float z, uint32_t argb,
                           float growth);
// A bar gauge `w` wide filled to `fill` (held to 0..1).
void DrawGraphBar(float fill, float x, float y, float w, float z);
void DrawGraphDeviationValue(float x, float y, float z, uint32_t argb);
void DrawGraphDeviationValue2(float x, float y, float z);
// The deviation (held to 0..100) as large digits, a comma and a small
// tenths digit, with its label and four corner marks.
void DrawGraphNetworkDeviation(float value, float x, float y, float z, uint32_t argb);

}  // namespace kwal
