/*
 * Gives the props bounds-checked access to the event item flags, a direct model draw and a
 * translation matrix.
 */
#include "world/props/prop_support.h"

#include "app/models/model_banks.h"
#include "render3d/draw_list_model.h"
#include "render3d/render_core_transforms.h"
#include "stage/event/event_script_state.h"
#include "world/put_matrix.h"

namespace kwal {

void DrawModelObject(std::int32_t model, const Matrix4& world) {
  const ModelSlot* slot = GetModelSlot(model);
  // The slot may be absent, empty or still loading; each case skips the draw, and a later frame
  // can succeed.
  if (slot == nullptr || slot->model == nullptr || !IsResourceLoaded(slot->state)) return;
  KzSetWorldMatrix(world);
  KzDrawObject(slot->model);
}

bool IsItemFlagSet(std::int32_t n) {
  // An index out of range reads as a clear flag.
  if (n < 0 || n >= kEventItemCount) return false;
  return GetEventItemFlags()[static_cast<std::size_t>(n)] != 0;
}

void ClearItemFlag(std::int32_t n) {
  if (n < 0 || n >= kEventItemCount) return;
  GetEventItemFlags()[static_cast<std::size_t>(n)] = 0;
}

Matrix4 TranslationTo(const Vec3& place) {
  Matrix4 m = kIdentityMatrix;
  MatrixTranslateVec(place, &m);
  return m;
}

}  // namespace kwal
