#pragma once
// Two pieces of global memory that the timing code hands out to other parts:
// the cell in which the sound code keeps the handle of an effect started with
// a handle, and the font code's 1,024-byte text buffer.

#include <cstddef>
#include <cstdint>

namespace kwal {

constexpr size_t kTextScratchSize = 1024;

// `GetSeHandleCell`: the address of the sound code's handle cell.
int32_t* GetSeHandleCell();

char* GetTextScratch();
// `ClearTextScratch`: zeroes the text buffer (game initialisation).
void ClearTextScratch();

}  // namespace kwal
