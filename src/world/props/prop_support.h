#pragma once
// What the scripted props share: their model objects drawn directly, the
// event item flags they watch, and matrices built from a place.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

// A model object: the loaded object of a model id drawn at a world matrix,
// without asking for its bank (nothing is drawn while it is not there).
void DrawModelObject(std::int32_t model, const Matrix4& world);

// Event item flag n (0 to 255): set, and cleared.
bool IsItemFlagSet(std::int32_t n);
void ClearItemFlag(std::int32_t n);

// The identity moved to a place.
Matrix4 TranslationTo(const Vec3& place);

}  // namespace kwal
