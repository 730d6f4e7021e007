#pragma once
// Class vertex and index blocks that several models use. A crowd of bodies
// copied from one tree draws the same indices and, for every part that no
// skin deforms, the same vertices: each copy uses its source's blocks instead
// of blocks of its own, so that drawing the crowd reads one set of them. Each
// block counts the models that use it and the last one frees it; a model
// about to write vertices that others share takes its own copy first.

#include <cstdint>

#include "render3d/model_records.h"

namespace kwal {

// Model flag bit beside those of model_records.h: a class vertex block of the
// model may be another model's too.
inline constexpr uint32_t kModelSharesVertices = 0x10;

// The copy uses the source's index block, and the source's vertex block of
// every class whose vertices are equal, in place of its own (both models
// then share them). Only memory blocks with the same layout are shared; the
// rest stay the copy's own.
void ShareModelBuffers(Kz3DModel* source, Kz3DModel* copy);

// Before the model's vertices are written: every vertex block it shares with
// another model becomes a copy of its own. False when memory runs out (the
// model then still shares them).
bool OwnModelVertices(Kz3DModel* model);

// True while another model uses the block.
bool ModelBlockIsShared(const void* block);

// One user fewer of a model's class vertex or index block: freed when it was
// the last. Null does nothing.
void ReleaseModelBlock(void* block);

}  // namespace kwal
