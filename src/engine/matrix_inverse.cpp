#include "engine/matrix_inverse.h"

#include <cmath>
#include <utility>

#include "engine/math_table.h"
#include "engine/matrix_stack.h"

namespace kwal {
namespace {

float Decompose(Matrix4* matrix, std::array<int, 4>* permutation) {
  auto& a = matrix->m;
  auto& order = *permutation;
  order = {0, 1, 2, 3};
  // Pivots are compared relative to the largest element of their row, so a
  // row that is merely scaled up does not win the pivot.
  float row_scale[4];
  for (int i = 0; i < 4; ++i) {
    float largest = 0.0f;
    // A comparison rather than std::fmax, which is a library call here: a
    // NaN element leaves `largest` as fmax would.
    for (int j = 0; j < 4; ++j) {
      const float magnitude = std::fabs(a[i][j]);
      if (magnitude > largest) largest = magnitude;
    }
    if (largest == 0.0f) return 0.0f;
    row_scale[i] = 1.0f / largest;
  }
  float determinant = 1.0f;
  for (int k = 0; k < 4; ++k) {
    int best = k;
    float best_value = -1.0f;
    for (int p = k; p < 4; ++p) {
      const float value = std::fabs(a[order[p]][k]) * row_scale[order[p]];
      if (value > best_value) {
        best = p;
        best_value = value;
      }
    }
    if (best != k) {
      std::swap(order[k], order[best]);
      determinant = -determinant;
    }
    const int pivot_row = order[k];
    const float pivot = a[pivot_row][k];
    determinant *= pivot;
    if (pivot == 0.0f) return 0.0f;
    for (int p = k + 1; p < 4; ++p) {
      const int row = order[p];
      a[row][k] /= pivot;
      for (int j = k + 1; j < 4; ++j) a[row][j] -= a[row][k] * a[pivot_row][j];
    }
  }
  return determinant;
}

}  // namespace

float KzLUDecompose(Matrix4* m, std::array<int, 4>* permutation) {
  std::array<int, 4> unused;
  if (permutation == nullptr) permutation = &unused;
  if (m != nullptr) return Decompose(m, permutation);
  Matrix4* slot = KzMathTable.get_matrix(nullptr);
  const float determinant = Decompose(slot, permutation);
  KzMathTable.load_matrix(nullptr);
  return determinant;
}

float KzInvertMatrix(Matrix4* m) {
  Matrix4* target = m != nullptr ? m : KzGetCurrentMatrix();
  Matrix4 lu = *target;
  std::array<int, 4> order;
  const float determinant = KzMathTable.lu_decompose(&lu, &order);
  if (determinant == 0.0f) return 0.0f;
  // Solve L U x = P e_c for each column c of the identity.
  Matrix4 inverse;
  for (int c = 0; c < 4; ++c) {
    float y[4];
    for (int i = 0; i < 4; ++i) {
      float sum = order[i] == c ? 1.0f : 0.0f;
      for (int j = 0; j < i; ++j) sum -= lu.m[order[i]][j] * y[j];
      y[i] = sum;
    }
    float x[4];
    for (int i = 3; i >= 0; --i) {
      float sum = y[i];
      for (int j = i + 1; j < 4; ++j) sum -= lu.m[order[i]][j] * x[j];
      x[i] = sum / lu.m[order[i]][i];
    }
    for (int i = 0; i < 4; ++i) inverse.m[i][c] = x[i];
  }
  *target = inverse;
  return determinant;
}

}  // namespace kwal
