#pragma once
// `CreateCloth`: one of the fourteen cloth kinds, on private copies of its
// model. Null for any other kind, or when the model is not loaded or does
// not match the kind's shape tables (with a diagnostic).

#include <cstdint>
#include <memory>

#include "app/objects/cloth.h"

namespace kwal {

std::unique_ptr<ICloth> CreateCloth(std::int32_t kind);

}  // namespace kwal
