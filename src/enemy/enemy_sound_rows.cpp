#include "enemy/enemy_sound_rows.h"

#include <iterator>

#include "app/sound/se_tables.h"

namespace kwal {
namespace {

// Where each stage area's table keeps the six voices, one index after the
// other: its group and the first index. The last area's table is too short
// for them.
struct VoiceKeys {
  int group;
  int first_index;
};
constexpr VoiceKeys kAreaVoices[] = {
    {0x16A9, 16}, {0x19A9, 16}, {0x1CA9, 16}, {0x1FA9, 26}, {0x22A9, 16}, {0x25A9, 16}, {0x27A9, 8},
};
constexpr int kVoiceAreas = static_cast<int>(std::size(kAreaVoices));

int VoiceKey(const VoiceKeys& voices, int n) { return ((voices.first_index + n) << 16) | voices.group; }

}  // namespace

// A stage's enemies speak from its own area's table; the stages of no area
// (and the last area's) take the first area's voices, which the effect
// lookup finds from any stage. The demo's bodies share their stage's
// voices; no body has a fifth sound.
EnemySoundRow EnemySoundRowOf(int stage, int /*body*/) {
  const int area = GetSeStageArea(SeSet::kPlay, stage);
  const VoiceKeys& voices = kAreaVoices[area >= 0 && area < kVoiceAreas ? area : 0];
  return {VoiceKey(voices, 0), VoiceKey(voices, 1), VoiceKey(voices, 2), VoiceKey(voices, 3), 0,
          VoiceKey(voices, 4), VoiceKey(voices, 5)};
}

}  // namespace kwal
