#pragma once
// Making and tearing down model records. Packed models (flag bit 0) keep all
// their records and texts in one block; other models own their mesh and
// group arrays and texts separately. Unless flag bit 3 is set a model owns its
// class buffers and index buffer; a group owns the buffers of its own unless
// they are borrowed (group flag bits 12 and 14).

#include <cstdint>

#include "render3d/model_records.h"
#include "render3d/texture_name_cache.h"

namespace kwal {

// The name cache of models (the texture name cache's rules; its own table).
KzNameCache& ModelNameCache();

// `ClearModelRecord`: every field 0.
void ClearModelRecord(Kz3DModel* model);
// A new, cleared record of a model that is not packed; null when memory is short.
Kz3DModel* NewModelRecord();

// `AllocMeshArray`: the old mesh array destroyed, n new meshes; false (error 2)
// when memory is short, and for a packed model (error 1).
bool AllocMeshArray(int32_t count, Kz3DModel* model);
// `AllocGroupArray`: the same for a mesh's groups; a new group has class -1
// and no buffers.
bool AllocGroupArray(int32_t count, Kz3DMesh* mesh, const Kz3DModel* model);

// `DestroyModelRecord`: the name, the cache entry, the meshes (their counted
// texture references, texts and own group buffers), the counts and, unless
// the buffers are borrowed, the class buffers and the index buffer.
void DestroyModelRecord(Kz3DModel* model);
// `TeardownPackedModel`: the mesh names dropped, each group's own buffers
// released, DestroyModelRecord, then the block back to the free hook unless
// flag bits 1-2 give it to the caller.
void TeardownPackedModel(Kz3DModel* model);
// `FreeModelRecord`: DestroyModelRecord, then the record freed unless flag
// bits 1-2 are set.
void FreeModelRecord(Kz3DModel* model);
// `Kz3DModelRelease`: false for null. With a name-cache mode, drops one
// reference and keeps the model while references remain; mode 1 then also
// removes the cache entry. Then TeardownPackedModel or FreeModelRecord.
bool Kz3DModelRelease(Kz3DModel* model);

// A group's own buffers released (unless borrowed) and cleared.
void ReleaseGroupOwnBuffers(Kz3DGroup* group);

}  // namespace kwal
