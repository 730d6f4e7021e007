/*
 * Turns one path's entry in a camera-path bank file into a record of spline channels. The index
 * picks a word in the leading offset table, that word gives the record's byte offset, and each
 * word of the record gives a channel's place in the data area. Nothing is read before its offset
 * has been checked.
 */
#include "stage/camera/camera_path_bank_image.h"

#include <cstring>

namespace kwal {
namespace {

constexpr std::size_t kPathRecordBytes = 4 * kCameraPathChannelCount;

std::uint32_t ReadWord(std::span<const std::uint8_t> file, std::size_t offset) {
  std::uint32_t value = 0;
  std::memcpy(&value, file.data() + offset, sizeof(value));
  return value;
}

}  // namespace

CameraPathRead ReadCameraPathRecord(std::span<const std::uint8_t> file, std::size_t path_count,
                                    std::size_t index, CameraPathRecord& record) {
  const std::size_t data_area = CameraPathDataArea(path_count);
  if (index >= path_count || data_area > file.size()) return CameraPathRead::kOutsideTheFile;
  const std::uint32_t record_offset = ReadWord(file, 4 * index);
  // Testing the offset first keeps the subtraction from wrapping below zero.
  if (record_offset > file.size() || file.size() - record_offset < kPathRecordBytes) {
    return CameraPathRead::kOutsideTheFile;
  }
  CameraPathRecord read_record;
  bool keyed = false;
  for (std::size_t channel = 0; channel < kCameraPathChannelCount; ++channel) {
    // Channel words count 4-byte units from the data area, so 3 in a two-path bank means byte 12 +
    // 12 = 24. The 64-bit sum cannot wrap.
    const std::uint64_t at = data_area + std::uint64_t{4} * ReadWord(file, record_offset + 4 * channel);
    if (at > file.size()) return CameraPathRead::kOutsideTheFile;
    const std::optional<SplineChannel> read = ReadSplineChannel(file, static_cast<std::size_t>(at));
    if (!read) return CameraPathRead::kOutsideTheFile;
    read_record.channels[channel] = *read;
    keyed = keyed || read->key_count > 0;
  }
  if (!keyed) return CameraPathRead::kNoKeys;
  record = read_record;
  return CameraPathRead::kRead;
}

}  // namespace kwal
