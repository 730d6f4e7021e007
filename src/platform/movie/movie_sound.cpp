/*
 * Streams queued samples through a looping ring buffer. Queue collects them, and Fill reads the
 * play cursor, works out the free room and copies as much as fits. Two running frame totals,
 * played and written, describe the ring: their difference is what lies ahead of the cursor, and
 * each total modulo the ring size is a position in it. Fill must run at least once per lap of the
 * ring, or whole laps go uncounted.
 */
#include "platform/movie/movie_sound.h"

#include <algorithm>
#include <vector>

#include "platform/movie/movie_decoder.h"

namespace kwal::platform {
namespace {

constexpr std::uint32_t kBytesPerFrame = 2 * kMovieAudioChannels;
// Half a second of buffer: the game frame refills it sixty times a second.
constexpr std::uint32_t kRingFrames = kMovieAudioRate / 2;

}  // namespace

MovieSound::MovieSound(SoundDevice* device) {
  if (device == nullptr || device->is_null()) return;
  SoundBufferDesc desc;
  desc.flags = kSoundBufferCtrlVolume | kSoundBufferGetCurrentPosition2 | kSoundBufferLocSoftware;
  desc.format = MakePcmFormat(kMovieAudioChannels, kMovieAudioRate, 16);
  desc.buffer_bytes = kRingFrames * kBytesPerFrame;
  output_ = device->CreateSoundBuffer(desc);
  if (output_ == nullptr) return;
  // Stays 0 without a buffer; the divisions by it in Fill all come after the check of output_.
  ring_frames_ = kRingFrames;
  // The ring starts silent.
  const std::vector<std::uint8_t> silence(desc.buffer_bytes, 0);
  static_cast<void>(output_->Write(0, silence));
}

MovieSound::~MovieSound() {
  if (output_ != nullptr) output_->Stop();
}

void MovieSound::Queue(std::span<const std::int16_t> samples) {
  if (output_ == nullptr) return;
  waiting_.insert(waiting_.end(), samples.begin(), samples.end());
  // 1.0 s gives 22050 frames, or 44100 values. The limit is even, so dropping from the front of an
  // even queue keeps left and right in their places.
  const auto limit =
      static_cast<std::size_t>(kMovieSoundBacklogSeconds * kMovieAudioRate) * kMovieAudioChannels;
  if (waiting_.size() > limit)
    waiting_.erase(waiting_.begin(), waiting_.end() - static_cast<std::ptrdiff_t>(limit));
}

void MovieSound::Fill() {
  if (output_ == nullptr) return;
  std::uint32_t play_byte = 0;
  output_->GetCurrentPosition(&play_byte, nullptr);
  const std::uint32_t play_frame = play_byte / kBytesPerFrame;
  // Adding the ring size first handles the wrap: from frame 11000 to 25 in a ring of 11025 is 50
  // frames played.
  played_frames_ += (play_frame + ring_frames_ - last_play_frame_) % ring_frames_;
  last_play_frame_ = play_frame;
  // After an underrun the stale part of the ring has been heard already:
  // carry on from the play cursor.
  written_frames_ = std::max(written_frames_, played_frames_);

  std::uint64_t room = ring_frames_ - (written_frames_ - played_frames_);
  // Nothing to play and little left ahead of the cursor: a stretch of
  // silence, so that a starved ring does not play its old contents again.
  const bool starving = waiting_.empty() && written_frames_ - played_frames_ < ring_frames_ / 4;
  // A quarter of the ring is 2756 frames, so silence takes little of the room that samples
  // arriving later will need.
  std::uint64_t silence = starving ? std::min<std::uint64_t>(room, ring_frames_ / 4) : 0;
  std::vector<std::uint8_t> bytes;
  while (room > 0 && (!waiting_.empty() || silence > 0)) {
    // One write stops at the ring's end; the next pass goes on from offset 0.
    const std::uint64_t to_ring_end = ring_frames_ - written_frames_ % ring_frames_;
    std::uint64_t frames = std::min(room, to_ring_end);
    // The + 1 rounds up, so a lone left value still makes a frame, its right half staying at the
    // zero set below. Without this the loop would spin on zero frames.
    frames = waiting_.empty() ? std::min(frames, silence)
                              : std::min<std::uint64_t>(frames, (waiting_.size() + 1) / kMovieAudioChannels);
    bytes.assign(static_cast<std::size_t>(frames) * kBytesPerFrame, 0);
    const std::size_t from_waiting =
        std::min<std::size_t>(static_cast<std::size_t>(frames) * 2, waiting_.size());
    for (std::size_t i = 0; i < from_waiting; ++i) {
      // Going through unsigned gives the two's complement bytes, low one first: -2 becomes FE FF.
      const auto value = static_cast<std::uint16_t>(waiting_[i]);
      bytes[2 * i] = static_cast<std::uint8_t>(value & 0xFF);
      bytes[2 * i + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(from_waiting));
    if (from_waiting == 0) silence -= frames;
    const auto offset = static_cast<std::uint32_t>(written_frames_ % ring_frames_) * kBytesPerFrame;
    static_cast<void>(output_->Write(offset, bytes));
    written_frames_ += frames;
    room -= frames;
  }
}

void MovieSound::Play() {
  if (output_ == nullptr || playing_) return;
  playing_ = true;
  output_->Play(kSoundPlayLooping);
}

// The totals and the waiting samples are kept, so Fill can carry on after the next Play.
void MovieSound::Stop() {
  if (output_ == nullptr || !playing_) return;
  playing_ = false;
  output_->Stop();
}

void MovieSound::SetVolume(std::int32_t volume) {
  volume_ = volume;
  if (output_ != nullptr) output_->SetVolume(volume);
}

}  // namespace kwal::platform
