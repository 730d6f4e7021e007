#pragma once
// A started game (the game-frame fixture) whose two keyboard channels are
// fed by scripted keyboards, so that the pause, the quit dialog and the pads
// behind them are driven by key presses frame by frame, and whose pause and
// fade drawing is written down instead of drawn.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/input/keyboard_fixture.h"
#include "app/pause/pause_draw_calls.h"
#include "game/scenes/game_frame_fixture.h"

namespace kwal::testing {

// Puts a recorder in place of the pause's 2D calls while it lives. Each call
// is written as one line, for example
//   "PutSprite 148 anchor 5 at 200,192 z 2e-05 scale 1x1 alpha 1 queued".
class PauseDrawRecorder {
 public:
  PauseDrawRecorder();
  ~PauseDrawRecorder();
  PauseDrawRecorder(const PauseDrawRecorder&) = delete;
  PauseDrawRecorder& operator=(const PauseDrawRecorder&) = delete;

  // The calls so far, and forgets them.
  std::vector<std::string> Take();
  // The sprite blocks drawn at once so far.
  const std::vector<SpriteBlock>& blocks() const;
  void Clear();
};

class PauseTest : public GameFrameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One update as the application runs it: both keyboards polled, then the
  // game frame. The keys go down (`down`) and up (`up`) in this frame.
  std::vector<std::string> KeyFrame(std::initializer_list<std::uint8_t> down,
                                    std::initializer_list<std::uint8_t> up = {}, int channel = 0);
  // A key that goes down in one frame and up in the next.
  void PressAndRelease(std::uint8_t key, int channel = 0);
  // Frames without keys.
  void IdleFrames(int count);

  // Stage play with player 0 playing on pad 0, past the frames in which the
  // pause may not open yet.
  void StartStage();

  FakeKeyboardDevice local_;
  FakeNetworkClient network_;
  FakeHost host_;
  PauseDrawRecorder draws_;
};

}  // namespace kwal::testing
