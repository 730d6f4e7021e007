#pragma once
// Where the game record's services send sound: the sound system installs its
// implementation at start. Until then (and in tests that install nothing)
// every call does nothing.

#include <cstdint>

namespace kwal {

class SoundSink {
 public:
  virtual ~SoundSink() = default;

  // Plays a sound effect by its sound-effect key.
  virtual void PlaySe(std::int32_t /*key*/) {}
  // Starts music stream `index`; 0 stops the music.
  virtual void StartBgm(int /*index*/) {}
  virtual void StopBgm() {}
  virtual void PlayVoice(int /*index*/, int /*channel*/) {}
  virtual void StopVoice(int /*channel*/) {}
  virtual bool IsBgmPlaying() { return false; }
  // Music, sound effects, voices: 0 to 255 each.
  virtual void SetVolumes(std::uint8_t /*music*/, std::uint8_t /*effects*/, std::uint8_t /*voices*/) {}
  // Frees the effect buffers whose sound has finished.
  virtual void ReleaseFinishedSe() {}
};

// nullptr installs the silent sink.
void SetSoundSink(SoundSink* sink);
SoundSink& GetSoundSink();

}  // namespace kwal
