#pragma once
// The collision meshes by id (an item of the collision pack) and the stage's
// mesh list: up to 8 meshes that shots, lines of sight and ground heights are
// tested against, set by the event script (`EVENT_SETCOLLI`). The list keeps
// ids and looks each mesh up when it is used, so a bank released after the
// list was set leaves an empty slot, never a stale pointer.

#include <cstdint>
#include <span>

#include "stage/collision/collision_mesh.h"

namespace kwal {

inline constexpr std::int32_t kStageMeshSlots = 8;
inline constexpr std::int32_t kNoStageMesh = -1;

// The mesh of collision id `id` while its bank is loaded; no mesh otherwise.
CollisionMesh GetCollisionMesh(std::int32_t id);

// Empties the list (every slot -1, count 0).
void ClearStageMeshList();
// Slot i takes the i-th id. Ids past the eighth are dropped with a warning;
// a mesh whose counts do not fit its bytes is logged once when it is set.
void SetStageMeshList(std::span<const std::int32_t> ids);
std::int32_t GetStageMeshCount();
// The id in the slot, -1 for an empty slot or one outside 0 to 7.
std::int32_t GetStageMeshId(std::int32_t slot);
// The mesh in the slot; no mesh for an empty slot or one whose bank is gone.
CollisionMesh GetStageMesh(std::int32_t slot);

struct EventRecord;
// `EVENT_SETCOLLI` (opcode 9, `SetStageMeshList`): the record's collision ids,
// ended by -1, become the stage's mesh list.
void EventSetStageMeshList(const EventRecord& record);

}  // namespace kwal
