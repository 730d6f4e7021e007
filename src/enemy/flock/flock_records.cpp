/*
 * Turns raw spawn records into typed flock, condor and aphid records, or logs an error and returns
 * nullopt. Each reader first checks the length of the fixed head, then reads its fields, and the
 * flock and condor readers go on to follow a list of offsets. That list lies in the record itself,
 * but the offsets count from the start of the event image, so the two spans must not be mixed up.
 * The unchecked dereferences of the Record reads depend on the length checks made before them.
 */
#include "enemy/flock/flock_records.h"

#include <cmath>

#include "enemy/flock/flock_common.h"
#include "platform/log.h"
#include "stage/event/event_image.h"

namespace kwal {
namespace {

// The head sizes are where each fixed part ends; for flocks, members and condors the list starts
// there.
constexpr std::size_t kFlockHeadBytes = 40;
constexpr std::size_t kMemberHeadBytes = 36;
constexpr std::size_t kCondorHeadBytes = 20;
constexpr std::size_t kBirdRecordBytes = 20;
constexpr std::size_t kAphidRecordBytes = 28;

// Needs twelve bytes from the offset; one missing float makes the whole vector nullopt, so callers
// dereference it only after checking the length.
std::optional<Vec3> ReadVec3(std::span<const std::uint8_t> bytes, std::size_t offset) {
  const std::optional<float> x = RecordFloat(bytes, offset);
  const std::optional<float> y = RecordFloat(bytes, offset + 4);
  const std::optional<float> z = RecordFloat(bytes, offset + 8);
  if (!x || !y || !z) return std::nullopt;
  return Vec3{*x, *y, *z};
}

// The bytes of a further record at an event-file offset, `bytes` long, or
// an empty span when they do not lie in the file.
std::span<const std::uint8_t> SubRecord(std::span<const std::uint8_t> image, std::int64_t offset,
                                        std::int64_t bytes) {
  if (!IsImageRangeInside(image, offset, bytes)) return {};
  // The span runs on to the end of the image, not just for `bytes`. ReadMember relies on this to
  // read the commands through `head`.
  return image.subspan(static_cast<std::size_t>(offset));
}

std::optional<FlockMemberRecord> ReadMember(std::span<const std::uint8_t> image, std::int32_t offset,
                                            int index) {
  const std::span<const std::uint8_t> head = SubRecord(image, offset, kMemberHeadBytes);
  if (head.empty()) {
    platform::LogError("KZ_ERROR: flock member %d's record at offset %d lies outside the event file", index,
                       offset);
    return std::nullopt;
  }
  FlockMemberRecord member;
  // The head check covers 36 bytes, and the last head field, the count at 32, ends exactly there,
  // so these reads have a value.
  member.spawn_frame = *RecordInt(head, 4);
  member.start_position = *ReadVec3(head, 8);
  member.start_velocity = *ReadVec3(head, 20);
  const std::int32_t count = *RecordInt(head, 32);
  // Widened to 64 bits before multiplying: a count of 100000000 would need 2800000000 bytes, more
  // than a 32-bit int holds.
  const std::int64_t command_bytes = static_cast<std::int64_t>(count) * kFlockCommandBytes;
  // The range is checked again with the commands included, before the resize, so a bad count
  // cannot cause a huge allocation. Three commands need 36 + 84 = 120 bytes.
  if (count < 0 ||
      SubRecord(image, offset, static_cast<std::int64_t>(kMemberHeadBytes) + command_bytes).empty()) {
    platform::LogError("KZ_ERROR: flock member %d's %d commands run past the event file", index, count);
    return std::nullopt;
  }
  member.commands.resize(static_cast<std::size_t>(count));
  for (std::int32_t k = 0; k < count; ++k) {
    // Command 2 starts at 36 + 56 = 92 and its point at 108; the bytes at +8 to +15 of a command
    // are not read.
    const std::size_t at = kMemberHeadBytes + static_cast<std::size_t>(k) * kFlockCommandBytes;
    FlockCommand& command = member.commands[static_cast<std::size_t>(k)];
    command.type = *RecordInt(head, at);
    command.argument = *RecordInt(head, at + 4);
    command.point = *ReadVec3(head, at + 16);
  }
  return member;
}

}  // namespace

std::optional<FlockRecord> ReadFlockRecord(std::span<const std::uint8_t> record,
                                           std::span<const std::uint8_t> image) {
  if (record.size() < kFlockHeadBytes) {
    platform::LogError("KZ_ERROR: a flock's spawn record is shorter than its head; nothing spawned");
    return std::nullopt;
  }
  FlockRecord flock;
  flock.home = *ReadVec3(record, 4);
  flock.home_radius = *RecordFloat(record, 16);
  flock.attack_centre = *ReadVec3(record, 20);
  flock.attack_half_size = *RecordFloat(record, 32);
  const std::int32_t count = *RecordInt(record, 36);
  // Dividing the space left avoids multiplying an unchecked count. A 60-byte record has room for
  // (60 - 40) / 4 = 5 offsets, so a count of 6 fails. The sign is tested first because the cast
  // would turn a negative count into a huge one.
  if (count < 0 || static_cast<std::uint64_t>(count) > (record.size() - kFlockHeadBytes) / 4) {
    platform::LogError("KZ_ERROR: a flock's member count %d runs past its record; nothing spawned", count);
    return std::nullopt;
  }
  flock.members.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    // Read from the record, but applied to the image.
    const std::int32_t offset = *RecordInt(record, kFlockHeadBytes + 4 * static_cast<std::size_t>(i));
    std::optional<FlockMemberRecord> member = ReadMember(image, offset, i);
    if (!member) {
      platform::LogError("KZ_ERROR: a flock with a bad member record spawns nothing");
      // One bad member drops the whole flock, including the members already read.
      return std::nullopt;
    }
    flock.members.push_back(std::move(*member));
  }
  return flock;
}

