#pragma once
// The movie kit's player: plays one movie file at a time, its pictures by a
// clock that moves one display refresh per Step, its sound through a
// streaming buffer of the sound device. The game asks it each frame for the
// picture due, converts that into a texture and releases it.
//
// States, as the game reads them:
//   0 stopped (nothing started), 1 preparing (started, nothing shown yet),
//   2 playing, 3 ended (played out; also a file that cannot be played,
//   which ends at once, black and silent, with a warning in the log).
// A file damaged further in (cut short, or with damaged packets) plays what
// can be read and, at its end, is named in one warning of the log.
// Above 1 the pictures are on screen.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/audio_device.h"
#include "platform/movie/movie_decoder.h"
#include "platform/movie/movie_sound.h"

namespace kwal::platform {

inline constexpr std::int32_t kMovieStateStopped = 0;
inline constexpr std::int32_t kMovieStatePreparing = 1;
inline constexpr std::int32_t kMovieStatePlaying = 2;
inline constexpr std::int32_t kMovieStateEnded = 3;

// The output volume in tenths of a decibel: 0 full, -960 silent.
inline constexpr std::int32_t kMovieVolumeMin = -960;

// What the player says of the picture it hands out. `ready` is non-zero
// while a picture is handed out.
struct MovieFrameInfo {
  std::int32_t ready = 0;
  std::int32_t number = 0;  // counted from 0 in display order
  std::int32_t width = 0;
  std::int32_t height = 0;
  double time = 0.0;  // seconds from the first picture
};

class MovieKitPlayer {
 public:
  // `display_rate`: refreshes per second, the clock's step. `sound` may be
  // null: the movie then plays silent.
  MovieKitPlayer(SoundDevice* sound, double display_rate);
  ~MovieKitPlayer();
  MovieKitPlayer(const MovieKitPlayer&) = delete;
  MovieKitPlayer& operator=(const MovieKitPlayer&) = delete;

  // Stops what plays and starts `file` (preparing), or ends at once when it
  // cannot be played.
  void StartFile(const std::filesystem::path& file);
  void Stop();
  void Pause(bool paused);
  bool paused() const { return paused_; }
  void SetOutputVolume(std::int32_t volume);
  std::int32_t output_volume() const { return volume_; }

  // One display refresh: the pictures due by the clock are decoded (the
  // last of them is handed out), the sound buffer is refilled, and the
  // clock moves on (not while paused).
  void Step();
  // The picture handed out since the last release; null when none is.
  const MovieFrameInfo* GetCurrentFrame() const;
  void ReleaseCurrentFrame();
  // The picture last handed out, scaled into `width` x `height` A8R8G8B8
  // texels at `pitch` bytes per row. False when there is none.
  bool ConvertArgb8888(std::uint8_t* destination, std::int32_t pitch, std::int32_t width,
                       std::int32_t height);

  std::int32_t GetState() const { return state_; }
  // The play time as a count of 1/unit seconds.
  void GetTime(std::int64_t* count, std::int64_t* unit) const;

 private:
  void End();
  void FeedSound();
  void WarnOfDamage() const;

  SoundDevice* const sound_device_;
  const double step_seconds_;
  std::unique_ptr<MovieDecoder> decoder_;
  std::filesystem::path file_;  // the file decoder_ reads
  std::unique_ptr<MovieSound> sound_;
  std::int32_t state_ = kMovieStateStopped;
  std::int32_t volume_ = 0;
  bool paused_ = false;
  // Refreshes counted since the start; the clock is steps_ refreshes.
  std::int64_t steps_ = 0;
  // The decoder holds a picture not handed out yet, due at next_time_.
  bool next_ready_ = false;
  bool input_done_ = false;
  double next_time_ = 0.0;
  std::int32_t next_number_ = 0;
  // When the last picture handed out leaves the screen.
  double shown_until_ = 0.0;
  MovieFrameInfo current_;
  bool frame_out_ = false;
  bool frame_held_ = false;
};

}  // namespace kwal::platform
