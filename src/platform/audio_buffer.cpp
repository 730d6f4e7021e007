/*
 * Gives a sound buffer its bytes and controls by keeping them in a voice that the mixer reads.
 * Only secondary buffers own a voice; primary buffers pass a format to the mixer, and null buffers
 * have no mixer, so valid calls succeed without sound. The voice is shared with the output thread,
 * so each access after registration holds the mixer's mutex. Streamed data goes from Lock to a
 * private staging copy, then through Unlock and Write into the voice, which may wrap once past the
 * end.
 */
#include "platform/audio_buffer.h"

#include <algorithm>
#include <cstring>

#include "platform/audio_gain.h"
#include "platform/audio_mixer.h"

namespace kwal::platform {

SoundBuffer::SoundBuffer(Kind kind, std::uint32_t flags, const WaveFormat& format, std::uint32_t size_bytes,
                         std::shared_ptr<AudioMixer> mixer)
    : kind_(kind), flags_(flags), format_(format), size_bytes_(size_bytes), mixer_(std::move(mixer)) {
  if (kind_ != Kind::kSecondary) return;
  voice_ = std::make_unique<AudioVoice>();
  voice_->format = format;
  voice_->flags = flags;
  // Silence in the format: unsigned 8-bit samples centre on 0x80.
  voice_->data.assign(size_bytes, format.bits_per_sample == 8 ? 0x80 : 0x00);
  voice_->frequency = format.samples_per_second;
  std::lock_guard lock(mixer_->mutex());
  // The voice is filled in before it is registered, so a mix never meets a half-built one.
  mixer_->AddVoice(voice_.get());
}

SoundBuffer::~SoundBuffer() {
  if (!voice_) return;
  // The mixer holds a raw pointer, so the voice must leave it under the mutex before the members
  // are destroyed.
  std::lock_guard lock(mixer_->mutex());
  mixer_->RemoveVoice(voice_.get());
}

bool SoundBuffer::Lock(std::uint32_t offset, std::uint32_t bytes, SoundBufferLock& lock,
                       std::uint32_t flags) {
  lock = {};
  if (kind_ == Kind::kPrimary || locked_) return false;
  if ((flags & kSoundLockEntireBuffer) != 0) {
    offset = 0;
    bytes = size_bytes_;
  } else if ((flags & kSoundLockFromWriteCursor) != 0) {
    // Takes the mixer's mutex itself, so it has to run before the guard below.
    GetCurrentPosition(nullptr, &offset);
  }
  // A range no longer than the buffer wraps at most once, which is why two regions are enough.
  if (offset >= size_bytes_ || bytes == 0 || bytes > size_bytes_) return false;

  // The caller writes into a copy, never into memory the mixer reads, so the
  // output thread needs no lock of its own on the bytes; Unlock copies back.
  lock_staging_.resize(bytes);
  // With a 1000-byte buffer, offset 900 and 300 bytes, the first region is 100 bytes and the
  // second 200, read from the buffer's start.
  const std::uint32_t first_bytes = std::min(bytes, size_bytes_ - offset);
  if (voice_) {
    std::lock_guard guard(mixer_->mutex());
    std::memcpy(lock_staging_.data(), voice_->data.data() + offset, first_bytes);
    std::memcpy(lock_staging_.data() + first_bytes, voice_->data.data(), bytes - first_bytes);
  }
  locked_ = true;
  lock_offset_ = offset;
  lock.first = lock_staging_.data();
  lock.first_bytes = first_bytes;
  if (first_bytes < bytes) {
    lock.second = lock_staging_.data() + first_bytes;
    lock.second_bytes = bytes - first_bytes;
  }
  return true;
}

bool SoundBuffer::Unlock(const SoundBufferLock& lock) {
  if (!locked_) return false;
  locked_ = false;
  // Writes back the whole staged range at the remembered offset, including bytes the caller left
  // untouched.
  return Write(lock_offset_, lock_staging_);
}

bool SoundBuffer::Write(std::uint32_t offset, std::span<const std::uint8_t> bytes) {
  if (kind_ == Kind::kPrimary || offset >= size_bytes_ || bytes.size() > size_bytes_) return false;
  // A null buffer still checks the range, then drops the bytes.
  if (!voice_) return true;
  const auto count = static_cast<std::uint32_t>(bytes.size());
  const std::uint32_t first_bytes = std::min(count, size_bytes_ - offset);
  std::lock_guard guard(mixer_->mutex());
  std::memcpy(voice_->data.data() + offset, bytes.data(), first_bytes);
  std::memcpy(voice_->data.data(), bytes.data() + first_bytes, count - first_bytes);
  return true;
}

bool SoundBuffer::Play(std::uint32_t flags) {
  if (!voice_) return true;
  std::lock_guard guard(mixer_->mutex());
  // The position is left alone, so playing after Stop resumes where it stopped.
  voice_->playing = true;
  voice_->looping = (flags & kSoundPlayLooping) != 0;
  return true;
}

bool SoundBuffer::Stop() {
  if (!voice_) return true;
  std::lock_guard guard(mixer_->mutex());
  voice_->playing = false;
  return true;
}

bool SoundBuffer::SetCurrentPosition(std::uint32_t offset) {
  if (kind_ == Kind::kPrimary || offset >= size_bytes_) return false;
  if (!voice_) return true;
  std::lock_guard guard(mixer_->mutex());
  // The voice counts in frames, so an offset inside a frame rounds down: with 4-byte frames, 10
  // becomes frame 2 and reads back as 8.
  voice_->position = offset / format_.block_align;
  return true;
}

bool SoundBuffer::GetCurrentPosition(std::uint32_t* play, std::uint32_t* write) const {
  std::uint32_t offset = 0;
  if (voice_) {
    std::lock_guard guard(mixer_->mutex());
    offset = static_cast<std::uint32_t>(voice_->position) * format_.block_align;
  }
  if (play != nullptr) *play = offset;
  if (write != nullptr) *write = offset;
  return true;
}

std::uint32_t SoundBuffer::GetStatus() const {
  if (!voice_) return 0;
  std::lock_guard guard(mixer_->mutex());
  if (!voice_->playing) return 0;
  return kSoundStatusPlaying | (voice_->looping ? kSoundStatusLooping : 0);
}

bool SoundBuffer::SetVolume(std::int32_t volume) {
  // Without the control flag a real buffer refuses, while a null one still reports success.
  if ((flags_ & kSoundBufferCtrlVolume) == 0) return kind_ == Kind::kNull;
  if (!voice_) return true;
  std::lock_guard guard(mixer_->mutex());
  voice_->volume = std::clamp(volume, kSoundVolumeMin, kSoundVolumeMax);
  // The gains depend on both volume and pan, so either setter must recompute them with the other's
  // stored value.
  voice_->gains = VoiceGains(voice_->volume, voice_->pan);
  return true;
}

std::int32_t SoundBuffer::GetVolume() const {
  if (!voice_) return kSoundVolumeMax;
  std::lock_guard guard(mixer_->mutex());
  return voice_->volume;
}

bool SoundBuffer::SetPan(std::int32_t pan) {
  if ((flags_ & kSoundBufferCtrlPan) == 0) return kind_ == Kind::kNull;
  if (!voice_) return true;
  std::lock_guard guard(mixer_->mutex());
  voice_->pan = std::clamp(pan, kSoundPanLeft, kSoundPanRight);
  voice_->gains = VoiceGains(voice_->volume, voice_->pan);
  return true;
}

std::int32_t SoundBuffer::GetPan() const {
  if (!voice_) return kSoundPanCentre;
  std::lock_guard guard(mixer_->mutex());
  return voice_->pan;
}

bool SoundBuffer::SetFrequency(std::uint32_t frequency) {
  if ((flags_ & kSoundBufferCtrlFrequency) == 0) return kind_ == Kind::kNull;
  if (frequency == 0) frequency = format_.samples_per_second;
  // Out-of-range rates are refused rather than clamped, and the format's own rate put in for 0 is
  // checked too.
  if (frequency < kSoundFrequencyMin || frequency > kSoundFrequencyMax) return false;
  if (!voice_) return true;
  std::lock_guard guard(mixer_->mutex());
  voice_->frequency = frequency;
  return true;
}

std::uint32_t SoundBuffer::GetFrequency() const {
  if (!voice_) return format_.samples_per_second;
  std::lock_guard guard(mixer_->mutex());
  return voice_->frequency;
}

bool SoundBuffer::SetFormat(const WaveFormat& format) {
  if (kind_ == Kind::kSecondary || !IsPlayablePcmFormat(format)) return false;
  if (mixer_) {
    std::lock_guard guard(mixer_->mutex());
    // Only the mixer's copy changes; format() keeps returning the format given at creation.
    mixer_->primary_format() = format;
  }
  return true;
}

std::unique_ptr<SoundListener> SoundBuffer::QueryListener() const {
  if (kind_ == Kind::kSecondary || (flags_ & kSoundBufferCtrl3D) == 0) return nullptr;
  return std::make_unique<SoundListener>();
}

}  // namespace kwal::platform
