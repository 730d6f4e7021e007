#pragma once
// Transforms of the render core. The engine's matrices are right-handed with
// the camera looking down -z (row vectors, translation in row 3); the device
// is left-handed. The view goes to the device with its third column negated
// and the projection with its third row negated: the device's view space then
// has +z in front of the camera (as its lighting, fog and culling expect) and
// view x projection stays the engine's.
//
// Every view and projection given in a drawing pass is recorded, converted, in
// the matrix list, so that drawing deferred to the end of the pass (the draw
// list) can restore the transforms that were current when it was queued. The
// list holds 2000 matrices per pass; once full, matrices still reach the
// device but are not recorded (reported once per pass) and the current view
// or projection is unknown (-1) until the list is reset.

#include <cstdint>

#include "engine/math_types.h"
#include "platform/gfx/d3d_structs.h"

namespace kwal {

inline constexpr int32_t kMatrixListSlots = 2000;

// Device world transform = matrix, unchanged.
bool KzSetWorldMatrix(const Matrix4& matrix);
// Converted, given to the device and recorded as the current view.
bool KzSetView(const Matrix4& matrix);
// Converted, given to the device and recorded as the current projection.
bool KzSetProjection(const Matrix4& matrix);
// The device projection in the engine's convention.
bool KzGetProjection(Matrix4* out);

// The depth-buffer value of a point at view distance d with the device's
// projection: 0 at or before the near plane, 1 at or beyond the far plane,
// else P43 / d - P33. The reciprocal, when asked for, is 1 / d (0 for d <= 0).
float KzDepthForDistance(float distance, float* out_reciprocal);

// The matrix list.
int32_t KzMatrixListCount();
// -1 when no view (projection) was recorded in this pass.
int32_t KzCurrentViewIndex();
int32_t KzCurrentProjectionIndex();
// A recorded matrix; null for -1 or an index not in use.
const platform::D3DMATRIX* KzMatrixListSlot(int32_t index);
// Takes a slot for the device's current world transform; -1 when the list is
// full (reported once per pass).
int32_t KzCaptureWorldMatrix();
// Count 0, current view and projection -1 (with the draw list, once per pass).
void KzResetMatrixList();

// Texture matrices: per stage a texture-coordinate transform and a
// cube-reflection matrix (identity at start) and a 2D-reflection matrix, which
// maps a reflection direction in -1..1 to texture coordinates 0..1 with v
// mirrored.
enum class TextureMatrixSet { kCoordTransform = 0, kCubeReflection = 1, kReflection2D = 2 };
void KzSetReflectionMatrix2D(uint32_t stage, const Matrix4& matrix);
// The same for stages 0 to 3.
void KzSetReflectionMatrices2D(const Matrix4& matrix);
// The texture-coordinate transform of stage 2, with elements 31, 32 and 41,
// 42 exchanged: the translation then stands where the device reads it for
// two-component coordinates.
void KzSetUVMatrixStage2(const Matrix4& matrix);
// The same for any stage: a draw's texture-coordinate transform (a scrolling
// texture); the identity puts the stage back.
void KzSetUVMatrix(uint32_t stage, const Matrix4& matrix);
const platform::D3DMATRIX& KzGetTextureMatrix(TextureMatrixSet set, uint32_t stage);
// Gives the stage's matrix of that set to the device as its texture
// transform, unless it was the last one given to that stage.
void KzApplyTextureMatrix(uint32_t stage, TextureMatrixSet set);
// Forgets which matrix each stage was given last (a model begins).
void KzForgetTextureMatrices();
// Back to the start values (KzGraphicsInit).
void KzResetTextureMatrices();

}  // namespace kwal
