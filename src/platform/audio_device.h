#pragma once
// The DirectSound-style sound device: it makes sound buffers and mixes every
// playing one into the output. Three kinds:
//  - Open(): the default output through SDL (under SDL_AUDIODRIVER=dummy, a
//    device that plays to nowhere at the real rate);
//  - CreateOffline(): no output at all; the caller pulls samples with Mix(),
//    which is how tests hear exactly what would be played;
//  - CreateNull(): for running on without sound: every operation succeeds and
//    nothing plays (buffers never report playing);
//  - CreateFrameClocked() / OpenFrameClocked(): the mix moves only when the
//    game steps a frame (StepFrame), a frame's share of a second each time,
//    so play cursors, ends and "is playing" answer the same at the same frame
//    of every run whatever the machine's load. OpenFrameClocked() also hands
//    each frame's mix to the default output to be heard.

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
  // Null when `output_rate` or `frames_per_second` is 0 (or, for the opened
  // one, when no output can be opened; logged).
  static std::unique_ptr<SoundDevice> CreateFrameClocked(std::uint32_t output_rate,
                                                         std::uint32_t frames_per_second);
  static std::unique_ptr<SoundDevice> OpenFrameClocked(std::uint32_t frames_per_second);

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
  bool is_frame_clocked() const { return frames_per_second_ != 0; }

  // Offline devices: mixes and returns `frames` stereo frames (interleaved
  // 16-bit left, right), advancing every playing buffer. Empty for the other
  // kinds, whose output pulls the mix itself.
  std::vector<std::int16_t> Mix(std::size_t frames);

  // Frame-clocked devices: mixes the next frame's output frames (the rate
  // split over the frames of a second, the remainders carried so that a
  // second of frames mixes exactly a second), advancing every playing buffer.
  // Nothing for the other kinds.
  void StepFrame();
  // The output frames mixed by StepFrame so far.
  std::uint64_t clocked_output_frames() const { return clocked_output_frames_; }

 private:
  SoundDevice(std::shared_ptr<AudioMixer> mixer, bool offline);
  void QueueForOutput(const std::vector<std::int16_t>& mix);

  std::shared_ptr<AudioMixer> mixer_;  // null for the null device
  bool offline_ = false;
  std::uint32_t sdl_device_ = 0;
  bool sdl_queued_ = false;  // the output takes queued mixes, not a callback
  std::uint32_t frames_per_second_ = 0;
  std::uint64_t clocked_steps_ = 0;
  std::uint64_t clocked_output_frames_ = 0;
  std::vector<std::int16_t> step_mix_;
};

}  // namespace kwal::platform
