#include "game/scenes/clone_character_key.h"

#include "app/input/key_states.h"
#include "net/network_services.h"

namespace kwal {
namespace {

// The clone characters are the eight codes from 42 on.
constexpr int kFirstCloneCharacter = 42;
constexpr int kCloneCharacterCount = 8;

}  // namespace

void CycleCloneCharacter() {
  if (!IsWatchedKeyNewlyDown(kWatchedF8) || CloneGetMode() == 0) return;
  CloneSetChar((CloneGetChar() + 1) % kCloneCharacterCount + kFirstCloneCharacter);
}

}  // namespace kwal
