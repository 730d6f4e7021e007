#pragma once
// The rescue's parameter block, read from the event script file: the
// hostage's start motion, the camera point that ends the event, the
// success and failure scripts, the event flag, and the guard entries
// (passive, guard or leader) after which the hostage's first script
// begins. Every offset is checked against the file before it is used.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kwal {

// Guard entries whose execution motion is one of these are leaders.
bool IsLeaderExecutionMotion(std::int32_t motion);

struct RescueGuardEntry {
  std::int32_t record_offset = 0;
  std::int32_t reaction_script = -1;  // negative: a passive guard
  std::int16_t execution_motion = -1;
  std::int16_t execution_frame = 0;
  std::int32_t surrender_script = 0;  // leaders only
  bool leader = false;
  bool Passive() const { return reaction_script < 0; }
};

struct RescueBlock {
  std::int16_t start_motion = 0;
  std::int16_t start_frame = 0;
  std::uint16_t end_path = 0;
  std::int16_t end_path_time = 0;
  std::int32_t success_script = 0;
  std::int32_t failure_script = 0;
  std::int16_t event_flag = 0;
  std::vector<RescueGuardEntry> guards;
  // File offset of the hostage's first script record.
  std::size_t first_script = 0;
};

// The block at `block_offset` of `file`; nullopt (with the reason in
// `error`) when the block or a guard entry runs past the file.
std::optional<RescueBlock> ReadRescueBlock(std::span<const std::uint8_t> file, std::size_t block_offset,
                                           const char** error);

}  // namespace kwal
