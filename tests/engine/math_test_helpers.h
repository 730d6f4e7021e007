/*
 * Builds matrices from nested braces and compares them within a tolerance or bit for bit; elements
 * left out of the braces stay zero.
 */
#pragma once
// Comparisons shared by the tests of the engine's math.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "engine/math_types.h"

namespace kwal::testing {

inline Matrix4 Rows(std::initializer_list<std::initializer_list<float>> rows) {
  Matrix4 m = {};
  int i = 0;
  for (const auto& row : rows) {
    int j = 0;
    for (float value : row) m.m[i][j++] = value;
    ++i;
  }
  return m;
}

inline ::testing::AssertionResult MatrixNear(const Matrix4& actual, const Matrix4& expected,
                                             float tolerance) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const float difference = actual.m[i][j] - expected.m[i][j];
      // Negated so that a NaN difference, for which both comparisons are false, fails instead of
      // passing.
      if (!(difference <= tolerance && difference >= -tolerance)) {
        return ::testing::AssertionFailure()
               << "element " << i << j << " is " << actual.m[i][j] << ", expected " << expected.m[i][j];
      }
    }
  }
  return ::testing::AssertionSuccess();
}

inline bool SameBits(const Matrix4& a, const Matrix4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Distance between two 16-bit angles, the short way round.
inline int AngleDistance(int a, int b) {
  // The 16-bit casts wrap the difference: for 1 and 0xFFFF it is -65534, which wraps to 2, so the
  // answer is 2 and not 65534.
  return std::abs(static_cast<std::int16_t>(static_cast<std::uint16_t>(a - b)));
}

}  // namespace kwal::testing
