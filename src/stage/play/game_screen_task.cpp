/*
 * Steps the stage's screen state and draws the black and white layers that follow from it. ctrl
 * compares the shared screen_state with seen_state_, runs Enter on a change, then sets the play
 * and control flags and the bar positions for that state. A state that passes into another writes
 * the successor back to screen_state, and the next run of ctrl picks it up as a change.
 * DrawScreenLayer changes none of this: it turns the stored bar positions and fade values into
 * sprites.
 */
#include "stage/play/game_screen_task.h"

#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/task_state.h"
#include "render2d/sprite_put.h"
#include "stage/event/event_script_state.h"
#include "stage/play/edition_mark.h"
#include "stage/play/stage_build.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr std::uint32_t kQuietLoadingFlag = 0x4;
constexpr std::uint32_t kNoScreenFrameFlag = 0x8;
constexpr std::uint32_t kScreenLayerOffFlag = 0x10;
constexpr int kBarFrames = 40;
constexpr float kBarStep = 1.6f;  // 64 pixels over the 40 frames
// 416 plus the bar height of 64 is 480, the position MovingBars reaches at the full counter.
constexpr float kLetterboxBottom = 416.0f;
constexpr int kFullMagazine = 6;
constexpr int kAttractDemoScene = 7;

// Sprite 62 is a small square: scaled 80 x 60 it covers the screen, 80 x 8 it
// is a bar.
constexpr int kSquareSprite = 62;
constexpr int kSkipPromptSprite = 153;
constexpr std::uint16_t kAnchorTopLeft = 5;
constexpr float kBarDepth = 0.101f;
constexpr float kFadeDepth = 0.1f;
constexpr float kDisplayDepth = 0.0001f;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// DrawScreenLayer reads the pair as a code: two different values are two bars, -1 twice is no
// bars, and another equal pair is a full black screen.
void Bars(float top, float bottom) {
  StagePlayGlobals& globals = GetStagePlayGlobals();
  globals.bar_top = top;
  globals.bar_bottom = bottom;
}

// Counter 0 gives tops of -64 and 480, just off the 480-line screen; counter 40 gives h = 64 and
// so 0 and 416, the letterbox.
void MovingBars(int counter) {
  const float h = kBarStep * static_cast<float>(counter);
  Bars(h - 64.0f, 480.0f - h);
}

// The flags are separate because control can be on while play is not: play_active gates the play
// clock, player_control the pads and the play time count.
void SetPlay(bool active, bool control) {
  GetPlayClock().play_active = active ? 1 : 0;
  GetStagePlayGlobals().player_control = control ? 1 : 0;
}

}  // namespace

// seen_state_ is read before the reset in the body, so if the reset leaves a different state, the
// first ctrl run handles it as a change.
GameScreenTask::GameScreenTask() : seen_state_(GetStagePlayGlobals().screen_state) {
  ResetScreenState();
  AddState(this, &GameScreenTask::ctrl, 0, "&GameScreenTask::ctrl", this);
}

// Play, then black, then kScreenPrevious leads back to play: entering black stores play, and
// leaving black stores nothing over it.
void GameScreenTask::Enter(std::uint8_t state) {
  StagePlayGlobals& globals = GetStagePlayGlobals();
  // Full black is not remembered as the state to go back to.
  if (seen_state_ != kScreenBlack) globals.previous_screen_state = seen_state_;
  // Opening starts with the bars fully in and counts down, closing starts with them off screen and
  // counts up.
  if (state == kScreenBarsOpening) globals.screen_counter = kBarFrames;
  if (state == kScreenBarsClosing) globals.screen_counter = 0;
  seen_state_ = state;
}

