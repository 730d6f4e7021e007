#pragma once
// The play-state values kept beside the play flag word (GameFlags) that the
// credits and the player-record services read: the result-phase value, and
// the alternative word-level flag that makes the stage word level take each
// stage's alternative base without the dynamic offset. Nothing in stage play
// raises either yet; the readers test them so that whatever does is obeyed.

#include <cstdint>

namespace kwal {

struct PlayStateValues {
  std::int32_t result_phase_value = 0;
  bool alternative_word_level = false;
};

PlayStateValues& GetPlayStateValues();

// The result phase runs: the play flag word carries the result-shown bit
// (0x8), or the result-phase value is 1. No credit is taken and no credit
// display is drawn while it runs.
bool IsResultPhase();

}  // namespace kwal
