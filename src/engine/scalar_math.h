#pragma once
// Exponent, logarithm and power in single precision, the running average the
// statistics use, and the engine's block copies.

#include <cstddef>
#include <cstdint>

namespace kwal {

float KzExp(float x);
// 0 for x <= 0.
float KzLog(float x);
// 0^y is 1 for y <= 0, else 0; a negative base with a fractional exponent
// gives 0.
float KzPow(float x, float y);
// x times 2^n by moving the exponent field: underflow gives a denormal or
// zero, overflow an infinity of x's sign; zero and NaN give 0.
float KzLdexp(std::int32_t n, float x);
// kKzFloatMax for 0.
float KzInvSqrt(float x);

// (average x n + sample) / (n + 1): the running mean after one more sample.
float WeightedAverage(float average, float sample, std::int32_t n);

void KzCopyBytes(std::size_t n, const void* source, void* destination);
// Copies n / 4 32-bit words (n counts bytes).
void KzCopyWords(void* destination, const void* source, std::size_t n);

}  // namespace kwal
