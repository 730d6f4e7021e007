#pragma once
// Model copies. A structure copy has records of its own and either borrows
// its source's vertex and index data (flags bit 0; the source must outlive
// it) or copies them into buffers of each group's own. A packed copy is a
// packed model with its own class buffers, made by writing the source as a
// model chunk and reading it back. Both copies hold their own references to
// the source's texture records.

#include <cstdint>

#include "render3d/model_records.h"

namespace kwal {

inline constexpr uint32_t kDuplicateBorrowData = 0x1;
inline constexpr uint32_t kDuplicatePacked = 0x2;

// `Kz3DModelDuplicate`: flags bit 1 a packed copy, else a structure copy.
// Null (error 1 for a null model, 2 when memory runs out) when no complete
// copy can be made.
Kz3DModel* Kz3DModelDuplicate(const Kz3DModel* model, uint32_t flags);
Kz3DModel* DuplicateModelStructure(const Kz3DModel* model, uint32_t flags);
Kz3DModel* DuplicatePackedModel(const Kz3DModel* model);

}  // namespace kwal
