/*
 * Keeps one global current matrix that the operations edit in place, and three stacks of saved
 * matrices beside it. A push copies the current matrix into the active stack's top slot and
 * advances; a pop steps back and reloads from there. Switching stacks parks the current matrix and
 * the active descriptor before the other stack's are taken. Rotations, general products and some
 * other steps go through KzMathTable, so whatever function an entry holds is the one that runs.
 */
#include "engine/matrix_stack.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "engine/math_table.h"
#include "engine/matrix_rows.h"
#include "engine/vector_math.h"
#include "platform/log.h"

namespace kwal {
namespace {

// The top slot is where the next push stores; it also holds the current
// matrix while another stack is active.
struct MatrixStackDescriptor {
  // Counts refused pushes too, so it can exceed the number of slots top has advanced.
  std::int16_t depth;
  std::int16_t capacity;
  Matrix4* base;
  Matrix4* top;
};

constexpr int kModelViewCapacity = 64;
constexpr int kSmallStackCapacity = 2;

alignas(32) Matrix4 g_model_view_storage[kModelViewCapacity];
alignas(32) Matrix4 g_spare_storage[kSmallStackCapacity];
alignas(32) Matrix4 g_projection_storage[kSmallStackCapacity];

Matrix4 g_current = kIdentityMatrix;
// Receives the product rows one at a time while the current matrix is still being read, then
// trades places with it.
Matrix4 g_scratch = kIdentityMatrix;

// Descriptors saved by stack number (index 0 unused); the active stack works
// on its own copy.
MatrixStackDescriptor g_saved[4] = {
    {},
    {0, kModelViewCapacity, g_model_view_storage, g_model_view_storage},
    {0, kSmallStackCapacity, g_spare_storage, g_spare_storage},
    {0, kSmallStackCapacity, g_projection_storage, g_projection_storage},
};
// While a stack is active its entry in g_saved is stale; KzSelectMatrixStack writes this copy
// back.
MatrixStackDescriptor g_active = {0, kModelViewCapacity, g_model_view_storage, g_model_view_storage};
int g_active_number = kModelViewStack;

void InitStack(int number, Matrix4* storage, int slots) {
  MatrixStackDescriptor& stack = g_saved[number];
  stack.base = storage;
  stack.top = storage;
  stack.depth = 0;
  stack.capacity = static_cast<std::int16_t>(slots);
  // Also replaces the current matrix, whichever stack is being set up.
  g_current = kIdentityMatrix;
  *stack.top = g_current;
}

// Pushes past a refused push are outside the contract: the levels are no
// longer restored in order, but the top never leaves the storage because it
// only advances while depth < capacity and never drops below the base.
bool Push(const Matrix4* m) {
  *g_active.top = g_current;
  // Loading comes after the save, so the slot keeps the old current matrix.
  if (m != nullptr) g_current = *m;
  // Saturates because a wrapped, negative depth would pass the capacity test below and move top
  // out of the storage.
  if (g_active.depth < std::numeric_limits<std::int16_t>::max()) ++g_active.depth;
  // With capacity 2 the first push moves top to slot 1; the second still stores in slot 1 but
  // leaves top there and answers false.
  if (g_active.depth < g_active.capacity) {
    ++g_active.top;
    return true;
  }
  // Equality limits the warning to the push that reaches the capacity; deeper ones are refused
  // silently.
  if (g_active.depth == g_active.capacity) {
    platform::LogWarning("matrix stack %d is full (%d levels); push refused", g_active_number,
                         g_active.capacity);
  }
  return false;
}

bool Drop() {
  if (g_active.depth == 0) return false;
  --g_active.depth;
  // Depth may have counted refused pushes, so top can reach the base first. With capacity 2, three
  // pushes give depth 3 and slot 1; the first drop returns to slot 0 and the next two change only
  // depth.
  if (g_active.top > g_active.base) --g_active.top;
  return true;
}

void RotateCurrent(int p, int q, float s, float c) { matrix_rows::MixRows(&g_current, p, q, s, c); }

// Full-precision sine and cosine of a 16-bit angle.
std::pair<float, float> SinCosOf(Angle16 angle) {
  // 0x4000 gives 16384 x 2 pi / 65536 = pi / 2. The work stays in double until the results are
  // narrowed.
  const double radians = static_cast<double>(angle) * 2.0 * std::numbers::pi / 65536.0;
  return {static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians))};
}

std::pair<float, float> SinCosOfRadians(float radians) {
  return {static_cast<float>(std::sin(static_cast<double>(radians))),
          static_cast<float>(std::cos(static_cast<double>(radians)))};
}

}  // namespace

void KzInitMatrixStacks() {
  InitStack(kSpareStack, g_spare_storage, kSmallStackCapacity);
  InitStack(kProjectionStack, g_projection_storage, kSmallStackCapacity);
  InitStack(kModelViewStack, g_model_view_storage, kModelViewCapacity);
  // The active copy is separate from g_saved, so it must be taken after InitStack has reset the
  // entry.
  g_active = g_saved[kModelViewStack];
  g_active_number = kModelViewStack;
}

