/*
 * Keeps the stage's list of collision ids and turns an id into a mesh on request. The event
 * handler gathers ids from its record and passes them to SetStageMeshList, which replaces the
 * whole list and checks the meshes already loaded. Readers go from slot to id to mesh, and get an
 * empty mesh when a step finds nothing.
 */
#include "stage/collision/stage_meshes.h"

#include <array>
#include <string>

#include "app/loading/pack_loaders.h"
#include "platform/log.h"
#include "stage/event/event_interpreter.h"

namespace kwal {
namespace {

std::array<std::int32_t, kStageMeshSlots> g_slots = {kNoStageMesh, kNoStageMesh, kNoStageMesh, kNoStageMesh,
                                                     kNoStageMesh, kNoStageMesh, kNoStageMesh, kNoStageMesh};
std::int32_t g_count = 0;

bool IsSlot(std::int32_t slot) { return slot >= 0 && slot < kStageMeshSlots; }

}  // namespace

CollisionMesh GetCollisionMesh(std::int32_t id) {
  const PackItem item = GetColliItem(id);
  if (!IsPackStateLoaded(item.state) || item.data == nullptr) return {};
  return CollisionMesh{item.data, item.bytes};
}

void ClearStageMeshList() {
  g_slots.fill(kNoStageMesh);
  g_count = 0;
}

void SetStageMeshList(std::span<const std::int32_t> ids) {
  ClearStageMeshList();
  if (ids.size() > static_cast<std::size_t>(kStageMeshSlots)) {
    platform::LogWarning("stage meshes: %zu collision ids given, only the first %d are kept", ids.size(),
                         kStageMeshSlots);
    // The cut has to come before the loop, which writes through g_count without a bounds check of
    // its own.
    ids = ids.first(static_cast<std::size_t>(kStageMeshSlots));
  }
  for (const std::int32_t id : ids) {
    g_slots[static_cast<std::size_t>(g_count++)] = id;
    const CollisionMesh mesh = GetCollisionMesh(id);
    std::string problem;
    // An id whose bank is not loaded yet gives a null mesh; it still takes its slot, but its
    // contents are not checked here.
    if (mesh.data != nullptr && !CheckCollisionMesh(mesh, &problem)) {
      ColliPackLoader().WarnOfDamagedItem(id, "holds a damaged mesh (" + problem + ")",
                                          "only its whole groups are tested");
    }
  }
}

std::int32_t GetStageMeshCount() { return g_count; }

std::int32_t GetStageMeshId(std::int32_t slot) {
  return IsSlot(slot) ? g_slots[static_cast<std::size_t>(slot)] : kNoStageMesh;
}

CollisionMesh GetStageMesh(std::int32_t slot) {
  const std::int32_t id = GetStageMeshId(slot);
  return id == kNoStageMesh ? CollisionMesh{} : GetCollisionMesh(id);
}

void EventSetStageMeshList(const EventRecord& record) {
  // The record is the opcode, the ids and the -1 that ends them.
  std::array<std::int32_t, kStageMeshSlots + 1> ids{};
  std::size_t count = 0;
  const int words = static_cast<int>(record.length / 4);
  for (int word = 1; word < words; ++word) {
    const std::int32_t id = record.Word(word);
    if (id == -1) break;
    // Counting goes on past the array's end so that the warning can give the full number listed.
    if (count < ids.size()) ids[count] = id;
    ++count;
  }
  if (count > static_cast<std::size_t>(kStageMeshSlots)) {
    platform::LogWarning("stage meshes: EVENT_SETCOLLI lists %zu collision ids, only the first %d are kept",
                         count, kStageMeshSlots);
    // The span below must not reach past the array, so the count is cut first: 12 listed ids
    // become 8.
    count = kStageMeshSlots;
  }
  SetStageMeshList(std::span<const std::int32_t>(ids.data(), count));
  AdvanceEventScript(record);
}

}  // namespace kwal
