/*
 * Forwards the SoundSink interface to the sound code's free functions, holding no state of its
 * own.
 */
#include "app/sound/game_sound_sink.h"

#include "app/loading/archive_files.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_manager.h"
#include "app/sound/sound_streams.h"
#include "platform/adx_kit_calls.h"

namespace kwal {
namespace {

class GameSoundSink final : public SoundSink {
 public:
  // The kwal:: prefix is needed here and below: without it the call would find the member function
  // of the same name and recurse without end.
  void PlaySe(std::int32_t key) override { kwal::PlaySe(key); }
  void StartBgm(int index) override { kwal::StartBgm(index); }
  void StopBgm() override { kwal::StopBgm(); }
  void PlayVoice(int index, int channel) override { kwal::PlayVoice(index, channel); }
  void StopVoice(int channel) override { kwal::StopVoice(channel); }
  // The music plays from the decoded header to the end of its decoding.
  bool IsBgmPlaying() override {
    const platform::ADXT player = GetBgmPlayer();
    if (player == nullptr) return false;
    const std::int32_t state = platform::ADXT_GetStat(player);
    return state >= platform::ADXT_STAT_DECINFO && state <= platform::ADXT_STAT_DECEND;
  }
  void SetVolumes(std::uint8_t music, std::uint8_t effects, std::uint8_t voices) override {
    // SetSoundVolumes only stores the numbers, so the stream players need the second call; effects
    // read theirs at the next start.
    SetSoundVolumes(music, effects, voices);
    ApplyStreamVolumes();
  }
  void ReleaseFinishedSe() override { ReleaseFinishedSeBuffers(); }
};

}  // namespace

SoundSink& GetGameSoundSink() {
  static GameSoundSink sink;
  return sink;
}

}  // namespace kwal
