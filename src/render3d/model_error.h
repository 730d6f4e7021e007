#pragma once
// The model code's last-error value: one code shared by the model, node,
// actor and instance functions and the image readers. 1 bad argument (a null
// reference or an index out of range), 2 out of memory, 11 missing data (a
// reference inside the data is null), 4 to 10 from the file readers (5
// incompatible version, 6 bad format, 7 a file of another platform, 8 a wrong
// identifying word or a newer version, 9 a destination too small, 10 a
// format error in an actor file).
//
// Nothing in the engine resets it: it keeps a code until the next failure
// overwrites it, and functions that answer "no error recorded" answer false
// from then on even when they themselves succeed.

#include <cstdint>

namespace kwal {

inline constexpr int32_t kModelErrorBadArgument = 1;
inline constexpr int32_t kModelErrorNoMemory = 2;
inline constexpr int32_t kModelErrorBadFormat = 6;
inline constexpr int32_t kModelErrorTooSmall = 9;
inline constexpr int32_t kModelErrorActorFormat = 10;
inline constexpr int32_t kModelErrorMissingData = 11;

int32_t Kz3DGetLastError();
void Kz3DSetLastError(int32_t code);
// True while no code is recorded.
bool Kz3DNoError();
// Back to 0. The engine never calls it; tests and tools start from a clean value.
void Kz3DClearLastError();

}  // namespace kwal
