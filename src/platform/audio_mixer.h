#pragma once
// The mixing core shared by a sound device, its buffers and the output
// callback. Every voice (one per sound buffer) lives under the mixer's mutex:
// the main thread changes voices through their buffers, the output thread
// mixes them, and both hold the mutex while they do.

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio_format.h"
#include "platform/audio_gain.h"

namespace kwal::platform {

struct AudioVoice {
  WaveFormat format;
  std::uint32_t flags = 0;
  std::vector<std::uint8_t> data;  // whole blocks of `format`
  bool playing = false;
  bool looping = false;
  double position = 0.0;  // in sample frames of the buffer
  std::int32_t volume = kSoundVolumeMax;
  std::int32_t pan = kSoundPanCentre;
  std::uint32_t frequency = 0;
  ChannelGains gains;

  std::uint32_t FrameCount() const { return static_cast<std::uint32_t>(data.size() / format.block_align); }
};

class AudioMixer {
 public:
  explicit AudioMixer(std::uint32_t output_rate) : output_rate_(output_rate) {}

  std::uint32_t output_rate() const { return output_rate_; }
  // Only before the output starts pulling the mix.
  void set_output_rate(std::uint32_t rate) { output_rate_ = rate; }
  std::mutex& mutex() { return mutex_; }

  // The format set through the primary buffer, with the mutex held. The mix
  // runs at the output's own rate whatever it says; voices are resampled.
  WaveFormat& primary_format() { return primary_format_; }

  // Both with the mutex held.
  void AddVoice(AudioVoice* voice);
  void RemoveVoice(AudioVoice* voice);

  // Mixes `frames` stereo frames of every playing voice into `out`
  // (interleaved left, right), advancing the voices. Takes the mutex.
  void Mix(std::span<std::int16_t> out);

 private:
  void MixVoice(AudioVoice& voice, std::size_t frames);

  std::uint32_t output_rate_;
  std::mutex mutex_;
  WaveFormat primary_format_;
  std::vector<AudioVoice*> voices_;
  std::vector<float> accumulator_;
};

}  // namespace kwal::platform
