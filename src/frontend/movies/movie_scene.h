#pragma once
// Scene 17, the movie: the cinema movie full screen with its 69 subtitle
// cues, each shown exactly while the movie's play time lies in its range. A
// decide press starts a half-second fade to black, after which the scene
// ends (a second press changes nothing); the movie pauses with the game and
// goes on where it stopped. The next-scene table leads to the main menu.

#include <array>
#include <cstdint>

#include "app/movie/movie_player.h"
#include "engine/task_system.h"
#include "stage/subtitles/movie_sprite_cue.h"

namespace kwal {

inline constexpr int kMovieSubtitleCount = 69;
inline constexpr const char kCinemaMovie[] = "MVI\\MRTCINEMA.SFD";

struct MovieSubtitleRow {
  std::int32_t start_ms;
  std::int32_t end_ms;
};
// Row k shows sprite 384 + k.
const std::array<MovieSubtitleRow, kMovieSubtitleCount>& MovieSubtitleRows();

// The skip and the pause of the movie.
struct MovieControl {
  std::int32_t skip_countdown = -1;  // -1: not skipping
  std::int32_t paused = 0;
};
struct MovieControlStep {
  bool resume = false;       // resume the movie
  bool pause = false;        // pause the movie
  float fade_alpha = -1.0f;  // the black cover, negative for none
  bool done = false;         // the scene ends
};
// One frame: the game paused or not, a decide press of either player, the
// movie ended, at `rate` frames a second.
MovieControlStep StepMovieControl(MovieControl& control, bool game_paused, bool decide, bool movie_ended,
                                  std::int32_t rate);

// Set when the movie task has ended; cleared when the scene's tasks are made.
std::uint8_t& MovieDone();

class MovieModeTask : public virtual SystemTask2 {
 public:
  MovieModeTask();
  ~MovieModeTask() override;
  void loop();

  SYSTEM_TASK* children = nullptr;
};

class MovieTask : public virtual SystemTask2 {
 public:
  MovieTask();
  ~MovieTask() override;
  void ctrl();
  void disp();

  MovieControl control;
  MoviePlayerRecord player;
  std::array<MovieSpriteCue, kMovieSubtitleCount> cues{};
  bool subtitled = false;
};

}  // namespace kwal
