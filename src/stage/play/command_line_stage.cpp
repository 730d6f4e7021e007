#include "stage/play/command_line_stage.h"

#include "app/input/pads.h"
#include "gamestate/game_vars.h"
#include "gamestate/stage_flow.h"
#include "platform/log.h"
#include "stage/event/event_script_state.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr std::int32_t kCredits = 3;
constexpr int kLives = 3;
constexpr int kLastChapter = 5;
// The quick-game menu's choice: the network keyboard is read only while it
// is set; 0 is the quick story, two players on one stage.
constexpr std::int32_t kQuickGameChoiceVar = 1;
constexpr std::int32_t kQuickStory = 0;

// The event scene the next stage start begins at; 0 when it begins as
// every stage does.
std::int16_t g_start_event_scene = 0;
bool g_start_ending = false;

}  // namespace

void EnterCommandLineStage(std::int16_t stage, std::int16_t event_scene, bool time_mode) {
  platform::LogInfo("starting stage %d", stage);
  StagePosition& position = GetStagePosition();
  position = StagePosition{};
  position.chapter_counter = static_cast<std::int16_t>(stage <= kLastChapter ? stage : 0);
  SetGameVar(kQuickGameChoiceVar, kQuickStory);
  // Side 1 takes the second keyboard's pad, as a start press on the title
  // would give it, so that it can join with that keyboard's start key.
  SetPlayerPad(1, 1);
  // Player 0 plays on the first pad, as the title's start press would have
  // given it (the screens of the stage, such as the results, read it).
  SetPlayerPad(0, 0);
  EnterModeStage(time_mode ? 0 : kCredits, stage, kLives);
  GetStagePlayGlobals().play_mode = time_mode ? kPlayModeTime : kPlayModeNormal;
  g_start_event_scene = event_scene;
  g_start_ending = stage == kEndingStage;
}

std::int16_t TakeCommandLineEventScene() {
  const std::int16_t event_scene = g_start_event_scene;
  g_start_event_scene = 0;
  return event_scene;
}

bool TakeCommandLineEnding() {
  const bool ending = g_start_ending;
  g_start_ending = false;
  return ending;
}

}  // namespace kwal
