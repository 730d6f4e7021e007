/*
 * Maps ids to untyped object pointers in one shared table without owning them. An entry lasts from
 * Register to Forget; outside that span Resolve answers null.
 */
#include "engine/live_handle.h"

#include <unordered_map>

namespace kwal::live_handle_detail {
namespace {

struct LiveObjects {
  std::uint32_t next = 1;
  std::unordered_map<std::uint32_t, void*> table;
};

LiveObjects& Live() {
  static LiveObjects live;
  return live;
}

}  // namespace

std::uint32_t Register(void* object) {
  LiveObjects& live = Live();
  if (live.next == 0) live.next = 1;  // after a wrap, 0 stays "nothing"
  const std::uint32_t id = live.next++;
  live.table[id] = object;
  return id;
}

// An id that is zero or already forgotten erases nothing.
void Forget(std::uint32_t id) { Live().table.erase(id); }

void* Resolve(std::uint32_t id) {
  if (id == 0) return nullptr;
  const auto& table = Live().table;
  const auto found = table.find(id);
  return found != table.end() ? found->second : nullptr;
}

}  // namespace kwal::live_handle_detail
