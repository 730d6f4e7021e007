#pragma once
// A stage started from the command line ("--stage N"): the boot goes straight
// into the stage-play scene with that stage, as a mode selection would, with
// three credits and three lives for side 0. A story stage (0 to 5) starts its
// chapter, so that the stage flow goes on to the next story stage. It plays
// as a quick story does: the network keyboard is read, so a second player
// can join from tools/netkey. "--event-scene E" starts the stage at its
// event scene E, as the stage select does. Stage 7, the endings, starts as
// the stage select starts it: the ending start in place of a stage build,
// which plays the ending the play so far chooses. "--time-mode" plays it in time
// mode: a clock in place of lives and no credits, since time mode offers no
// continue; its game over goes on to the ranking name entry.

#include <cstdint>

namespace kwal {

inline constexpr std::int16_t kLastCommandLineStage = 87;

inline constexpr std::int16_t kLastCommandLineEventScene = 255;

struct CommandLineStageStart {
  std::int16_t stage = 0;
  std::int16_t event_scene = 0;
  bool time_mode = false;

  bool operator==(const CommandLineStageStart&) const = default;
};

void EnterCommandLineStage(std::int16_t stage, std::int16_t event_scene = 0, bool time_mode = false);

// The stage start asks once for the event scene "--event-scene" named; 0
// (every stage's first scene) when none was asked for or it was taken.
std::int16_t TakeCommandLineEventScene();
// The stage start asks once whether the command line started the endings.
bool TakeCommandLineEnding();

}  // namespace kwal
