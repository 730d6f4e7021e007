/*
 * Builds placements by changing the caller's matrix in place, so the order of calls matters:
 * translate, rotate, then scale.
 */
#include "world/put_matrix.h"

#include "engine/vector_math.h"

namespace kwal {

void MatrixTranslateVec(const Vec3& position, Matrix4* m) {
  MatrixTranslate(m, position.x, position.y, position.z);
}

void MatrixRotateZYX(Angle16 angle_z, Angle16 angle_y, Matrix4* m, Angle16 angle_x) {
  if (angle_z != 0) MatrixRotateZ(angle_z, m);
  if (angle_y != 0) MatrixRotateY(angle_y, m);
  if (angle_x != 0) MatrixRotateX(angle_x, m);
}

// Row 3 is left alone, so scaling does not move the position already set.
void MatrixScale(Matrix4* m, float x, float y, float z) {
  const float scale[3] = {x, y, z};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) m->m[row][column] *= scale[row];
  }
}

// One MatrixRotateZYX call would put Z first, hence three calls.
void MatrixRotateYXZ(std::int32_t y, std::int32_t x, std::int32_t z, Matrix4* m) {
  MatrixRotateZYX(0, static_cast<Angle16>(y), m, 0);
  MatrixRotateZYX(0, 0, m, static_cast<Angle16>(x));
  MatrixRotateZYX(static_cast<Angle16>(z), 0, m, 0);
}

}  // namespace kwal
