/*
 * Draws a block of result numbers with their units, using font 0 strings cached for as long as the
 * object lives. The constructor caches every string Draw can use and the destructor releases the
 * same set, so a new string has to be added to both.
 */
#include "modes/results/result_data_rows.h"

#include "render2d/font_module.h"
#include "render2d/result_sheet.h"

namespace kwal {
namespace {

// "個", "個", "％", "ｍ秒", "打/m" (CP932).
constexpr const char* kUnits[kResultDataRowCount] = {"\x8c\xc2", "\x8c\xc2", "\x81\x93", "\x82\x8d\x95\x62",
                                                     "\x91\xc5/m"};
// "－" (CP932).
constexpr const char kDash[] = "\x81\x7c";
constexpr std::uint32_t kInk = 0xFFFFFFFF;
constexpr int kUnitCell = 12;
constexpr float kNumberX = 516.0f;
// Right of the number's last digit place.
constexpr int kUnitX = 571;
// The last digit's place of the five.
constexpr int kDashX = 552;
constexpr float kFirstRowY = 203.0f;
constexpr float kRowStep = 20.0f;

}  // namespace

ResultDataRows::ResultDataRows() {
  for (const char* unit : kUnits) FontCacheString(0, unit, false);
  FontCacheString(0, kDash, false);
  // One texture update after the last string covers all of them.
  FontUpdateTexture(0);
}

ResultDataRows::~ResultDataRows() {
  for (const char* unit : kUnits) FontReleaseString(0, unit);
  FontReleaseString(0, kDash);
}

void ResultDataRows::Draw(const std::array<std::int32_t, kResultDataRowCount>& values, int shown,
                          bool asked_counted, float z) const {
  DrawResultDataItem(359, 201, z);
  // A `shown` above 5 stops at the fifth row, and 0 or less leaves just the heading. Row 4 lands
  // at y 283.
  for (int row = 0; row < shown && row < kResultDataRowCount; ++row) {
    const float y = kFirstRowY + kRowStep * static_cast<float>(row);
    // The dash replaces both number and unit, and values[0] is not read.
    if (row == 0 && !asked_counted) {
      FontDrawStringSized(kInk, kDashX, static_cast<int>(y), z, 16, 16, kDash);
      continue;
    }
    DrawResultDataNumber(values[static_cast<std::size_t>(row)], kNumberX, y, z);
    FontDrawStringSized(kInk, kUnitX, static_cast<int>(y) + 2, z, kUnitCell, kUnitCell, kUnits[row]);
  }
}

}  // namespace kwal
