#pragma once
// The DirectSound-style sound device: it makes sound buffers and mixes every
// playing one into the output. Three kinds:
//  - Open(): the default output through SDL (under SDL_AUDIODRIVER=dummy, a
//    device that plays to nowhere at the real rate);
//  - CreateOffline(): no output at all; the caller pulls samples with Mix(),
//    which is how tests hear exactly what would be played;
//  - CreateNull(): for running on without sound: every operation succeeds and
//    nothing plays (buffers never report playing).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio_buffer.h"
#include "platform/audio_format.h"

namespace kwal::platform {

class AudioMixer;

struct SoundBufferDesc {
  std::uint32_t flags = 0;         // kSoundBuffer*
  std::uint32_t buffer_bytes = 0;  // 0 for the primary buffer
  WaveFormat format;               // ignored for the primary buffer
};

class SoundDevice {
 public:
  // The format the output is asked for first: the primary format the game
  // sets (22,050 Hz, 16-bit stereo). The output may run at another rate.
  static constexpr WaveFormat kDefaultPrimaryFormat = MakePcmFormat(2, 22050, 16);

  // Null when no output can be opened (logged).
  static std::unique_ptr<SoundDevice> Open();
  static std::unique_ptr<SoundDevice> CreateOffline(std::uint32_t output_rate = 22050);
  static std::unique_ptr<SoundDevice> CreateNull();

  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;
  ~SoundDevice();

  // Accepted for every level; sharing the output is SDL's business.
  bool SetCooperativeLevel(std::int32_t level);

  // A primary buffer (kSoundBufferPrimary) or a secondary one of
  // `buffer_bytes` in `format`. Null when the description is refused: a
  // format the mixer cannot play, a size outside 4 bytes .. 256 MiB, or fewer
  // bytes than one block.
  std::unique_ptr<SoundBuffer> CreateSoundBuffer(const SoundBufferDesc& desc);

  // The format last set through a primary buffer.
  WaveFormat primary_format() const;
  // The rate the mix runs at (the output's rate).
  std::uint32_t output_rate() const;
  bool is_null() const { return !mixer_; }
  bool is_offline() const { return offline_; }

  // Offline devices: mixes and returns `frames` stereo frames (interleaved
  // 16-bit left, right), advancing every playing buffer. Empty for the other
  // kinds, whose output pulls the mix itself.
  std::vector<std::int16_t> Mix(std::size_t frames);

 private:
  SoundDevice(std::shared_ptr<AudioMixer> mixer, bool offline);

  std::shared_ptr<AudioMixer> mixer_;  // null for the null device
  bool offline_ = false;
  std::uint32_t sdl_device_ = 0;
};

}  // namespace kwal::platform
