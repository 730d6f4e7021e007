#pragma once
// Objects placed by a placement record of the event script. Each one takes an
// entry of the 32-entry table of live table objects, which the enemy control
// counts by kind; with the table full the object runs unlisted.
//
// The placement record (little-endian, offsets in bytes):
//   0 kind (u8), 1 sub-type (u8), 2/4/6 angles x, y, z (u16),
//   8/12/16 position x, y, z (float), 20.. the parameter block of the kind.

#include <cstddef>
#include <cstdint>
#include <span>

#include "app/objects/mv_obj_task.h"

namespace kwal {

inline constexpr int kTableObjectEntries = 32;
inline constexpr std::uint8_t kUnlistedTableSlot = 255;
inline constexpr std::size_t kPlacementRecordHeaderSize = 20;

class TblObjTask : public virtual MvObjTask {
 public:
  TblObjTask() = default;
  TblObjTask(const TblObjTask&) = delete;
  TblObjTask& operator=(const TblObjTask&) = delete;
  // Leaves the table, so that no entry outlives its object.
  ~TblObjTask();

  // Takes position, angles, kind, sub-type and the parameter block from the
  // record and enters the object in the lowest free table entry (slot 255 when
  // all are taken). A record shorter than its 20-byte head is refused: false,
  // nothing taken, the object stays unlisted. The parameter block points into
  // the record, which must outlive the object.
  [[nodiscard]] bool Init(std::span<const std::uint8_t> record);
  // Clears the object's table entry; an unlisted object changes nothing.
  void Unregister();

  std::uint8_t sub_type = 0;
  std::uint8_t slot = kUnlistedTableSlot;
  std::span<const std::uint8_t> parameters;  // the record from offset 20 on
  std::uint8_t kind = 0;
};

// Listed table objects whose kind is `kind`.
int CountTableObjectsOfKind(int kind);
// Empties the table (stage set-up). Objects still alive become unlisted.
void ClearTableObjects();

}  // namespace kwal
