/*
 * Turns raw bank and scale bytes into bounds-checked places that the loader can use. Nothing is
 * copied: the key pointers and the member span point into the caller's memory, which must outlive
 * them. Bad keys leave one motion without a place, while a bad scale header or table refuses the
 * whole member.
 */
#include "app/motion/motion_bank_file.h"

#include "app/motion/motion_tables.h"
#include "render3d/image_bytes.h"

namespace kwal {

namespace {

constexpr uint32_t kMaxScaleTriples = 255;
constexpr size_t kScaleHeaderBytes = 8;

}  // namespace

std::vector<MotionKeysPlace> PlaceMotionBankKeys(std::span<const uint8_t> file, int32_t bank) {
  const int32_t count = MotionCountOfBank(bank);
  std::vector<MotionKeysPlace> places(static_cast<size_t>(count > 0 ? count : 0));
  for (int32_t j = 0; j < count; ++j) {
    MotionKeysPlace& place = places[static_cast<size_t>(j)];
    place.motion = MotionOfBank(bank, j);
    // The whole word must be present: motion 2 reads bytes 8 to 11, so it needs 12. A skipped
    // motion keeps its number and null keys.
    if (file.size() < 4 * static_cast<size_t>(j + 1)) continue;
    const MotionInfo info = GetMotionInfo(place.motion);
    const int32_t stride = MotionKeyStride(info.bone_count);
    const int32_t keys = MotionKeyCount(info);
    const uint32_t offset = ReadLe32(file.data() + 4 * j);
    // Keys start past the offset table: an offset into the table (a zeroed
    // file has them all 0) is damage, not a motion.
    if (offset < 4 * static_cast<size_t>(count) || offset > file.size() ||
        static_cast<uint64_t>(keys) * static_cast<uint64_t>(stride) > file.size() - offset) {
      continue;
    }
    place.keys = file.data() + offset;
    place.key_count = keys;
    place.stride = stride;
  }
  return places;
}

bool ReadMotionScaleMember(std::span<const uint8_t> member, MotionScaleData* data,
                           std::vector<uint32_t>* offsets) {
  offsets->clear();
  if (member.size() < kScaleHeaderBytes) return false;
  const uint32_t triples = ReadLe32(member.data());
  // The sum is 64-bit; two triples need 8 + 24 = 32 bytes.
  if (triples > kMaxScaleTriples || kScaleHeaderBytes + 12 * static_cast<uint64_t>(triples) > member.size()) {
    return false;
  }
  data->triple_count = static_cast<int32_t>(triples);
  data->duration = static_cast<int32_t>(ReadLe32(member.data() + 4));
  data->member = member;
  for (uint32_t i = 0; i < 3 * triples; ++i) {
    const uint32_t offset = ReadLe32(member.data() + kScaleHeaderBytes + 4 * i);
    // Bad offsets become 0 instead of being dropped, so positions still match bone and axis.
    offsets->push_back(offset < member.size() ? offset : 0);
  }
  return true;
}

}  // namespace kwal
