/*
 * Runs a movie from a count of steps: StartFile opens a decoder, and Step then decodes at most one
 * picture per call, hands it out once the clock reaches its time, and passes decoded sound on. A
 * picture handed out holds back further decoding until ReleaseCurrentFrame, while clock and sound
 * go on. After the last picture has had its time, End drops the sound but keeps the decoder open
 * until Stop.
 */
#include "platform/movie/movie_kit_player.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/adx_stream_player.h"
#include "platform/log.h"

namespace kwal::platform {
namespace {

constexpr std::int64_t kTimeUnit = 1000000;  // play time in microseconds
// A picture counts as due a hair before its time, so that float rounding
// of the clock never holds it back a whole refresh.
constexpr double kDueSlack = 1e-6;

}  // namespace

// A rate of zero or less falls back to a step of 1/60 s, which also keeps the division away from
// zero.
MovieKitPlayer::MovieKitPlayer(SoundDevice* sound, double display_rate)
    : sound_device_(sound), step_seconds_(display_rate > 0.0 ? 1.0 / display_rate : 1.0 / 60.0) {}

MovieKitPlayer::~MovieKitPlayer() = default;

void MovieKitPlayer::StartFile(const std::filesystem::path& file) {
  Stop();
  std::string error;
  decoder_ = MovieDecoder::Open(file, &error);
  if (decoder_ == nullptr) {
    LogWarning("the movie %s cannot be played (%s); it ends at once", file.string().c_str(), error.c_str());
    state_ = kMovieStateEnded;
    return;
  }
  file_ = file;
  sound_ = std::make_unique<MovieSound>(sound_device_);
  sound_->SetVolume(SoundVolumeFromAdxtVolume(volume_));
  state_ = kMovieStatePreparing;
}

// The volume and the pause flag outlive this, so a movie started while paused stays preparing
// until Pause(false).
void MovieKitPlayer::Stop() {
  sound_.reset();
  decoder_.reset();
  state_ = kMovieStateStopped;
  steps_ = 0;
  next_ready_ = false;
  input_done_ = false;
  next_number_ = 0;
  shown_until_ = 0.0;
  current_ = {};
  frame_out_ = false;
  frame_held_ = false;
}

void MovieKitPlayer::Pause(bool paused) {
  paused_ = paused;
  if (sound_ == nullptr) return;
  if (paused) {
    sound_->Stop();
  } else if (state_ == kMovieStatePlaying) {
    // While still preparing, the sound is left alone; Step starts it with the first picture.
    sound_->Play();
  }
}

void MovieKitPlayer::SetOutputVolume(std::int32_t volume) {
  volume_ = volume;
  if (sound_ != nullptr) sound_->SetVolume(SoundVolumeFromAdxtVolume(volume));
}

void MovieKitPlayer::Step() {
  if (state_ != kMovieStatePreparing && state_ != kMovieStatePlaying) return;
  if (paused_) return;
  // Multiplying the count, rather than adding up steps, keeps rounding errors from piling up.
  const double clock = static_cast<double>(steps_) * step_seconds_;
  // A picture still held by the game keeps the decoder where it is.
  if (!frame_out_) {
    if (!next_ready_ && !input_done_) {
      next_ready_ = decoder_->DecodeNextFrame();
      if (next_ready_) {
        next_time_ = decoder_->frame_time();
      } else {
        input_done_ = true;
        WarnOfDamage();
      }
    }
    // With 30 pictures a second and 60 steps, picture 1 (0.033 s) is decoded at step 1 (0.017 s),
    // waits, and goes out at step 2.
    if (next_ready_ && next_time_ <= clock + kDueSlack) {
      current_ = {1, next_number_++, decoder_->frame_width(), decoder_->frame_height(), next_time_};
      frame_out_ = true;
      frame_held_ = true;
      next_ready_ = false;
      shown_until_ = next_time_ + decoder_->frame_duration();
      if (state_ == kMovieStatePreparing) {
        state_ = kMovieStatePlaying;
        if (sound_ != nullptr) sound_->Play();
      }
    } else if (input_done_ && !next_ready_ && clock >= shown_until_) {
      End();
      return;
    }
  }
  FeedSound();
  ++steps_;
}

// Runs once per file, since input_done_ bars further decoding. The decoder's own error text goes
// before the fault count.
void MovieKitPlayer::WarnOfDamage() const {
  const int faults = decoder_->damage_count();
  if (decoder_->error().empty() && faults == 0) return;
  const std::string why = !decoder_->error().empty()
                              ? decoder_->error()
                              : "cut short or broken: " + std::to_string(faults) + " faults in its data";
  LogWarning("the movie %s is damaged (%s); it played up to %.2f s", file_.string().c_str(), why.c_str(),
             decoder_->frame_time());
}

void MovieKitPlayer::FeedSound() {
  if (sound_ == nullptr) return;
  const std::vector<std::int16_t> samples = decoder_->TakeAudio();
  sound_->Queue(samples);
  sound_->Fill();
}

void MovieKitPlayer::End() {
  sound_.reset();
  state_ = kMovieStateEnded;
}

const MovieFrameInfo* MovieKitPlayer::GetCurrentFrame() const { return frame_out_ ? &current_ : nullptr; }

void MovieKitPlayer::ReleaseCurrentFrame() {
  // frame_held_ stays set, so the picture can still be converted after its release.
  frame_out_ = false;
  current_.ready = 0;
}

bool MovieKitPlayer::ConvertArgb8888(std::uint8_t* destination, std::int32_t pitch, std::int32_t width,
                                     std::int32_t height) {
  // With next_ready_ set, the decoder already holds a later picture than the one handed out.
  if (decoder_ == nullptr || !frame_held_ || next_ready_) return false;
  return decoder_->ConvertToArgb8888(destination, pitch, width, height);
}

void MovieKitPlayer::GetTime(std::int64_t* count, std::int64_t* unit) const {
  // Step 90 at 60 refreshes a second gives 1500000.
  if (count != nullptr) *count = std::llround(static_cast<double>(steps_) * step_seconds_ * kTimeUnit);
  if (unit != nullptr) *unit = kTimeUnit;
}

}  // namespace kwal::platform
