/*
 * Runs a route choice during a stage, from the opening animation through the typed word to the
 * stored decision. The constructor halts the play clock, resets the shared selection globals and
 * puts up two word boxes with their completion hook. ctrl then steps through its sub-states,
 * drawing by the frames spent in the current one. The choice arrives through SelectionGlobals and
 * leaves through StagePosition and the stage's route byte. The last sub-state gives back the
 * flags, clock and hook before the task removes itself.
 */
#include "stage/route/root_select_task.h"

#include <array>
#include <cmath>

#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/task_state.h"
#include "gamestate/hook_slots.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "render2d/sprite_put.h"
#include "stage/event/event_script_state.h"
#include "stage/route/display_table.h"
#include "stage/route/selection_words.h"
#include "stage/stage_play_globals.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

// No difficulty points and no screen layer while the selection runs.
constexpr std::uint32_t kSelectionPlayFlags = 0x210;
constexpr int kFramesPerSecond = 60;
// Must outlast the opening layouts, whose latest entry ends at frame 18.
constexpr int kOpeningFrames = 20;
constexpr int kDecideSound = 4;

constexpr int kLeftWordPosition = 1;
constexpr int kRightWordPosition = 4;

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kLabelText = 0xFF00230F;
constexpr std::uint32_t kLabelPlate = 0xFF5FB432;
constexpr float kDepth = 0.0001f;

constexpr int kCaptionSprite = 1367;
constexpr int kGunCaptionSprite = 1368;
constexpr int kPanelSprite = 1369;
constexpr int kLeftLabelSprite = 1365;
constexpr int kRightLabelSprite = 1366;
constexpr int kLabelPlateSprite = 1412;
// Each branch uses 20 consecutive sprites: 1370 to 1389 for the left and 1390 to 1409 for the
// right.
constexpr int kLeftBranchFirstSprite = 1370;
constexpr int kRightBranchFirstSprite = 1390;

// The opening's four layouts, in the order they are played.
constexpr std::array<DisplayEntry, 2> kOpeningPanel = {{
    {1411, 152.0f, 272.0f, 0.0f, 0.0f, 14, 4, kDisplayGrowY, 0},
    {kDisplayTableEnd, 0, 0, 0, 0, 0, 0, 0, 0},
}};
constexpr std::array<DisplayEntry, 2> kOpeningTitle = {{
    {1410, 320.0f, 32.0f, 0.0f, 0.0f, 10, 0, kDisplayGrowX, 0},
    {kDisplayTableEnd, 0, 0, 0, 0, 0, 0, 0, 0},
}};
// Kept as a single entry because DrawOpening may swap its sprite for the gun caption.
constexpr DisplayEntry kOpeningCaption = {kCaptionSprite, 320.0f, 48.0f, 0.0f, 0.0f, 10, 0, kDisplayGrowX, 0};
// The two plates slide 200 units inwards from opposite sides, the left one mirrored, over the same
// frames 8 to 18.
constexpr std::array<DisplayEntry, 3> kOpeningLabels = {{
    {kLabelPlateSprite, 24.0f, 232.0f, -176.0f, 0.0f, 18, 8, kDisplaySlideIn, 1},
    {kLabelPlateSprite, 432.0f, 232.0f, 632.0f, 0.0f, 18, 8, kDisplaySlideIn, 0},
    {kDisplayTableEnd, 0, 0, 0, 0, 0, 0, 0, 0},
}};

void Put(int sprite, std::uint16_t anchor, float x, float y, float scale, float alpha, std::uint32_t argb) {
  PutSpriteEx(argb, 0, sprite, x, y, kDepth, scale, scale, anchor, alpha, 0);
}

// Frame `frame` (0 to 19) of a branch's animation: its sprite and place.
void PutBranchFrame(bool right, int frame, float alpha) {
  // Left frames 0 to 9 sit at (200, 296), 10 to 18 at (272, 200) and 19 at (200, 200). Right
  // frames sit at (200, 320), except 7 to 18 at (264, 320).
  float x = 200.0f;
  float y = right ? 320.0f : 296.0f;
  if (right && frame >= 7 && frame <= 18) x = 264.0f;
  if (!right && frame >= 10 && frame <= 18) {
    x = 272.0f;
    y = 200.0f;
  }
  if (!right && frame == 19) y = 200.0f;
  Put((right ? kRightBranchFirstSprite : kLeftBranchFirstSprite) + frame, 5, x, y, 1.0f, alpha, kWhite);
}

// The chosen way drawn in 40 steps of two frames: its 20 frames, the frame
// where the way opens held beneath the later ones, then its last frame
// fading.
void DrawBranch(bool right, int frames) {
  // The cycle repeats every 80 frames. Frame 50 is step 25, so the last picture is drawn at (40 -
  // 25) / 20 = 0.75 alpha.
  const int step = frames % 80 / 2;
  if (step < 20) {
    // The held frame is the last one before the sprites move to their second position, so the
    // later frames are drawn over it.
    const int held = right ? 6 : 9;
    if (step > held) PutBranchFrame(right, held, 1.0f);
    PutBranchFrame(right, step, 1.0f);
  } else {
    PutBranchFrame(right, 19, static_cast<float>(40 - step) / 20.0f);
  }
}

}  // namespace