void KzSelectMatrixStack(int n) {
  // Refused before anything is parked, so a bad number changes no state and never indexes g_saved.
  if (n < kModelViewStack || n > kProjectionStack) {
    platform::LogWarning("matrix stack %d does not exist", n);
    return;
  }
  *g_active.top = g_current;
  // Saving before loading makes selecting the already active stack harmless: it reads back what
  // was just written.
  g_saved[g_active_number] = g_active;
  g_active = g_saved[n];
  g_active_number = n;
  g_current = *g_active.top;
}

Matrix4* KzGetCurrentMatrix() { return &g_current; }
void KzLoadIdentity() { g_current = kIdentityMatrix; }
void KzLoadMatrix(const Matrix4* m) { g_current = m != nullptr ? *m : *g_active.top; }
void KzLoadMatrixFrom(const Matrix4& m) { g_current = m; }

Matrix4* KzGetMatrix(Matrix4* out) {
  // Storing in the top slot does not push: depth and top stay, and the next push overwrites the
  // slot.
  Matrix4* destination = out != nullptr ? out : g_active.top;
  *destination = g_current;
  return destination;
}

void KzStoreMatrix(Matrix4* out) { *out = g_current; }
void KzCopyMatrix(Matrix4* destination, const Matrix4& source) { *destination = source; }

void KzCopyMatrixOrCurrent(Matrix4* destination, const Matrix4* source) {
  if (destination != nullptr && source != nullptr) {
    *destination = *source;
  } else if (destination != nullptr) {
    *destination = g_current;
  } else if (source != nullptr) {
    // With both pointers null nothing happens.
    g_current = *source;
  }
}

void KzLoadRotationRows(const Matrix4& m) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) g_current.m[i][j] = m.m[i][j];
    g_current.m[i][3] = 0.0f;
  }
}

bool KzPushMatrix(const Matrix4* m) { return Push(m); }

std::int32_t KzPushCurrent() {
  Push(nullptr);
  // The depth is answered even for a refused push: on a stack of capacity 2 the second call
  // returns 2.
  return g_active.depth;
}

bool KzPushIdentity() {
  const bool pushed = Push(nullptr);
  // The identity is loaded even when the push was refused.
  KzMathTable.load_identity();
  return pushed;
}

bool KzPopMatrix() {
  const bool dropped = Drop();
  // Runs even if nothing was dropped, so popping an empty stack still overwrites the current
  // matrix.
  g_current = *g_active.top;
  return dropped;
}

void KzPopToCurrent() { KzPopMatrix(); }
bool KzDropMatrix() { return Drop(); }

void KzLoadParentMatrix() {
  if (g_active.top > g_active.base) g_current = *(g_active.top - 1);
}

void KzMultMatrix(const Matrix4& m) {
  // With the table's own primitives the product is made in place: the same
  // rows by the same arithmetic, the scratch matrix left holding the old
  // current one as the swap would, without four calls through the table and
  // the swap's copies (skeletons multiply matrices by the thousand a frame).
  if (KzMathTable.transform_scratch_row == &KzTransformScratchRow &&
      KzMathTable.swap_scratch_matrix == &KzSwapScratchMatrix) {
    g_scratch = g_current;
    matrix_rows::Multiply(m, g_scratch, &g_current);
    return;
  }
  // Each row reads the unchanged current matrix, so the swap must wait until all four are in the
  // scratch matrix.
  for (int i = 0; i < 4; ++i) {
    KzMathTable.transform_scratch_row(i, {m.m[i][0], m.m[i][1], m.m[i][2], m.m[i][3]});
  }
  KzMathTable.swap_scratch_matrix();
}

void KzTransformScratchRow(int row, const Vec4& v) {
  // Other rows are ignored, as they would write outside the scratch matrix.
  if (row < 0 || row > 3) return;
  const float values[4] = {v.x, v.y, v.z, v.w};
  matrix_rows::Transform(values, g_current, g_scratch.m[row]);
}

void KzSwapScratchMatrix() { std::swap(g_current, g_scratch); }

void KzTranslate(float x, float y, float z) { MatrixTranslate(&g_current, x, y, z); }

void KzScale(float x, float y, float z) {
  const float factors[3] = {x, y, z};
  // Row 3 is left alone, so the existing translation is not scaled.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) g_current.m[i][j] *= factors[i];
  }
}

void KzScaleByVector(const Vec3& v) { KzScale(v.x, v.y, v.z); }

// A quarter turn, 0x4000, gives s = 1 and c near 0, so row 1 takes the old row 2 and row 2 the
// negated old row 1.
void KzRotateX(Angle16 angle) {
  const auto [s, c] = SinCosOf(angle);
  KzMathTable.rotate_x_sin_cos(s, c);
}

void KzRotateY(Angle16 angle) {
  const auto [s, c] = SinCosOf(angle);
  KzMathTable.rotate_y_sin_cos(s, c);
}

void KzRotateZ(Angle16 angle) {
  const auto [s, c] = SinCosOf(angle);
  KzMathTable.rotate_z_sin_cos(s, c);
}

