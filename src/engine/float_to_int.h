#pragma once
// Float-to-integer conversion that is defined for every input. The math
// routines truncate values that are normally small; a NaN or an out-of-range
// value (a caller passing garbage) must not become undefined behaviour.

#include <cmath>
#include <cstdint>
#include <limits>

namespace kwal {

// Truncates toward zero; NaN gives 0, values beyond the range saturate.
inline std::int32_t TruncateToInt32(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace kwal