RootSelectTask::RootSelectTask() {
  GameFlags |= kSelectionPlayFlags;
  SelectionGlobals& selection = GetSelectionGlobals();
  // 300 frames, or five seconds at 60 per second. ctrl counts them down only once a word has been
  // chosen.
  selection.countdown = 5 * kFramesPerSecond;
  selection.choice_side = kChoiceNone;
  selection.chosen_count = 0;
  GetPlayClock().play_active = 0;
  GetStagePlayGlobals().player_control = 1;
  ApplySelectionWordSettings();
  CreateRootSelectWordbox(kLeftWordPosition);
  CreateRootSelectWordbox(kRightWordPosition);
  SetWordCompleteHook(&RouteSelectionWordHook);
  AddState(this, &RootSelectTask::ctrl, 0, "&RootSelectTask::ctrl", this);
}

// The frame count restarts with each sub-state. When called from ctrl while frames are counting,
// the increment at its end still follows, so the new sub-state first draws at frame 1.
void RootSelectTask::Enter(int state) {
  sub_state = state;
  sub_state_frames = 0;
}

void RootSelectTask::DrawOpening() const {
  const int t = sub_state_frames;
  PlayDisplayTable(kOpeningPanel, t, kWhite);
  PlayDisplayTable(kOpeningTitle, t, kWhite);
  DisplayEntry caption = kOpeningCaption;
  if (IsGunPad(-1)) caption.sprite = kGunCaptionSprite;
  // The one-entry span has no end entry; the span's own length stops the loop.
  PlayDisplayTable(std::span(&caption, 1), t, kWhite);
  PlayDisplayTable(kOpeningLabels, t, kLabelText);
}

void RootSelectTask::DrawChoosing() const {
  const SelectionGlobals& selection = GetSelectionGlobals();
  const bool chosen = selection.chosen_count > 0;
  // Both flags need a finished choice, so until then both labels are drawn small and steady.
  const bool right_chosen = chosen && selection.choice_side == kChoiceRight;
  const bool left_chosen = chosen && selection.choice_side == kChoiceLeft;
  if (chosen) DrawBranch(right_chosen, sub_state_frames);
  Put(kPanelSprite, 9 | 0x8000, 160.0f, 272.0f, 1.0f, 1.0f, kWhite);
  // The chosen way's label at full size with its colours pulsing; the
  // other, and both before a choice, at 0.8.
  const float pulse = 0.75f + 0.25f * std::sin(static_cast<float>(sub_state_frames) * 0.2f);
  // The plate's x differs by size: at 0.8 it sits 3.2 units nearer its text, whose x stays the
  // same. The pulse keeps the chosen label's alpha between 0.5 and 1.
  const auto label = [&](bool is_chosen, float plate_x, float small_plate_x, int text_sprite, float text_x,
                         std::uint16_t plate_anchor) {
    const float scale = is_chosen ? 1.0f : 0.8f;
    const float alpha = is_chosen ? pulse : 1.0f;
    Put(kLabelPlateSprite, plate_anchor, is_chosen ? plate_x : small_plate_x, 272.0f, scale, alpha, kLabelPlate);
    Put(text_sprite, 0x4000, text_x, 272.0f, scale, alpha, kLabelText);
  };
  label(left_chosen, 116.0f, 119.2f, kLeftLabelSprite, 124.0f, 0x4000 | 0x10);
  label(right_chosen, 524.0f, 520.8f, kRightLabelSprite, 516.0f, 0x4000);
}

void RootSelectTask::ctrl() {
  SelectionGlobals& selection = GetSelectionGlobals();
  // Gates only the two frame counters at the end; the sub-state code below runs either way.
  const bool counting = IsTopStateBelow(1);
  switch (sub_state) {
    case 0:
      GetPlayClock().play_active = 0;
      DrawOpening();
      if (sub_state_frames >= kOpeningFrames) Enter(1);
      break;
    case 1:
      DrawChoosing();
      // The side is read again on every run until the countdown ends, so the stored routes follow
      // choice_side up to the decision.
      if (selection.chosen_count > 0) {
        const bool right = selection.choice_side == kChoiceRight;
        // The encodings are opposite: route_choice is 0 for the right and 1 for the left, while
        // last_route, played_route and the route byte use 1 for the right.
        route_choice = right ? 0 : 1;
        GetStagePosition().last_route = right ? 1 : 0;
        GetStagePosition().played_route = right ? 1 : 0;
        --selection.countdown;
        if (selection.countdown <= 0) {
          const int stage = GetStageNumber();
          // The stage number indexes route_bytes, so one outside the array stores nothing. The
          // display table's route picture reads the same byte.
          if (stage >= 0 && stage < kRouteByteCount) {
            GetStagePlayGlobals().route_bytes[stage] = right ? 1 : 0;
          }
          PlaySoundId(kDecideSound);
          platform::LogDebug("route selection: the %s way, route choice %d", right ? "right-hand" : "left-hand",
                             route_choice);
          decided = true;
          Enter(2);
        }
      }
      break;
    case 2:
      DrawChoosing();
      // Sub-state 2 lasts one run, so the choice is drawn once more before the clean-up. There is
      // no case for 4; it reaches the default branch.
      Enter(4);
      break;
    default:
      // Reverses the constructor's changes. Clearing the hook matters because it would otherwise
      // still answer words typed after the selection is over.
      GameFlags &= ~kSelectionPlayFlags;
      GetStagePlayGlobals().player_control = 0;
      selection.route_taken = 1;
      GetPlayClock().play_active = 1;
      SetWordBoxesRunWhilePaused(false);
      SetWordCompleteHook(nullptr);
      // StagePosition gets route_choice only here, whereas last_route and played_route were
      // already set during the countdown.
      GetStagePosition().route_choice = static_cast<std::int16_t>(route_choice);
      KillSelf();
      return;
  }
  if (counting) {
    ++frame_counter;
    ++sub_state_frames;
  }
}

void CreateRootSelectTask() { SpawnTask<RootSelectTask>(); }

}  // namespace kwal