void KzRotateXRad(float radians) {
  const auto [s, c] = SinCosOfRadians(radians);
  KzMathTable.rotate_x_sin_cos(s, c);
}

void KzRotateYRad(float radians) {
  const auto [s, c] = SinCosOfRadians(radians);
  KzMathTable.rotate_y_sin_cos(s, c);
}

void KzRotateZRad(float radians) {
  const auto [s, c] = SinCosOfRadians(radians);
  KzMathTable.rotate_z_sin_cos(s, c);
}

// Each rotation mixes only the two rows in its plane (see MatrixRotateX).
void KzRotateXSinCos(float s, float c) { RotateCurrent(1, 2, s, c); }
// The pair is 2, 0 and not 0, 2: exchanging the rows would reverse the turn.
void KzRotateYSinCos(float s, float c) { RotateCurrent(2, 0, s, c); }
void KzRotateZSinCos(float s, float c) { RotateCurrent(0, 1, s, c); }
// Negating the sine alone reverses the angle, since the cosine is the same for both directions.
void KzRotateXSinCosInverse(float s, float c) { RotateCurrent(1, 2, -s, c); }
void KzRotateYSinCosInverse(float s, float c) { RotateCurrent(2, 0, -s, c); }
void KzRotateZSinCosInverse(float s, float c) { RotateCurrent(0, 1, -s, c); }

void KzRotateAxis(Angle16 angle, const Vec3& axis) {
  const auto [s, c] = SinCosOf(angle);
  KzMathTable.rotate_axis_sin_cos(s, c, axis);
}

void KzRotateAxisSinCos(float s, float c, const Vec3& axis) {
  const float x = axis.x, y = axis.y, z = axis.z;
  const float t = 1.0f - c;
  // For the axis (0, 0, 1) this reduces to rows (c, s, 0), (-s, c, 0), (0, 0, 1), the same turn as
  // KzRotateZSinCos. It is a pure rotation only for a unit axis.
  const float rotation[3][3] = {
      {x * x + c * (1.0f - x * x), t * x * y + s * z, t * x * z - s * y},
      {t * x * y - s * z, y * y + c * (1.0f - y * y), t * y * z + s * x},
      {t * x * z + s * y, t * y * z - s * x, z * z + c * (1.0f - z * z)},
  };
  // Each new row mixes three old ones, so results are collected here before the current matrix is
  // overwritten. Row 3 takes no part.
  float rows[3][4];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      rows[i][j] = rotation[i][0] * g_current.m[0][j] + rotation[i][1] * g_current.m[1][j] +
                   rotation[i][2] * g_current.m[2][j];
    }
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) g_current.m[i][j] = rows[i][j];
  }
}

void KzGetTranslation(Vec3* out) { *out = {g_current.m[3][0], g_current.m[3][1], g_current.m[3][2]}; }

void KzSetTranslation(const Vec3& v) {
  g_current.m[3][0] = v.x;
  g_current.m[3][1] = v.y;
  g_current.m[3][2] = v.z;
}

void KzTransformPoint(const Vec3& v, Vec3* out) {
  Vec4 result;
  // w = 1 adds the translation row. The resulting w is dropped without a divide.
  Vec4Transform(&result, g_current, {v.x, v.y, v.z, 1.0f});
  *out = {result.x, result.y, result.z};
}

void KzTransformNormal(const Vec3& v, Vec3* out) {
  Vec4 result;
  // w = 0 leaves the translation row out, so only the upper rows act on the vector.
  Vec4Transform(&result, g_current, {v.x, v.y, v.z, 0.0f});
  *out = {result.x, result.y, result.z};
}

void KzResetRotation() {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) g_current.m[i][j] = i == j ? 1.0f : 0.0f;
  }
}

void KzInvertRigid() {
  // The copy is needed because the transpose overwrites elements that are still to be read.
  const Matrix4 old = g_current;
  const Vec3 t = {old.m[3][0], old.m[3][1], old.m[3][2]};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) g_current.m[i][j] = old.m[j][i];
  }
  for (int j = 0; j < 3; ++j) {
    // With an identity 3x3 part and translation (5, 0, 0), this gives (-5, 0, 0). Column 3 is not
    // touched.
    g_current.m[3][j] = -(t.x * old.m[j][0] + t.y * old.m[j][1] + t.z * old.m[j][2]);
  }
}

// Scale is removed, not inverted: a 3x3 part scaled by 2 gives the transposed unit axes. The
// translation enters unscaled, and the normalised rows must be in place before invert_rigid reads
// them.
void KzInvertOrthonormal() {
  for (int i = 0; i < 3; ++i) {
    Vec3 axis = {g_current.m[i][0], g_current.m[i][1], g_current.m[i][2]};
    KzMathTable.vec3_normalize(&axis);
    g_current.m[i][0] = axis.x;
    g_current.m[i][1] = axis.y;
    g_current.m[i][2] = axis.z;
  }
  KzMathTable.invert_rigid();
}

}  // namespace kwal
