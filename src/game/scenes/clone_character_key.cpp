#include "game/scenes/clone_character_key.h"

#include "app/input/key_states.h"
#include "typing/kwal_clone_task.h"

namespace kwal {
namespace {

// The DNA types a clone cycles through are the eight from 42 on.
constexpr int kFirstCloneKind = 42;
constexpr int kCloneKindCount = 8;

}  // namespace

void CycleCloneCharacter() {
  if (!IsWatchedKeyNewlyDown(kWatchedF8) || !CloneIsRunning()) return;
  CloneSetKind(static_cast<std::uint16_t>((CloneGetKind() + 1) % kCloneKindCount + kFirstCloneKind));
}

}  // namespace kwal
