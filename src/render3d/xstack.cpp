/*
 * Keeps one process-wide matrix stack that the functions share through Stack(). Push saves a copy
 * of the current matrix and pop brings the latest copy back, while the transform functions build a
 * matrix and hand it to KzXStackMultiply, which changes the current matrix and leaves the saved
 * ones alone. The state has no lock, so its callers must share one thread.
 */
#include "render3d/xstack.h"

#include <array>
#include <cmath>

#include "platform/log.h"

namespace kwal {
namespace {

struct XStack {
  Matrix4 current = kIdentityMatrix;
  int32_t count = 0;
  std::array<Matrix4, kXStackDepth> saved{};
};

XStack& Stack() {
  static XStack stack;
  return stack;
}

// Builds the product in a local, so either argument may be the current matrix itself.
Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 out{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      out.m[r][c] =
          a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
    }
  }
  return out;
}

}  // namespace

void KzXStackInit() { KzXStackReset(); }

void KzXStackRelease() { KzXStackReset(); }

void KzXStackReset() {
  Stack().count = 0;
  Stack().current = kIdentityMatrix;
}

void KzXStackIdentity() { Stack().current = kIdentityMatrix; }

bool KzXStackPush() {
  XStack& stack = Stack();
  if (stack.count >= kXStackDepth) {
    platform::LogWarning("matrix stack: push onto a full stack ignored");
    return false;
  }
  // The count is also the next free slot: at 2 the copy goes to saved[2] and the count becomes 3.
  stack.saved[static_cast<size_t>(stack.count++)] = stack.current;
  return true;
}

bool KzXStackPop() {
  XStack& stack = Stack();
  if (stack.count <= 0) {
    platform::LogWarning("matrix stack: pop from an empty stack ignored");
    return false;
  }
  stack.current = stack.saved[static_cast<size_t>(--stack.count)];
  return true;
}

void KzXStackMultiply(const Matrix4& m) { Stack().current = Multiply(m, Stack().current); }

// On an identity stack, a translation by x = 10 followed by a scale of 2 sends the point (1, 0, 0)
// to x = 12: the later scale acts first.
void KzXStackTranslate(float x, float y, float z) {
  Matrix4 m = kIdentityMatrix;
  m.m[3][0] = x;
  m.m[3][1] = y;
  m.m[3][2] = z;
  KzXStackMultiply(m);
}

void KzXStackRotateX(float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  KzXStackMultiply({{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}});
}

void KzXStackRotateY(float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  KzXStackMultiply({{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}});
}

void KzXStackRotateZ(float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  KzXStackMultiply({{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
}

void KzXStackScale(float x, float y, float z) {
  KzXStackMultiply({{{x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, z, 0}, {0, 0, 0, 1}}});
}

// A live reference: the next operation changes what it shows, so copy it to keep it.
const Matrix4& KzXStackCurrent() { return Stack().current; }

int32_t KzXStackCount() { return Stack().count; }

}  // namespace kwal
