#pragma once
// The math function table: one function pointer per primitive, through which
// the engine's composite operations (KzMultMatrix, the 16-bit rotations, the
// LU decomposition of the current matrix...) reach the primitives. Its initial
// contents are the very functions named beside each entry; InitMathTable
// stores them again during the game-wide initialisation.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

struct MathFunctionTable {
  Angle16 (*atan)(float x);                                                         // KzAtan
  float (*inv_sqrt)(float x);                                                       // KzInvSqrt
  void (*copy_vector_words)(void* destination, const void* source, std::size_t n);  // KzCopyWords
  void (*copy_matrix_words)(void* destination, const void* source, std::size_t n);  // KzCopyWords
  float (*vec3_length)(const Vec3& v);                                              // KzVec3Length
  float (*vec3_normalize)(Vec3* v);                                                 // KzVec3Normalize
  float (*vec3_normalize_to)(const Vec3& v, Vec3* out);                             // KzVec3NormalizeTo
  void (*vec3_normalize_recip)(Vec3* v);                                            // KzVec3NormalizeRecip
  void (*copy_matrix_or_current)(Matrix4* destination, const Matrix4* source);      // KzCopyMatrixOrCurrent
  void (*copy_matrix)(Matrix4* destination, const Matrix4& source);                 // KzCopyMatrix
  void (*transform_scratch_row)(int row, const Vec4& v);                            // KzTransformScratchRow
  void (*swap_scratch_matrix)();                                                    // KzSwapScratchMatrix
  void (*invert_orthonormal)();                                                     // KzInvertOrthonormal
  Matrix4* (*get_matrix)(Matrix4* out);                                             // KzGetMatrix
  void (*store_matrix)(Matrix4* out);                                               // KzStoreMatrix
  void (*load_matrix)(const Matrix4* m);                                            // KzLoadMatrix
  void (*load_matrix_from)(const Matrix4& m);                                       // KzLoadMatrixFrom
  float (*lu_decompose)(Matrix4* m, std::array<int, 4>* permutation);               // KzLUDecompose
  std::int32_t (*push_current)();                                                   // KzPushCurrent
  void (*pop_to_current)();                                                         // KzPopToCurrent
  void (*invert_rigid)();                                                           // KzInvertRigid
  void (*rotate_axis_sin_cos)(float s, float c, const Vec3& axis);                  // KzRotateAxisSinCos
  void (*rotate_x_sin_cos)(float s, float c);                                       // KzRotateXSinCos
  void (*rotate_x_sin_cos_inverse)(float s, float c);                               // KzRotateXSinCosInverse
  void (*rotate_y_sin_cos)(float s, float c);                                       // KzRotateYSinCos
  void (*rotate_y_sin_cos_inverse)(float s, float c);                               // KzRotateYSinCosInverse
  void (*rotate_z_sin_cos)(float s, float c);                                       // KzRotateZSinCos
  void (*rotate_z_sin_cos_inverse)(float s, float c);                               // KzRotateZSinCosInverse
  void (*translate)(float x, float y, float z);                                     // KzTranslate
  void (*load_identity)();                                                          // KzLoadIdentity
};

extern MathFunctionTable KzMathTable;

// Stores the primitives into KzMathTable, in the order of the fields above.
void InitMathTable();

}  // namespace kwal
