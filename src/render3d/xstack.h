#pragma once
// A second, fixed-depth matrix stack on plain row-vector matrices, apart from
// the render core's stacks. Every operation applies its matrix before the
// transforms already in the current matrix: current := M x current.
//
// The stack holds 48 saved matrices. A push onto a full stack or a pop from
// an empty one is reported and ignored, so a caller's imbalance costs one
// wrong transform instead of the program.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

inline constexpr int32_t kXStackDepth = 48;

// At program start and at exit; Init also resets.
void KzXStackInit();
void KzXStackRelease();
// Count 0, current = identity.
void KzXStackReset();
void KzXStackIdentity();
// False (and nothing changes) on a full stack.
bool KzXStackPush();
// False (and nothing changes) on an empty stack.
bool KzXStackPop();
void KzXStackMultiply(const Matrix4& m);
void KzXStackTranslate(float x, float y, float z);
// Angles in radians.
void KzXStackRotateX(float angle);
void KzXStackRotateY(float angle);
void KzXStackRotateZ(float angle);
void KzXStackScale(float x, float y, float z);

const Matrix4& KzXStackCurrent();
int32_t KzXStackCount();

}  // namespace kwal