void GameScreenTask::ctrl() {
  StagePlayGlobals& globals = GetStagePlayGlobals();
  // This has to come before the switch, since the moving bar states rely on the counter that Enter
  // sets.
  if (globals.screen_state != seen_state_) Enter(globals.screen_state);
  // While this is false the bar counter stands still, but the bars keep being placed where they
  // are.
  const bool unpaused = IsTopStateBelow(1);
  switch (globals.screen_state) {
    case kScreenControlOn:
      SetPlay(false, true);
      // The letterbox state leaves player_control alone, so the control given here lasts under the
      // bars.
      globals.screen_state = kScreenLetterbox;
      break;
    case kScreenBarsOpening:
      SetPlay(true, true);
      if (unpaused && globals.screen_counter > 0) --globals.screen_counter;
      MovingBars(globals.screen_counter);
      if (globals.screen_counter <= 0) globals.screen_state = kScreenPlay;
      break;
    case kScreenPlay:
      GetPlayClock().play_active = 1;
      Bars(-1.0f, -1.0f);
      break;
    case kScreenBarsClosing:
      SetPlay(false, false);
      if (unpaused && globals.screen_counter < kBarFrames) ++globals.screen_counter;
      MovingBars(globals.screen_counter);
      if (globals.screen_counter >= kBarFrames) {
        // The state changes in the same run, so the refill of both sides happens once per closing.
        GetSideRecord(0).magazine = kFullMagazine;
        GetSideRecord(1).magazine = kFullMagazine;
        globals.screen_state = kScreenLetterbox;
      }
      break;
    case kScreenLetterbox:
      GetPlayClock().play_active = 0;
      if ((GameFlags & kQuietLoadingFlag) != 0) {
        Bars(-1.0f, -1.0f);
      } else {
        Bars(0.0f, kLetterboxBottom);
      }
      break;
    case kScreenControlOff:
      SetPlay(false, false);
      globals.screen_state = kScreenLetterbox;
      break;
    case kScreenResumePlay:
      SetPlay(true, true);
      globals.screen_state = kScreenPlay;
      break;
    case kScreenPrevious:
      globals.screen_state = globals.previous_screen_state;
      break;
    case kScreenBlack:
      // Equal values other than -1 make DrawScreenLayer cover the whole screen.
      Bars(0.0f, 0.0f);
      break;
    default:  // kScreenNoBars and anything else
      Bars(-1.0f, -1.0f);
      break;
  }
  // Done after the switch so that a control change made above reaches the pads in the same run.
  SetPadInputBlock(globals.player_control == 0);
}

void CreateGameScreenTask(SYSTEM_TASK* list) { CreateTask<GameScreenTask>(list, list->prev, list); }

void DrawScreenLayer() {
  if ((GameFlags & kScreenLayerOffFlag) != 0) return;
  const StagePlayGlobals& globals = GetStagePlayGlobals();
  if (globals.fade_kind == 1 || globals.fade_kind == 2) {
    PutSpriteEx(globals.fade_kind == 1 ? kBlack : kWhite, 0, kSquareSprite, 0.0f, 0.0f, kFadeDepth, 80.0f,
                60.0f, kAnchorTopLeft, globals.fade_alpha, 0);
    if (globals.edition_mark == 1) DrawEditionMark();
  }
  if (globals.bar_top != globals.bar_bottom) {
    for (float y : {globals.bar_top, globals.bar_bottom}) {
      PutSpriteEx(kBlack, 0, kSquareSprite, 0.0f, y, kBarDepth, 80.0f, 8.0f, kAnchorTopLeft, 1.0f, 0);
    }
  } else if (globals.bar_top != -1.0f) {
    PutSpriteEx(kBlack, 0, kSquareSprite, 0.0f, 0.0f, kBarDepth, 80.0f, 60.0f, kAnchorTopLeft, 1.0f, 0);
  }
  // The skip prompt stays away during time mode's result steps (11 and 12) and the game-save steps
  // (17 and 18).
  const int state = GetPlayState().state;
  const bool mode_sequence = state == 11 || state == 12 || state == 17 || state == 18;
  // The prompt shows for 45 of every 60 event scene frames. StatePlay advances that counter under
  // the same test as the play clock, so the blinking stops with it.
  if (GetEventSkipState().skippable != 0 && GetCurrentScene() != kAttractDemoScene && !mode_sequence &&
      (GameFlags & kNoScreenFrameFlag) == 0 && globals.event_scene_frames % 60 < 45) {
    PutSprite(0, kAnchorTopLeft, kSkipPromptSprite, 384.0f, 32.0f, kDisplayDepth, 1.0f, 1.0f, 1.0f);
  }
}

}  // namespace kwal
