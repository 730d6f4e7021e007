/*
 * Records what the pause code draws as lines of text, and drives the pause tests one frame at a
 * time on keys pushed into two keyboard channels. While a PauseDrawRecorder lives, its table of
 * functions stands in for the pause draw calls and fills two lists shared by the whole file, so
 * only one recorder can be in use at a time. PauseTest connects the channels in SetUp, and its key
 * helpers go through KeyFrame, which queues the keys, polls the input and then runs the frame.
 */
#include "game/pause/pause_fixture.h"

#include <cstdio>

#include "app/input/keyboard_channels.h"
#include "app/input/pads.h"
#include "app/loading/archive_files.h"
#include "app/pause/pause_state.h"
#include "app/scenes/scene_machine.h"
#include "gamestate/play_kind.h"
#include "gamestate/stage_number.h"
#include "stage/event/event_script_state.h"
#include "stage/side_record.h"

namespace kwal::testing {
namespace {

// Kept at file level because the draw table holds plain functions, which have no recorder object
// to write to.
std::vector<std::string> g_draw_lines;
std::vector<SpriteBlock> g_blocks;

std::string Number(float value) {
  // "%g" drops trailing zeros and keeps six significant digits: 1.0f becomes "1" and 316.5f
  // "316.5". Expected lines must be written that way.
  char text[32];
  std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
  return text;
}

// The tail shared by the sprite lines. For 320, 240, 0.5, scales 1 and 1, alpha 1 and immediate 1
// it gives " at 320,240 z 0.5 scale 1x1 alpha 1 at once".
std::string Common(float x, float y, float z, float scale_x, float scale_y, float alpha, int immediate) {
  return " at " + Number(x) + "," + Number(y) + " z " + Number(z) + " scale " + Number(scale_x) + "x" +
         Number(scale_y) + " alpha " + Number(alpha) + (immediate != 0 ? " at once" : " queued");
}

void RecordPutSprite(int immediate, std::uint16_t anchor_flags, int sprite, float x, float y, float z,
                     float scale_x, float scale_y, float alpha) {
  g_draw_lines.push_back("PutSprite " + std::to_string(sprite) + " anchor " + std::to_string(anchor_flags) +
                         Common(x, y, z, scale_x, scale_y, alpha, immediate));
}

// The anchor and the immediate flag come late in this signature, unlike in RecordPutSprite, but
// the line puts them in the same places.
void RecordPutSpriteEx(std::uint32_t argb, std::int16_t rotation, int sprite, float x, float y, float z,
                       float scale_x, float scale_y, std::uint16_t anchor_flags, float alpha, int immediate) {
  char colour[16];
  std::snprintf(colour, sizeof(colour), "%08X", argb);
  g_draw_lines.push_back("PutSpriteEx " + std::to_string(sprite) + " anchor " + std::to_string(anchor_flags) +
                         " colour " + colour + " rotation " + std::to_string(rotation) +
                         Common(x, y, z, scale_x, scale_y, alpha, immediate));
}

// There is no sprite number here, so the size identifies the sprite; a null definition is recorded
// as "null" and not read.
void RecordPutSpriteDef(int immediate, std::uint16_t anchor_flags, const FreeSpriteDef* definition, float x,
                        float y, float z, float scale_x, float scale_y, float alpha) {
  const std::string size = definition != nullptr
                               ? std::to_string(definition->width) + "x" + std::to_string(definition->height)
                               : "null";
  g_draw_lines.push_back("PutSpriteDef " + size + " anchor " + std::to_string(anchor_flags) +
                         Common(x, y, z, scale_x, scale_y, alpha, immediate));
}

// The block is copied, so a test can inspect it after the caller's own is gone. The line carries
// no details; they are in the copy. A block without a texture returns -1 but is still recorded.
int RecordDrawSpriteParam(const SpriteBlock* block) {
  g_blocks.push_back(*block);
  g_draw_lines.push_back("KzDrawSpriteParam");
  return block->texture != nullptr ? 0 : -1;
}

constexpr PauseDrawCalls kRecorder = {RecordPutSprite, RecordPutSpriteEx, RecordPutSpriteDef,
                                      RecordDrawSpriteParam};

}  // namespace

PauseDrawRecorder::PauseDrawRecorder() {
  Clear();
  SetPauseDrawCalls(&kRecorder);
}

PauseDrawRecorder::~PauseDrawRecorder() {
  // The table is withdrawn before the lists are emptied, so no later draw lands in them.
  SetPauseDrawCalls(nullptr);
  Clear();
}

// The swap empties the shared list, so each call returns only the lines since the last one. The
// blocks stay until Clear.
std::vector<std::string> PauseDrawRecorder::Take() {
  std::vector<std::string> lines;
  lines.swap(g_draw_lines);
  return lines;
}

const std::vector<SpriteBlock>& PauseDrawRecorder::blocks() const { return g_blocks; }

void PauseDrawRecorder::Clear() {
  g_draw_lines.clear();
  g_blocks.clear();
}

void PauseTest::SetUp() {
  GameFrameTest::SetUp();
  // A whole-program run earlier in the same process may have ended with its
  // game paused; these tests start from a game that is not.
  ResetPause();
  ASSERT_EQ(InitKeyboardInput(app_->input_block, {&local_, &network_}, host_.Hooks(), &app_->panels), 0);
}

void PauseTest::TearDown() {
  // The keyboard input was given parts of app_ in SetUp, so it is shut down before the base
  // fixture's TearDown. The settings below are global and would carry into the next test.
  ShutdownKeyboardInput();
  app_->panels = nullptr;
  ClearArchiveReadError();
  SetPlayKind(0);
  SetEventSkipFlag(0);
  SetStageNumber(0);
  SetPlayerPad(0, -1);
  SetPlayerPad(1, -1);
  ResetPause();
  GameFrameTest::TearDown();
}

// Presses are queued before releases and both before the poll, so a key in both lists goes down
// and up within one frame. Channel 0 is the local keyboard; any other value means the network one.
std::vector<std::string> PauseTest::KeyFrame(std::initializer_list<std::uint8_t> down,
                                             std::initializer_list<std::uint8_t> up, int channel) {
  for (std::uint8_t key : down) {
    if (channel == 0) {
      local_.Press(key);
    } else {
      static_cast<void>(network_.buffer.Push(key, true, 0));
    }
  }
  for (std::uint8_t key : up) {
    if (channel == 0) {
      local_.Release(key);
    } else {
      static_cast<void>(network_.buffer.Push(key, false, 0));
    }
  }
  PollInput();
  return Frame();
}

// Two frames, so that the key is seen held in one poll before the next sees it released.
void PauseTest::PressAndRelease(std::uint8_t key, int channel) {
  KeyFrame({key}, {}, channel);
  KeyFrame({}, {key}, channel);
}

void PauseTest::IdleFrames(int count) {
  for (int i = 0; i < count; ++i) KeyFrame({});
}

void PauseTest::StartStage() {
  EnterSceneNow(kSceneStagePlay);
  SetSidePlayState(0, 6);
  SetPlayerPad(0, 0);
  // With these two keyless frames done, a caller's first key falls on the third frame after the
  // scene is entered.
  IdleFrames(2);
}

}  // namespace kwal::testing
