/*
 * Fills an object from its placement record and keeps the table of live objects that is counted by
 * kind. Init reads the little-endian fields and takes a table entry; Unregister, also run by the
 * destructor, gives it back. The slot number in the object and the pointer in the table refer to
 * each other, and both are checked before an entry is cleared.
 */
#include "app/objects/tbl_obj_task.h"

#include <bit>

#include "platform/log.h"

namespace kwal {
namespace {

TblObjTask* g_table_objects[kTableObjectEntries] = {};

std::uint16_t LoadU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

float LoadFloat(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // Bytes 00 00 80 3F make 0x3F800000, which is 1.0f.
  const std::uint32_t word = static_cast<std::uint32_t>(bytes[offset]) |
                             (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
                             (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
                             (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
  return std::bit_cast<float>(word);
}

}  // namespace

TblObjTask::~TblObjTask() { Unregister(); }

bool TblObjTask::Init(std::span<const std::uint8_t> record) {
  // Tested before any change, so a refused call leaves earlier values and the table entry alone.
  if (record.size() < kPlacementRecordHeaderSize) {
    platform::LogError("KZ_ERROR: TblObjTask::Init: placement record of %zu bytes, at least %zu needed",
                       record.size(), kPlacementRecordHeaderSize);
    return false;
  }
  Unregister();  // a second Init must not leave the first entry behind
  position = {LoadFloat(record, 8), LoadFloat(record, 12), LoadFloat(record, 16)};
  // The angles are not sign-extended: 0xC000 becomes 49152, not -16384.
  angle_x = LoadU16(record, 2);
  angle_y = LoadU16(record, 4);
  angle_z = LoadU16(record, 6);
  sub_type = record[1];
  kind = record[0];
  parameters = record.subspan(kPlacementRecordHeaderSize);
  // With no free entry the loop ends with slot still 255, and Init succeeds all the same.
  for (int i = 0; i < kTableObjectEntries; ++i) {
    if (g_table_objects[i] == nullptr) {
      g_table_objects[i] = this;
      slot = static_cast<std::uint8_t>(i);
      break;
    }
  }
  return true;
}

// The entry is cleared only while it still names this object: after a table
// reset, or a second call, it may belong to another object by now.
void TblObjTask::Unregister() {
  if (slot == kUnlistedTableSlot) return;
  if (slot < kTableObjectEntries && g_table_objects[slot] == this) g_table_objects[slot] = nullptr;
  slot = kUnlistedTableSlot;
}

// Unlisted objects are missed, so the count never passes 32.
int CountTableObjectsOfKind(int kind) {
  int count = 0;
  for (const TblObjTask* object : g_table_objects) {
    if (object != nullptr && object->kind == kind) ++count;
  }
  return count;
}

void ClearTableObjects() {
  for (TblObjTask*& entry : g_table_objects) entry = nullptr;
}

}  // namespace kwal