std::optional<CondorRecord> ReadCondorRecord(std::span<const std::uint8_t> record,
                                             std::span<const std::uint8_t> image) {
  if (record.size() < kCondorHeadBytes) {
    platform::LogError("KZ_ERROR: a condor group's spawn record is shorter than its head; nothing spawned");
    return std::nullopt;
  }
  CondorRecord group;
  group.meeting_point = *ReadVec3(record, 4);
  std::int32_t count = *RecordInt(record, 16);
  if (count < 0) {
    platform::LogError("KZ_ERROR: a condor group's bird count %d is negative; nothing spawned", count);
    return std::nullopt;
  }
  // The group holds five birds: a longer list keeps its first five.
  if (count > kMaxCondorBirds) {
    platform::LogWarning("a condor group's bird count %d is held to %d", count, kMaxCondorBirds);
    // Held before the length check below, so only the offsets that will be used have to fit. A
    // count of 8 in a 40-byte record passes, as (40 - 20) / 4 = 5.
    count = kMaxCondorBirds;
  }
  if (static_cast<std::uint64_t>(count) > (record.size() - kCondorHeadBytes) / 4) {
    platform::LogError("KZ_ERROR: a condor group's bird list runs past its record; nothing spawned");
    return std::nullopt;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t offset = *RecordInt(record, kCondorHeadBytes + 4 * static_cast<std::size_t>(i));
    const std::span<const std::uint8_t> bird = SubRecord(image, offset, kBirdRecordBytes);
    if (bird.empty()) {
      platform::LogError(
          "KZ_ERROR: condor %d's record at offset %d lies outside the event file; nothing spawned", i,
          offset);
      return std::nullopt;
    }
    CondorBirdRecord row;
    row.first_state = bird[0];
    // Valid first states are 0 to 10. The byte is unsigned, so the upper bound is the only test
    // needed.
    if (row.first_state >= kCondorStateCount) {
      platform::LogError("KZ_ERROR: condor %d's first state %d is not a state; nothing spawned", i,
                         row.first_state);
      return std::nullopt;
    }
    row.start_position = *ReadVec3(bird, 4);
    row.pitch = *RecordHalf(bird, 16);
    row.yaw = *RecordHalf(bird, 18);
    group.birds.push_back(row);
  }
  return group;
}

std::optional<AphidNestRecord> ReadAphidNestRecord(std::span<const std::uint8_t> record) {
  if (record.size() < kAphidRecordBytes) {
    platform::LogError("KZ_ERROR: an aphid nest's spawn record is shorter than its head; nothing spawned");
    return std::nullopt;
  }
  AphidNestRecord nest;
  // The count is a signed byte: FF reads as -1 and is then raised to 1, not taken as 255.
  nest.count = static_cast<std::int8_t>(record[1]);
  // Aphid 0 always breeds at the nest, so a nest has at least one.
  if (nest.count < 1) {
    platform::LogWarning("an aphid nest's count %d is raised to 1", nest.count);
    nest.count = 1;
  }
  nest.nest = *ReadVec3(record, 8);
  nest.radius = *RecordFloat(record, 20);
  nest.attack_distance = *RecordFloat(record, 24);
  // The crawl steers by the distance past 0.8 of the radius over a fifth of
  // it: a radius that is not a positive number would send the aphids away
  // at an endless speed.
  if (!(nest.radius > 0.0f) || !std::isfinite(nest.radius)) {
    // NaN also ends up here, since it fails the comparison with 0 and the test is negated;
    // infinity passes that comparison and needs the isfinite test.
    platform::LogError("KZ_ERROR: an aphid nest's radius %g is not a positive number; nothing spawned",
                       static_cast<double>(nest.radius));
    return std::nullopt;
  }
  return nest;
}

}  // namespace kwal
