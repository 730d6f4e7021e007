/*
 * Draws a side's frame, lives, score digits and continue or game-over sprites through a
 * replaceable put function. DrawSideHud checks the screen state, the notice side, the play mode
 * and the flags, then draws the frame and hands over to DrawLifeIcons. The animation state sits in
 * the side record: DrawLifeIcons draws with the icon counter and the life notice and then steps
 * them, so a second call in one frame would double their speed. StartLifeNotice must run before
 * the lives change, because it keeps the current count as the one before.
 */
#include "stage/hud/side_hud.h"

#include <algorithm>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "gamestate/stage_number.h"
#include "render2d/sprite_put.h"
#include "stage/player/player_task.h"
#include "stage/result_flags.h"
#include "stage/route/floor_select_task.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr float kHudDepth = 0.0001f;
constexpr std::uint16_t kTopLeft = 5;
constexpr std::uint16_t kLeftMiddle = 9;
constexpr std::uint16_t kMirrored = 0x10;
constexpr int kTutorialScene = 6;
constexpr int kAttractDemoScene = 7;
constexpr int kNoHudStage = 70;

constexpr int kFrameSprite = 140;  // + side
// Two adjoining runs of kIconFrames sprites: 263 to 292 for side 0, 293 to 322 for side 1.
constexpr int kIconBase[2] = {263, 293};
constexpr int kIconFrames = 30;
constexpr int kTimesSign[2] = {335, 341};
constexpr int kNumeralBase[2] = {331, 337};
constexpr int kBlinkBase = 323;
constexpr int kBlinkFrames = 6;
// The numbers run downwards: 262 to 246 is 17 sprites, shown two frames each over the 34 frames of
// kLifeNoticeFrames.
constexpr int kBurstFirst = 262;
constexpr int kBurstLast = 246;
constexpr int kScoreDigitBase = 129;
constexpr int kGameOverSprite = 139;
constexpr int kContinueSprite = 231;
constexpr int kContinueDigitBase = 232;

constexpr float kCounterIconX[2] = {59.0f, 519.0f};
constexpr float kTimesSignX[2] = {91.0f, 551.0f};
constexpr float kNumeralX[2] = {107.0f, 567.0f};
constexpr float kScoreX[2] = {80.0f, 470.0f};
constexpr float kIconY = 373.0f;
constexpr int kLifeNoticeFrames = 34;

void RealPut(std::uint16_t anchor_flags, int sprite, float x, float y, float z, float scale_x, float scale_y,
             float alpha) {
  PutSprite(0, anchor_flags, sprite, x, y, z, scale_x, scale_y, alpha);
}
HudSpritePut g_put = &RealPut;

void Put(int sprite, float x, float y, std::uint16_t anchor = kTopLeft, float scale_y = 1.0f) {
  g_put(anchor, sprite, x, y, kHudDepth, 1.0f, scale_y, 1.0f);
}

// A side other than 1 counts as 0, which keeps the two-element tables in range.
int SideIndex(int side) { return side == 1 ? 1 : 0; }
bool TimeMode() { return GetStagePlayGlobals().play_mode == kPlayModeTime; }
bool Unpaused() { return IsTopStateBelow(1); }

void DrawFrameSprite(int side) {
  Put(kFrameSprite + side, 19.0f + 572.0f * static_cast<float>(side), 389.0f);
}

// Every 60 icon frames the icon blinks over 7 frames (mirrored on side 1).
void DrawBlinkOverlay(int side, int icon_frame, float x, float y) {
  // The callers pass the icon counter already halved, so a round of 60 takes 120 counts of the
  // record.
  const int phase = icon_frame % 60;
  if (phase > kBlinkFrames) return;
  if (side == 0) {
    Put(kBlinkBase + phase, x, y + 16.0f);
  } else {
    // Side 1 runs the seven sprites backwards, from 329 to 323.
    Put(kBlinkBase + kBlinkFrames - phase, x, y + 16.0f, kTopLeft | kMirrored);
  }
}

// The slot of the life that changed, by the lives before the change.
int NoticeSlot(int lives_before) {
  // With 3 lives before, the burst lands on slot 2, the third icon; 5 and 6 both give slot 4.
  if (lives_before >= 7) return 5;
  if (lives_before == 6) return 4;
  if (lives_before >= 1) return lives_before - 1;
  return 0;
}

// Nothing of the side's lives to show: its time or its lives have run out,
// or its display asks for nothing (except in the attract demo).
bool NothingToShow(const PlayerSideRecord& record) {
  if (GetCurrentScene() == kAttractDemoScene) return false;
  if (TimeMode()) return GetPlayClock().time_left <= 0;
  // At 0 lives the frame still shows, without icons; a count below 0 hides both.
  return record.lives < 0 || (record.display_flags & 0x1) != 0;
}

}  // namespace

void SetHudSpritePut(HudSpritePut put) { g_put = put != nullptr ? put : &RealPut; }

float LifeSlotX(int side, int slot) {
  // Side 1 counts leftwards from its outer slot: slot 2 is at 487, against 123 on side 0.
  const float step = 32.0f * static_cast<float>(slot);
  return side == 1 ? 551.0f - step : 59.0f + step;
}

