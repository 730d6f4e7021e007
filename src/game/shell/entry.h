#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kwal::platform {
class ReplayKeyboard;
}

namespace kwal {

// Called after each frame step of the message loop (after the step's
// screenshots), with the step's number counted from 0. A program that embeds
// the game (a benchmark) drives or watches the running game from here.
using FrameStepObserver = std::function<void(std::uint64_t step)>;

// The program's entry: parses the command line, builds the application and
// runs it until the window closes. Returns the process exit code.
int KwalMain(int argc, char** argv, const FrameStepObserver& observer = {});

// While KwalMain plays a key replay (--replay), the keyboard playing it;
// null otherwise. A program that embeds the game (the replay typist) adds
// keys through it as it watches the game.
platform::ReplayKeyboard* RunningReplayKeyboard();

// The program that shows the game's message boxes: the game's own executable,
// which main() gives. A game run inside another program (a test) has none,
// and its boxes go to the log.
void SetMessageBoxProgram(std::string program);

}  // namespace kwal
