#pragma once
// The shape archives: 11 banks of shape data in "SHPDBK.AFS" (partition 11)
// and 31 banks of shape frames in "SHPFBK.AFS" (partition 12). A bank is one
// zip file read whole; its members are found at fixed local-header offsets.
// One loader serves the shape data, shape frame and shape-model requests of
// the load-request queue, one request at a time.

#include <cstdint>
#include <string>

#include "app/shapes/shape_data.h"
#include "engine/load_queue.h"

namespace kwal {

inline constexpr int kShapeDataCount = 18;
inline constexpr int kShapeFrameCount = 110;
inline constexpr int kShapeDataBankCount = 11;
inline constexpr int kShapeFrameBankCount = 31;
inline constexpr std::int32_t kShapeDataPartition = 11;
inline constexpr std::int32_t kShapeFramePartition = 12;

// The members of a bank: first and last entry, inclusive.
struct ShapeBankRange {
  int first;
  int last;
};
ShapeBankRange ShapeDataBankRange(int bank);
ShapeBankRange ShapeFrameBankRange(int bank);

// Where member `index` of its bank sits: ":offset,slot size" in lower-case
// hexadecimal (only the offset is read). Members lie in 4 KiB slots after a
// 4-byte lead-in.
std::string ShapeMemberLocator(int index_in_bank);
inline constexpr std::uint32_t kShapeMemberSlotBytes = 0x1000;

// Null when not loaded (or refused).
const ShapeData* GetShapeData(int index);
const ShapeFrame* GetShapeFrame(int index);
bool IsShapeDataBankLoaded(int bank);
bool IsShapeFrameBankLoaded(int bank);

// The queue's handlers: 1 when finished, 2 while in progress.
std::int32_t ShpdBankLoadStep(const LoadJob& job);
std::int32_t ShpdBankRelease(const LoadJob& job);
std::int32_t ShpfBankLoadStep(const LoadJob& job);
std::int32_t ShpfBankRelease(const LoadJob& job);

// Every loaded bank released and the loader idle (a read in progress is
// closed).
void ReleaseAllShapeBanks();

}  // namespace kwal
