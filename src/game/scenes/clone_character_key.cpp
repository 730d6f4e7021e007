/*
 * Lets a fresh press of F8, not a held key, step the clone kind once.
 */
#include "game/scenes/clone_character_key.h"

#include "app/input/key_states.h"
#include "typing/kwal_clone_task.h"

namespace kwal {

void CycleCloneCharacter() {
  if (IsWatchedKeyNewlyDown(kWatchedF8)) CloneCycleKind();
}

}  // namespace kwal
