/*
 * Hands out the addresses of two zero-initialised static blocks, so callers share and overwrite
 * the same contents.
 */
#include "engine/shared_cells.h"

#include <cstring>

namespace kwal {
namespace {

int32_t se_handle_cell = 0;
char text_scratch[kTextScratchSize];

}  // namespace

int32_t* GetSeHandleCell() { return &se_handle_cell; }

char* GetTextScratch() { return text_scratch; }

void ClearTextScratch() { std::memset(text_scratch, 0, sizeof text_scratch); }

}  // namespace kwal
