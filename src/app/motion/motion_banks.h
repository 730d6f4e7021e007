#pragma once
// Motion banks: the keys of every motion of a bank, loaded whole from
// "MOT.AFS" through the load-request queue (on demand when a motion is used
// before its bank is there), and the scale channels of the motions that have
// them, from the bank's scale archive in "MSCL.AFS".

#include <cstdint>
#include <span>

#include "engine/load_queue.h"

namespace kwal {

// A motion's scale channels: for bones 1 .. n, three channels (x, y, z)
// evaluated by EvalSplineChannel; an empty channel stands for 1.
struct MotionScaleData {
  int32_t triple_count = 0;
  int32_t duration = 0;
  std::span<const uint8_t> member;  // the whole member
  // The channel of bone i (1 .. n), axis a (0 .. 2): from its first byte to
  // the end of the member; empty when none.
  std::span<const uint8_t> Channel(int32_t bone, int32_t axis) const;
};

bool IsMotionLoaded(int32_t motion);
bool IsMotionBankLoaded(int32_t bank);

// `MotionKeyPtr`: key `index` of the motion, loading its bank first when
// needed. A motion whose bank cannot be loaded (or an index past its keys)
// gives a neutral key: root at the origin, every angle 0.
const uint8_t* MotionKeyPtr(int32_t motion, int32_t index);
// `MotionScaleData`: null for a motion without scale channels.
const MotionScaleData* GetMotionScaleData(int32_t motion);

// Load-queue handlers of "JOB_CATEGORY_MOTBANK" (id = bank).
int32_t MotBankLoadStep(const LoadJob& job);
int32_t MotBankRelease(const LoadJob& job);
void RegisterMotionBankHandlers();

// `InitMotionTables` (program start) and `ResetMotionBanks` (every
// stage-resource reset): every bank, motion and scale entry forgotten and
// freed.
void InitMotionTables();
void ResetMotionBanks();

}  // namespace kwal
