#pragma once
// The sound of a movie: a looping streaming buffer on the sound device that
// is kept filled just behind its play cursor with the samples the decoder
// hands over. Samples that arrive faster than they play wait here; when more
// than kMovieSoundBacklogSeconds wait, the oldest are dropped, so that the
// sound never falls far behind the pictures.

#include <cstdint>
#include <deque>
#include <memory>
#include <span>

#include "platform/audio_device.h"

namespace kwal::platform {

inline constexpr double kMovieSoundBacklogSeconds = 1.0;

class MovieSound {
 public:
  // Silent (every call does nothing) without a device or with the null one.
  explicit MovieSound(SoundDevice* device);
  ~MovieSound();
  MovieSound(const MovieSound&) = delete;
  MovieSound& operator=(const MovieSound&) = delete;

  // Interleaved 16-bit stereo at kMovieAudioRate.
  void Queue(std::span<const std::int16_t> samples);
  // Moves waiting samples into the buffer, as far as there is room.
  void Fill();
  void Play();
  void Stop();
  // In hundredths of a decibel.
  void SetVolume(std::int32_t volume);

  bool audible() const { return output_ != nullptr; }
  // Sample frames waiting to go into the buffer.
  std::size_t waiting_frames() const { return waiting_.size() / 2; }

 private:
  std::unique_ptr<SoundBuffer> output_;
  std::uint32_t ring_frames_ = 0;
  std::uint32_t last_play_frame_ = 0;
  std::uint64_t played_frames_ = 0;
  std::uint64_t written_frames_ = 0;
  bool playing_ = false;
  std::int32_t volume_ = 0;
  std::deque<std::int16_t> waiting_;
};

}  // namespace kwal::platform
