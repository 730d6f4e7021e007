#pragma once
// The constant tables of the motions: the bank each motion lies in, its
// playback speed, its length and bone count, and which motions carry scale
// channels. Motions 0 .. 1389 lie in banks 1 .. 181, each bank a run of
// consecutive motion numbers (bank 179 excepted); the banks' files in
// "MOT.AFS" are numbered like the banks.

#include <cstdint>
#include <span>
#include <string>

namespace kwal {

inline constexpr int32_t kMotionCount = 1390;
inline constexpr int32_t kMotionBankCount = 182;  // 0 .. 181; bank 0 holds no motion
inline constexpr int32_t kMotionBankEnd = 182;    // the end marker of the loaded-bank list
inline constexpr int32_t kScaleEntryCount = 48;

// `GetMotionBank`: the bank of motion 0 .. 1389 (0 for any other number).
int16_t GetMotionBank(int32_t motion);
// `GetMotionSpeedFactor`: 1.0 for every motion the table does not name.
float GetMotionSpeedFactor(int32_t motion);

// A bank's motions as runs of consecutive numbers, in list order.
struct MotionRun {
  int16_t bank;
  int16_t first;
  int16_t last;
};
std::span<const MotionRun> MotionRunsOfBank(int32_t bank);
int32_t MotionCountOfBank(int32_t bank);
// The motion at list position `index` of the bank (-1 past the end).
int32_t MotionOfBank(int32_t bank, int32_t index);
// The file of a bank in "MOT.AFS".
inline int32_t MotionBankFile(int32_t bank) { return bank; }

struct MotionInfo {
  uint16_t bone_count;
  uint16_t length;  // time units; keys are 2 apart
};
MotionInfo GetMotionInfo(int32_t motion);
// Keys of a motion: every second time unit, plus one at the length itself
// when it is odd.
int32_t MotionKeyCount(const MotionInfo& info);
// Bytes between keys: root position and a triple of 16-bit angles per bone,
// (6 x bones + 15) rounded down to a multiple of 4.
inline int32_t MotionKeyStride(int32_t bone_count) { return (6 * bone_count + 15) & ~3; }

// Scale channels: entries 0 .. 17 belong to bank 14, 18 .. 47 to bank 12.
// The scale index of a motion (-1 for none), the motion of an entry, the
// member locator of an entry in its bank's scale archive, and the scale
// archive of a bank (-1 for none; its file in "MSCL.AFS").
int32_t ScaleIndexOf(int32_t motion);
int32_t MotionOfScaleEntry(int32_t entry);
std::string ScaleMemberLocator(int32_t entry);
int32_t ScaleArchiveOfBank(int32_t bank);
// The first entry of a bank's scale range and its length.
int32_t FirstScaleEntryOfBank(int32_t bank);

// The time a motion channel advances per frame is its speed divided by this
// (1.0, set by the game initialisation).
extern float MotionFrameUnit;

}  // namespace kwal
