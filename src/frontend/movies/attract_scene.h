#pragma once
// Scene 4, the attract: the title movie of the display language full screen,
// its caption cues (for the languages 3 to 6 only) and a timed picture that
// fades in at 148 seconds, holds and fades out within a second. The end of
// the movie leads to the title through the next-scene table; a start press
// returns to it by the scene machine's attract rule.

#include <array>
#include <cstdint>

#include "app/movie/movie_player.h"
#include "engine/task_system.h"
#include "stage/subtitles/movie_sprite_cue.h"

namespace kwal {

inline constexpr int kAttractCueCount = 23;

// The attract movie of a display language.
const char* AttractMovieFor(int language);

// The timed picture at frame count `n` (after adding one) at frame rate
// `rate`: its alpha and depth; false while it is not drawn.
bool AttractPictureAt(std::int32_t n, std::int32_t rate, float* alpha, float* depth);

// Set when the attract movie has ended; cleared before the scene's tasks run.
std::uint8_t& AttractMovieEnded();

class AdvertiseTask : public virtual SystemTask2 {
 public:
  AdvertiseTask();
  ~AdvertiseTask() override;
  void loop();
  void Finish();

  SYSTEM_TASK* children = nullptr;
};

class AdverMovieTask : public virtual SystemTask2 {
 public:
  AdverMovieTask();
  ~AdverMovieTask() override;
  void ctrl();

  MoviePlayerRecord player;
  std::int32_t frames = 0;
  std::array<MovieSpriteCue, kAttractCueCount> cues{};
  bool captioned = false;
};

class AdverSprPutTask : public virtual SystemTask2 {
 public:
  AdverSprPutTask();
  void Ctrl();

  std::int32_t frames = 0;
};

}  // namespace kwal
