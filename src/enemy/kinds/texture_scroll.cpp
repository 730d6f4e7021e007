/*
 * Constructor and destructor each overwrite the stage matrix, the latter with the identity, so an
 * inner scope does not restore an outer one's scroll.
 */
#include "enemy/kinds/texture_scroll.h"

#include "engine/math_types.h"
#include "render3d/render_core_transforms.h"

namespace kwal {

ScopedTextureScroll::ScopedTextureScroll(float scroll) {
  Matrix4 slide = kIdentityMatrix;
  slide.m[3][1] = scroll;
  KzSetUVMatrixStage2(slide);
}

ScopedTextureScroll::~ScopedTextureScroll() { KzSetUVMatrixStage2(kIdentityMatrix); }

}  // namespace kwal
