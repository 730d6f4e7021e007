/*
 * Fills the global table of math primitives from one constant list, at static initialisation and
 * again whenever InitMathTable runs, which overwrites any entry changed since.
 */
#include "engine/math_table.h"

#include "engine/angle_math.h"
#include "engine/matrix_inverse.h"
#include "engine/matrix_stack.h"
#include "engine/scalar_math.h"
#include "engine/vector_math.h"

namespace kwal {
namespace {

// Entries are matched to fields by position alone. Swapping two with the same signature, such as
// the X and Y rotations, still compiles but calls the wrong function.
constexpr MathFunctionTable kPrimitives = {
    KzAtan,
    KzInvSqrt,
    KzCopyWords,
    KzCopyWords,
    KzVec3Length,
    KzVec3Normalize,
    KzVec3NormalizeTo,
    KzVec3NormalizeRecip,
    KzCopyMatrixOrCurrent,
    KzCopyMatrix,
    KzTransformScratchRow,
    KzSwapScratchMatrix,
    KzInvertOrthonormal,
    KzGetMatrix,
    KzStoreMatrix,
    KzLoadMatrix,
    KzLoadMatrixFrom,
    KzLUDecompose,
    KzPushCurrent,
    KzPopToCurrent,
    KzInvertRigid,
    KzRotateAxisSinCos,
    KzRotateXSinCos,
    KzRotateXSinCosInverse,
    KzRotateYSinCos,
    KzRotateYSinCosInverse,
    KzRotateZSinCos,
    KzRotateZSinCosInverse,
    KzTranslate,
    KzLoadIdentity,
};

}  // namespace

// Constant-initialised, so the table is usable before InitMathTable runs.
MathFunctionTable KzMathTable = kPrimitives;

void InitMathTable() { KzMathTable = kPrimitives; }

}  // namespace kwal
