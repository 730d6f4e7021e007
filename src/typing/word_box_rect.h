#pragma once
// A word box's rectangle on the 640 x 480 screen: inclusive pixel bounds.

#include <algorithm>
#include <cstdint>

namespace kwal {

struct WordBoxRect {
  std::int32_t x0 = 0;  // left
  std::int32_t y0 = 0;  // top
  std::int32_t x1 = 0;  // right
  std::int32_t y1 = 0;  // bottom

  std::int32_t Width() const { return x1 - x0; }
  std::int32_t Height() const { return y1 - y0; }
  friend bool operator==(const WordBoxRect&, const WordBoxRect&) = default;
};

// Whether the two share more than an edge.
inline bool RectsCross(const WordBoxRect& a, const WordBoxRect& b) {
  return std::min(a.x1, b.x1) > std::max(a.x0, b.x0) && std::min(a.y1, b.y1) > std::max(a.y0, b.y0);
}

}  // namespace kwal
