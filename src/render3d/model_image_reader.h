#pragma once
// Reading model images ("LDMK", model_image_layout.h) into model records. The
// records of one model (the model, its meshes, groups and texts) go into one
// block from the engine's allocation hook, and the vertex and index data of
// every group into three shared class vertex buffers and one shared index
// buffer (device buffers while KzUseDeviceBuffers is set, memory blocks
// otherwise), so that a model costs one record block and at most four buffers.
//
// Nothing from the image is trusted: every offset, count, size, text and
// index is checked against the chunk before use, a strip's join count against
// its indices, and a damaged chunk gives no model (last error 6; 2 when
// memory or a device buffer runs out).

#include <cstdint>
#include <span>

#include "render3d/model_records.h"

namespace kwal {

// `CreateModelFromImage`: the chunk after a checked header (image offset 16,
// `chunk_length` bytes). 0 when the chunk reader consumed exactly the chunk
// length, else 2; the model (null for a damaged chunk) is handed out in
// either case.
int32_t CreateModelFromImage(std::span<const uint8_t> image, uint32_t chunk_length, Kz3DModel** model);

// `ReadModelChunk` / `ReadModelChunkPacked`: `chunk` starts at the tag and
// holds the whole chunk. 0 when the tag is not "LEDM"; else 4 plus what
// LoadPackedModel consumed (0 on failure).
uint32_t ReadModelChunk(std::span<const uint8_t> chunk, Kz3DModel** model);
uint32_t ReadModelChunkPacked(std::span<const uint8_t> chunk, Kz3DModel** model);

// `LoadPackedModel`: the bytes consumed after the tag (the chunk length - 4),
// or 0 when the chunk is damaged or memory runs out.
uint32_t LoadPackedModel(Kz3DModel** model, std::span<const uint8_t> chunk);

// `BuildModelBuffers`: fills the model's class buffers and index buffer from
// the vertex and index data of its groups in the chunk (whose ranges the
// reader has checked). False when a buffer cannot be made.
bool BuildModelBuffers(Kz3DModel* model, std::span<const uint8_t> chunk);

// `kzpack_memcpy`.
void kzpack_memcpy(uint32_t count, const void* source, void* destination);

}  // namespace kwal
