/*
 * Turns a stretch of the event file into a RescueBlock. The fixed head is checked once for size,
 * so its fields are read without further tests. Guard entries follow with checked reads, and each
 * entry's own values decide its length, so they can only be walked in order.
 */
#include "enemy/rescue/rescue_record.h"

#include "enemy/flock/flock_common.h"

namespace kwal {
namespace {

constexpr std::size_t kGuardEntriesAt = 20;
constexpr std::size_t kPassiveSize = 8;
constexpr std::size_t kGuardSize = 12;
constexpr std::size_t kLeaderSize = 16;

}  // namespace

// The answer also sets an entry's size: motion 104 makes it 16 bytes, motion 103 only 12. Changing
// the set shifts where later entries and the first script are read.
bool IsLeaderExecutionMotion(std::int32_t motion) {
  return motion == 104 || motion == 105 || motion == 106 || motion == 122 || motion == 123;
}

std::optional<RescueBlock> ReadRescueBlock(std::span<const std::uint8_t> file, std::size_t block_offset,
                                           const char** error) {
  const auto fail = [error](const char* why) -> std::optional<RescueBlock> {
    if (error != nullptr) *error = why;
    return std::nullopt;
  };
  // The offset is compared first because the unsigned subtraction would wrap around if it lay past
  // the file's end.
  if (block_offset > file.size() || file.size() - block_offset < kGuardEntriesAt)
    return fail("the rescue's parameter block runs past the event file");
  const std::span<const std::uint8_t> block = file.subspan(block_offset);
  RescueBlock out;
  out.start_motion = *RecordHalf(block, 0);
  out.start_frame = *RecordHalf(block, 2);
  out.end_path = static_cast<std::uint16_t>(*RecordHalf(block, 4));
  out.end_path_time = *RecordHalf(block, 6);
  out.success_script = *RecordInt(block, 8);
  out.failure_script = *RecordInt(block, 12);
  out.event_flag = *RecordHalf(block, 16);
  const std::int16_t count = *RecordHalf(block, 18);
  if (count < 0) return fail("the rescue's guard count is negative");
  std::size_t at = kGuardEntriesAt;
  for (std::int16_t i = 0; i < count; ++i) {
    const std::optional<std::int32_t> record = RecordInt(block, at);
    const std::optional<std::int32_t> reaction = RecordInt(block, at + 4);
    if (!record || !reaction) return fail("a rescue guard entry runs past the event file");
    RescueGuardEntry guard;
    guard.record_offset = *record;
    guard.reaction_script = *reaction;
    // A passive entry ends after these two words, so no execution motion may be read from it.
    if (guard.Passive()) {
      at += kPassiveSize;
    } else {
      const std::optional<std::int16_t> motion = RecordHalf(block, at + 8);
      const std::optional<std::int16_t> frame = RecordHalf(block, at + 10);
      if (!motion || !frame) return fail("a rescue guard entry runs past the event file");
      guard.execution_motion = *motion;
      guard.execution_frame = *frame;
      guard.leader = IsLeaderExecutionMotion(guard.execution_motion);
      if (guard.leader) {
        const std::optional<std::int32_t> surrender = RecordInt(block, at + 12);
        if (!surrender) return fail("a rescue leader entry runs past the event file");
        guard.surrender_script = *surrender;
        at += kLeaderSize;
      } else {
        at += kGuardSize;
      }
    }
    out.guards.push_back(guard);
  }
  // One passive guard and one leader give 20 + 8 + 16 = 44 bytes after the block's start; with no
  // guards it is 20.
  out.first_script = block_offset + at;
  return out;
}

}  // namespace kwal
