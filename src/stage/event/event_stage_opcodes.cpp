// Opcodes that set values of the stage: the stage world (floor height, far
// clip, the render flags' volume-texture bits), the screen state, the stage phase,
// the player count, the gun display, the pause and the continue; and the
// screen effects built with the screen fade and the record's depth of field.
#include <cstddef>

#include "app/pause/pause_state.h"
#include "app/scenes/game_globals.h"
#include "gamestate/progress_flags.h"
#include "gamestate/screen_effect_events.h"
#include "gamestate/stage_number.h"
#include "render3d/render_core.h"
#include "stage/camera/camera_task.h"
#include "stage/event/event_handlers.h"
#include "stage/screen_fade_events.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr std::uint32_t kContinueAllowedFlag = 0x2;
constexpr int kLastJoinableChapter = 4;
constexpr int kPlayerCountBoth = 2;

}  // namespace

void EventStageSetting(const EventRecord& record) {
  StagePlayGlobals& globals = GetStagePlayGlobals();
  switch (record.opcode) {
    case 18:
      globals.floor_height = ReadEventFloat(record.Word(1));
      break;
    case 21:
      globals.screen_state = static_cast<std::uint8_t>(record.Word(1));
      globals.gun_display = 0;
      break;
    case 29:
      SetCameraFarClip(ReadEventFloat(record.Word(1)));
      break;
    case 39:
      KzSetVolumeTextureFlags(record.Word(1) != 0);
      break;
    case 71:
      SetSubStageNumber(static_cast<std::uint16_t>(record.Half(1)));
      globals.stage_phase_counter = 0;
      UnlockStageAchievements();
      break;
    case 121:
      GetSideGlobals().player_count_mode = kPlayerCountBoth;
      break;
    case 122:
      globals.gun_display = record.Word(1);
      break;
    case 123:
      DisallowPause();
      break;
    case 125:
      if (GetStagePosition().chapter_counter > kLastJoinableChapter) GameFlags &= ~kContinueAllowedFlag;
      break;
    default:
      break;
  }
  if (GetEventScriptState().stopped) return;
  AdvanceEventScript(record);
}

// The screen-effect records are run by their own code, which answers how
// far the script moves (0: the record or its data lie outside the file).
void EventScreenEffect(const EventRecord& record) {
  const std::span<const std::uint8_t> bytes = record.Bytes();
  std::size_t advance = 0;
  switch (record.opcode) {
    case 30:
      advance = RunEventSetDof(bytes, record.image);
      break;
    case 31:
      advance = RunEventSetDof2(bytes, record.image, &CameraViewDepth);
      break;
    case 32:
      advance = RunEventChangeDof(bytes, record.image);
      break;
    case 33:
      advance = RunEventSetGreyScaleColour(bytes, record.image);
      break;
    case 34:
      advance = RunEventChangeGreyScaleColour(bytes, record.image);
      break;
    case 35:
      advance = RunEventSetOverlap(bytes);
      break;
    case 36:
      advance = RunEventOverlapPicPut(bytes);
      break;
    case 37:
      advance = RunEventOverlapPicPutOff(bytes);
      break;
    case 38:
      advance = RunEventMotionBlur(bytes);
      break;
    default:
      break;
  }
  if (advance == 0) {
    StopEventScriptOnDamage("a screen-effect record's parameter block lies outside the event file");
    return;
  }
  AdvanceEventScript(record);
}

}  // namespace kwal
