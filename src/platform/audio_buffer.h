#pragma once
// A DirectSound-style sound buffer: a block of PCM bytes that the mixer plays
// once or in a loop, with a play cursor, volume, pan and frequency. Static
// effects write the whole buffer once; streams keep writing the part behind
// the play cursor while the buffer loops. Created by SoundDevice.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio_format.h"

namespace kwal::platform {

class AudioMixer;
struct AudioVoice;

// The one or two regions of a lock: the second is used when the locked range
// wraps past the buffer's end.
struct SoundBufferLock {
  void* first = nullptr;
  std::uint32_t first_bytes = 0;
  void* second = nullptr;
  std::uint32_t second_bytes = 0;
};

// DS3DLISTENER: the 3D listener's parameters (the game reads them once).
struct SoundListenerParameters {
  float position[3] = {0.0f, 0.0f, 0.0f};
  float velocity[3] = {0.0f, 0.0f, 0.0f};
  float orientation_front[3] = {0.0f, 0.0f, 1.0f};
  float orientation_top[3] = {0.0f, 1.0f, 0.0f};
  float distance_factor = 1.0f;
  float rolloff_factor = 1.0f;
  float doppler_factor = 1.0f;
};

// The listener of a primary buffer made with 3D control. No sound is placed
// in 3D, so it only answers with DirectSound's default parameters.
class SoundListener {
 public:
  SoundListenerParameters GetAllParameters() const { return {}; }
};

class SoundBuffer {
 public:
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;
  ~SoundBuffer();

  // Lock `bytes` from `offset` (kSoundLockEntireBuffer: the whole buffer;
  // kSoundLockFromWriteCursor: from the write cursor). The regions hold the
  // buffer's current bytes; what is written there reaches the buffer at
  // Unlock. One lock at a time. False for a range outside the buffer.
  [[nodiscard]] bool Lock(std::uint32_t offset, std::uint32_t bytes, SoundBufferLock& lock,
                          std::uint32_t flags = 0);
  bool Unlock(const SoundBufferLock& lock);

  // Copies `bytes` into the buffer from `offset`, wrapping past the end.
  [[nodiscard]] bool Write(std::uint32_t offset, std::span<const std::uint8_t> bytes);

  // Plays from the current position; kSoundPlayLooping repeats the buffer.
  bool Play(std::uint32_t flags);
  // Stops, keeping the position.
  bool Stop();

  // In bytes; an offset at or beyond the end is refused.
  bool SetCurrentPosition(std::uint32_t offset);
  // The play cursor and the write cursor in bytes. The bytes before the play
  // cursor have already been mixed, so the write cursor is the play cursor.
  bool GetCurrentPosition(std::uint32_t* play, std::uint32_t* write) const;

  // kSoundStatusPlaying, with kSoundStatusLooping while playing in a loop.
  std::uint32_t GetStatus() const;

  // Each needs its control flag at creation (else false); values are clamped
  // to their ranges. Frequency 0 restores the format's rate.
  bool SetVolume(std::int32_t volume);
  std::int32_t GetVolume() const;
  bool SetPan(std::int32_t pan);
  std::int32_t GetPan() const;
  bool SetFrequency(std::uint32_t frequency);
  std::uint32_t GetFrequency() const;

  // Primary buffers only: the format the game asks the output to run in.
  bool SetFormat(const WaveFormat& format);
  // Primary buffers made with kSoundBufferCtrl3D only; null otherwise.
  std::unique_ptr<SoundListener> QueryListener() const;

  std::uint32_t size_bytes() const { return size_bytes_; }
  const WaveFormat& format() const { return format_; }
  std::uint32_t flags() const { return flags_; }

 private:
  friend class SoundDevice;
  enum class Kind { kSecondary, kPrimary, kNull };

  SoundBuffer(Kind kind, std::uint32_t flags, const WaveFormat& format, std::uint32_t size_bytes,
              std::shared_ptr<AudioMixer> mixer);

  const Kind kind_;
  const std::uint32_t flags_;
  const WaveFormat format_;
  const std::uint32_t size_bytes_;
  std::shared_ptr<AudioMixer> mixer_;
  std::unique_ptr<AudioVoice> voice_;  // secondary buffers
  bool locked_ = false;
  std::uint32_t lock_offset_ = 0;
  std::vector<std::uint8_t> lock_staging_;
};

}  // namespace kwal::platform
