#pragma once
// Reading a motion bank's file of "MOT.AFS" and the members of its scale
// archive of "MSCL.AFS", apart from the loads: where each motion's keys lie,
// and a scale member's channel table. Nothing in the files is trusted: keys
// that would run past the file and tables that do not fit are refused.
//
// Bank file: one 32-bit little-endian offset per motion of the bank, in the
// bank's list order, each to the motion's keys (MotionKeyCount keys of
// MotionKeyStride bytes). Scale member: a 32-bit count n (at most 255), the
// duration, then 3n channel offsets inside the member (0 for none).

#include <cstdint>
#include <span>
#include <vector>

#include "app/motion/motion_banks.h"

namespace kwal {

// Where one motion's keys lie.
struct MotionKeysPlace {
  int32_t motion = -1;
  const uint8_t* keys = nullptr;  // null when they do not fit the file
  int32_t key_count = 0;
  int32_t stride = 0;
};

// Every motion of `bank`, in the bank's list order. A motion whose offset is
// missing, points into the offset table or whose keys would run past the
// file gets no keys.
std::vector<MotionKeysPlace> PlaceMotionBankKeys(std::span<const uint8_t> file, int32_t bank);

// A scale member's channel table: false when the member is too short, holds
// more than 255 triples or a table that runs past it. `data.member` is the
// member itself; an offset past the member counts as none.
bool ReadMotionScaleMember(std::span<const uint8_t> member, MotionScaleData* data,
                           std::vector<uint32_t>* offsets);

}  // namespace kwal
