#pragma once
// Prepared model copies: orders queued by the event script are worked off one
// copy per load-queue step, so that effects that need a private copy of a
// model take a ready one instead of copying mid-frame. Copies are packed
// duplicates with buffers of their own.

#include <cstdint>

#include "engine/load_queue.h"
#include "render3d/model_records.h"

namespace kwal {

// `QueueModelDuplication`: kind 0 a model id (one entry), kind 1 the parts of
// an effect row, kind 2 one of the two built-in lists; `copies` per entry.
void QueueModelDuplication(int16_t kind, int16_t index, int16_t copies);
// `TakePreparedDuplicate`: the newest prepared copy of the model (its bank
// made loaded first), unlinked; null when none is prepared.
Kz3DModel* TakePreparedDuplicate(int32_t model);
// `GetDupliModel`: a prepared copy, else a new packed copy; null when the
// model's slot holds no model.
Kz3DModel* GetDupliModel(int32_t model);

// Load-queue handlers of "JOB_CATEGORY_DUPLIMDL": kind 5 one copy per step,
// kind 2 everything prepared released and the orders dropped.
int32_t DupliMdlStep(const LoadJob& job);
int32_t FreeAllDuplicates(const LoadJob& job);

// Shut-down: every prepared copy released, every order dropped.
void ReleaseAllPreparedDuplicates();
// Boot: the list and the orders emptied without freeing.
void ForgetDuplicates();

}  // namespace kwal
