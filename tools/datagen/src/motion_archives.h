#pragma once
// The demo data's motions: "FS\MOT.AFS" with one file per motion bank (a
// table of offsets, one per motion of the bank, then each motion's keys) and
// "FS\MSCL.AFS" with the scale archives of banks 14 and 12. Every motion
// moves the box-figure's 28 bones; its keys follow its kind
// (app/motion/motion_catalog.h): the human-type enemies walk, run, attack,
// flinch, die and lie, the flock member and the condor move as the
// creatures they are (creature_motions.h), the tutorial's navigators talk
// and rest, and every other motion stands idle.

#include <cstdint>
#include <vector>

#include "data_folder.h"

namespace kwal::datagen {

// The keys of one motion, one after another.
std::vector<uint8_t> MotionKeys(int32_t motion);
// The file of motion bank `bank`.
std::vector<uint8_t> MotionBankFile(int32_t bank);

[[nodiscard]] bool WriteMotionArchives(const DataFolder& data);

}  // namespace kwal::datagen
