/*
 * Shows a timed result screen for the kill count. The constructor fixes the grade, a random
 * message row and the layout column, so they stay the same throughout. After that ctrl advances
 * one frame counter and fires the voice and sound, while disp derives each alpha and scale from
 * that counter alone.
 */
#include "world/props/grading_screen.h"

#include <algorithm>

#include "app/shell/region_language.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_streams.h"
#include "engine/random.h"
#include "engine/task_system.h"
#include "render2d/sprite_put.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr GradingMessageRow kMessages[kGradingMessageRows] = {
    // clang-format off
    {{184, 320}, 370, {312, 168}, 365, {408, 288}},
    {{176, 304}, 376, {288, 168}, kGradingNoSprite, {0, 0}},
    {{176, 336}, 377, {296, 168}, kGradingNoSprite, {0, 0}},
    {{200, 320}, 373, {320, 168}, 383, {392, 280}},
    {{216, 304}, 372, {336, 168}, 383, {384, 264}},
    {{176, 288}, 375, {296, 168}, kGradingNoSprite, {0, 0}},
    {{200, 320}, 373, {328, 168}, 381, {400, 280}},
    {{184, 320}, 371, {312, 168}, 382, {416, 280}},
    {{168, 320}, 374, {280, 168}, kGradingNoSprite, {0, 0}},
    {{184, 320}, 370, {312, 168}, 364, {408, 288}},
    {{184, 320}, 371, {312, 168}, 381, {416, 280}},
    {{216, 320}, 372, {336, 168}, 381, {384, 264}},
    // clang-format on
};

constexpr std::int32_t kVoiceFrame = 60;
constexpr std::int32_t kMessageFrom = 90;
constexpr std::int32_t kFadeFrom = 230;
constexpr std::int32_t kFirstSprite = 369;
constexpr std::int32_t kLineSprite = 378;
constexpr std::int32_t kFlashSprite = 380;
constexpr std::int32_t kFlashFrames = 30;

float Ramp(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

// The limits are exclusive: 9 kills reach the top grade, but play mode 2 needs 10. The third value
// is the first of three consecutive rows in kMessages, so the table must keep its rows grouped by
// grade.
GradingGrade GradeForKills(std::int32_t kills, std::int32_t play_mode) {
  const std::int32_t g = play_mode == 2 ? 1 : 0;
  if (kills > 8 + g) return {367, 826, 0, true};
  if (kills > 6 + g) return {368, 825, 3, true};
  if (kills > 4 + g) return {379, 828, 6, false};
  return {366, 827, 9, false};
}

const GradingMessageRow& GradingMessage(std::int32_t row) {
  return kMessages[std::clamp(row, 0, kGradingMessageRows - 1)];
}

TPreMirtResult::TPreMirtResult()
    : grade(GradeForKills(GetSideGlobals().kills, GetStagePlayGlobals().play_mode)),
      row(grade.first_row + std::min(NextRandom() % 3, 2)),
      wide(g_region == 2 && g_language == 2 ? 1 : 0) {}

void TPreMirtResult::ctrl() {
  ++frame;
  // The counter starts at -1 and goes up by one per step, so an equality test fires once.
  if (frame == kVoiceFrame) PlayVoice(grade.voice, 0);
  if (frame == kMessageFrom) PlaySe(kGradingSe);
  if (frame > kGradingLastFrame) {
    // The count is cleared at frame 241; the grade was copied at construction and does not depend
    // on it.
    GetSideGlobals().kills = 0;
    KillSelf();
  }
}

void TPreMirtResult::disp() {
  // Covers a draw that comes before the first ctrl, while the counter is still -1.
  if (frame < 0) return;
  const auto f = static_cast<float>(frame);
  // Stays clamped at 1 up to frame 230, then falls to 0.5 at 235 and 0 at 240.
  const float fade_out = Ramp(0.1f * (static_cast<float>(kGradingLastFrame) - f));
  if (frame >= kMessageFrom) {
    // Fades in over ten frames: 0 at frame 90, 0.5 at 95, 1 from 100.
    const float alpha = frame < kFadeFrom ? Ramp(0.1f * (f - kMessageFrom)) : fade_out;
    const GradingMessageRow& message = GradingMessage(row);
    PutSprite(0, 5, kFirstSprite, message.x1[wide], 248, 0.00002f, 1, 1, alpha);
    PutSprite(0, 5, message.second_sprite, message.x2[wide], 248, 0.00002f, 1, 1, alpha);
    if (message.third_sprite != kGradingNoSprite) {
      PutSprite(0, 5, message.third_sprite, message.x3[wide], 248, 0.00002f, 1, 1, alpha);
    }
    PutSprite(0, 6, kLineSprite, 318, 280, 0.00002f, 1, 1, alpha);
  }
  if (grade.upper) {
    const float alpha = frame < kFadeFrom ? Ramp(0.1f * f) : fade_out;
    PutSprite(0, 10, grade.sprite, 320, 208, 0.00002f, 1, 1, alpha);
    if (frame < kFlashFrames) {
      // Full from frame 10 to 20, then down to 0.5 at 25 and gone at 30.
      const float flash = frame <= 9 ? Ramp(0.1f * f) : Ramp(0.1f * (kFlashFrames - f));
      PutSprite(0, 10, kFlashSprite, 320, 208, 0.00002f, 1, 1, flash);
    }
  } else if (frame < kFadeFrom) {
    // The lower grades grow from nothing to full size in ten frames instead of fading in.
    const float scale = Ramp(0.1f * f);
    PutSprite(0, 10, grade.sprite, 320, 208, 0.00002f, scale, scale, 1.0f);
  } else {
    PutSprite(0, 10, grade.sprite, 320, 208, 0.00002f, 1, 1, fade_out);
  }
}

}  // namespace kwal
