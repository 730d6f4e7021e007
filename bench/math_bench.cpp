// The engine math primitives that sit on per-frame paths: the matrix-stack
// product every draw uses, the general inverse, and the angle functions that
// gameplay code calls per object.

#include <benchmark/benchmark.h>

#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/math_table.h"
#include "engine/matrix_inverse.h"
#include "engine/matrix_stack.h"
#include "engine/vector_math.h"

namespace kwal {
namespace {

// The first two rows are a unit rotation (0.8² + 0.6² = 1), the third scales z by 2 and the last
// holds the offset. The determinant is 2, so the general inverse has a regular matrix to work on.
const Matrix4 kSample = {{{0.8f, 0.6f, 0, 0}, {-0.6f, 0.8f, 0, 0}, {0, 0, 2, 0}, {3, -4, 5, 1}}};

// The load is inside the timed loop so that each product starts from the same operand. Multiplying
// on without it would double the z scale each pass and soon overflow a float.
void BM_KzMultMatrix(benchmark::State& state) {
  InitMathTable();
  KzInitMatrixStacks();
  for (auto _ : state) {
    KzLoadMatrixFrom(kSample);
    KzMultMatrix(kSample);
    benchmark::DoNotOptimize(KzGetCurrentMatrix());
  }
}
BENCHMARK(BM_KzMultMatrix);

void BM_KzMatrixMultiply(benchmark::State& state) {
  Matrix4 out;
  for (auto _ : state) {
    KzMatrixMultiply(kSample, &out, kSample);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_KzMatrixMultiply);

void BM_KzInvertMatrix(benchmark::State& state) {
  InitMathTable();
  for (auto _ : state) {
    // The inverse is written over its argument, so each pass takes a fresh copy. The copy is part
    // of the measured time.
    Matrix4 m = kSample;
    benchmark::DoNotOptimize(KzInvertMatrix(&m));
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_KzInvertMatrix);

void BM_KzInvertRigid(benchmark::State& state) {
  KzInitMatrixStacks();
  for (auto _ : state) {
    KzLoadMatrixFrom(kSample);
    KzInvertRigid();
    benchmark::DoNotOptimize(KzGetCurrentMatrix());
  }
}
BENCHMARK(BM_KzInvertRigid);

void BM_PushRotateTranslatePop(benchmark::State& state) {
  InitMathTable();
  KzInitMatrixStacks();
  Angle16 angle = 0;
  for (auto _ : state) {
    // Push and pop pair up within one pass, so the stack depth does not depend on the iteration
    // count.
    KzPushMatrix(nullptr);
    KzTranslate(1, 2, 3);
    RotateZYX(angle, angle + 0x1000, angle + 0x2000);
    KzPopMatrix();
    angle += 97;
  }
}
BENCHMARK(BM_PushRotateTranslatePop);

void BM_KzSinCos(benchmark::State& state) {
  Angle16 angle = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(KzSin(angle) + KzCos(angle));
    angle += 97;
  }
}
BENCHMARK(BM_KzSinCos);

void BM_KzAtan2(benchmark::State& state) {
  // Sweeps -1 to 1 in steps of 0.001, about 2,000 calls a round, so the ratio to 0.75 runs through
  // both signs and both sides of 1.
  float a = -1.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(KzAtan2(a, 0.75f));
    a += 0.001f;
    if (a > 1.0f) a = -1.0f;
  }
}
BENCHMARK(BM_KzAtan2);

void BM_VecToYawPitch(benchmark::State& state) {
  float x = -1.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(VecToYawPitch(x, -0.3f, 0.75f));
    x += 0.001f;
    if (x > 1.0f) x = -1.0f;
  }
}
BENCHMARK(BM_VecToYawPitch);

}  // namespace
}  // namespace kwal