void DrawSideHud(int side) {
  side = SideIndex(side);
  PlayerSideRecord& record = GetSideRecord(side);
  const int scene = GetCurrentScene();
  const std::uint8_t screen = GetStagePlayGlobals().screen_state;
  if (screen != kScreenBarsOpening && screen != kScreenPlay && screen != kScreenNoBars) {
    // A running notice is dropped so that it does not carry on when play comes back; the tutorial
    // keeps it.
    if (scene != kTutorialScene) record.life_notice_frames = 0;
    return;
  }
  if (GetSideGlobals().notice_side == side) {
    record.life_notice_frames = 0;
    if (scene != kTutorialScene) DrawFrameSprite(side);
    return;
  }
  if (NothingToShow(record) || GetStagePlayGlobals().player_control == 0) return;
  if (GetStageNumber() == kNoHudStage) return;
  // The floor selection's story map covers the play, its message board
  // where the lives stand; a result page or the player rank display stands
  // over the whole screen.
  if (IsFloorMapShown() || (GameFlags & kStageFlowResultShown) != 0) return;
  DrawFrameSprite(side);
  DrawLifeIcons(side, 0.0f);
}

// Reads the icon counter without stepping it, so extra icons do not speed up the animation.
void DrawPlayerIcon(int side, float x, float y, float alpha) {
  side = SideIndex(side);
  const int frame = GetSideRecord(side).icon_frame / 2;
  g_put(kTopLeft, kIconBase[side] + frame % kIconFrames, x, y, kHudDepth, 1.0f, 1.0f, alpha);
}

void DrawLifeIcons(int side, float x_offset) {
  if (TimeMode()) return;
  side = SideIndex(side);
  PlayerSideRecord& record = GetSideRecord(side);
  const float lift = x_offset != 0.0f ? -32.0f : 0.0f;
  const int frame = record.icon_frame / 2;
  const int icon = kIconBase[side] + frame % kIconFrames;
  const int notice = record.life_notice_frames;
  if (record.lives > 5) {
    const float x = kCounterIconX[side] + x_offset;
    Put(icon, x, kIconY + lift);
    DrawBlinkOverlay(side, frame, x, kIconY + lift);
    Put(kTimesSign[side], kTimesSignX[side] + x_offset, 365.0f + lift);
    // The numeral starts at double height (34 gives 1 + 15 / 15) and is back to normal at 19.
    const float stretch = notice > 19 ? 1.0f + static_cast<float>(notice - 19) / 15.0f : 1.0f;
    // Six lives take the first numeral and nine or more the fourth; one further would be the times
    // sign's sprite.
    Put(kNumeralBase[side] + std::min(record.lives - 6, 3), kNumeralX[side] + x_offset, 397.0f + lift,
        kLeftMiddle, stretch);
  } else {
    for (int slot = 0; slot < record.lives; ++slot) {
      const float x = LifeSlotX(side, slot) + x_offset;
      Put(icon, x, kIconY + lift);
      DrawBlinkOverlay(side, frame, x, kIconY + lift);
    }
  }
  if (notice > 0) {
    // As the notice falls from 34 to 1, step falls from 16 to 0, so the burst plays from sprite
    // 246 up to 262.
    const int step = (notice - 1) / 2;
    const int sprite = step < 17 ? kBurstFirst - step : kBurstLast;
    Put(sprite, LifeSlotX(side, NoticeSlot(record.life_notice_lives_before)) + x_offset, 400.0f + lift);
    if (Unpaused()) --record.life_notice_frames;
  }
  if (Unpaused()) ++record.icon_frame;
}

// Skipped leading zeros keep their places: 1234 starts at the fourth place, 38.4 right of x. A
// value of 0 then draws nothing, and digits above the million's place are cut off.
void DrawScoreDigits(std::int32_t value, float x, float y, bool leading_zeros) {
  bool shown = leading_zeros;
  std::int32_t power = 1000000;
  for (int place = 0; place < 7; ++place, power /= 10) {
    const int digit = static_cast<int>((value / power) % 10);
    if (digit != 0) shown = true;
    if (shown)
      g_put(kTopLeft, kScoreDigitBase + digit, x + 12.8f * static_cast<float>(place), y, kHudDepth, 0.8f,
            0.6f, 1.0f);
  }
}

void DrawContinueCountdown(int side) {
  side = SideIndex(side);
  const float shift = 344.0f * static_cast<float>(side);
  Put(kContinueSprite, 56.0f + shift, 192.0f);
  // A digit lasts 4096 counts: a counter of 20000 gives 4, sprite 236.
  Put(kContinueDigitBase + GetSideRecord(side).continue_counter / 4096, 120.0f + shift, 224.0f);
}

void DrawGameOverMark(int side) {
  Put(kGameOverSprite, 56.0f + 344.0f * static_cast<float>(SideIndex(side)), 224.0f);
}

void StartLifeNotice(int side) {
  PlayerSideRecord& record = GetSideRecord(SideIndex(side));
  record.life_notice_frames = kLifeNoticeFrames;
  record.life_notice_lives_before = static_cast<std::int16_t>(record.lives);
}

void DrawSideScoreReadout(int side) {
  side = SideIndex(side);
  const PlayerSideRecord& record = GetSideRecord(side);
  const std::uint8_t screen = GetStagePlayGlobals().screen_state;
  const bool readout_on = (DisplayFlags & kDisplayFlagExtraReadout) != 0;
  if (!readout_on || GetCurrentScene() != kSceneStagePlay || record.state != kPlayerPlaying) return;
  if (screen != kScreenPlay && screen != kScreenNoBars) return;
  DrawScoreDigits(record.score, kScoreX[side], 45.0f, false);
}

}  // namespace kwal
