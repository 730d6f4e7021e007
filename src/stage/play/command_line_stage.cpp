#include "stage/play/command_line_stage.h"

#include "gamestate/stage_flow.h"
#include "platform/log.h"
#include "stage/event/event_script_state.h"

namespace kwal {
namespace {

constexpr std::int32_t kCredits = 3;
constexpr int kLives = 3;
constexpr int kLastChapter = 5;

}  // namespace

void EnterCommandLineStage(std::int16_t stage) {
  platform::LogInfo("starting stage %d", stage);
  StagePosition& position = GetStagePosition();
  position = StagePosition{};
  position.chapter_counter = static_cast<std::int16_t>(stage <= kLastChapter ? stage : 0);
  EnterModeStage(kCredits, stage, kLives);
}

}  // namespace kwal
