#include "boss/boss2/boss2_footsteps.h"

#include <cmath>

#include "boss/boss2/boss2_sound_queue.h"

namespace kwal {
namespace {

constexpr int kPerRow = 8;
constexpr int kNever = 999;

struct FootstepRow {
  std::int32_t motion;
  std::int32_t key;
  int frames[kPerRow];
  int slots[kPerRow];
};

const FootstepRow kRows[] = {
    {763, kBoss2StepSound, {24, 37, kNever, kNever, kNever, kNever, kNever, kNever}, {10, 16}},
    {764, kBoss2StepSound, {31, 38, kNever, kNever, kNever, kNever, kNever, kNever}, {22, 10}},
    {765, kBoss2StepSound, {11, 25, kNever, kNever, kNever, kNever, kNever, kNever}, {10, 22}},
    {766, kBoss2StepSound, {23, 60, kNever, kNever, kNever, kNever, kNever, kNever}, {16, 10}},
    {743, kBoss2StepSound, {26, kNever, kNever, kNever, kNever, kNever, kNever, kNever}, {10}},
    {746, kBoss2StepSound, {25, kNever, kNever, kNever, kNever, kNever, kNever, kNever}, {16}},
    {749, kBoss2StepSound, {25, kNever, kNever, kNever, kNever, kNever, kNever, kNever}, {10}},
};

const FootstepRow* FindRow(std::int32_t motion) {
  for (const FootstepRow& row : kRows)
    if (row.motion == motion) return &row;
  return nullptr;
}

}  // namespace

std::optional<Boss2Footstep> Boss2FootstepTracker::Step(std::int32_t motion, int frame) {
  std::optional<Boss2Footstep> step;
  // A frame below the last fired one means the motion looped. "Nothing fired
  // yet" must not read as a loop, or a fresh pass would start over every frame
  // and never reach its first step.
  const bool looped = last_fired_ != kNone && frame < last_fired_;
  if (motion != motion_ || looped) {
    next_ = 0;
    last_fired_ = kNone;
  } else if (const FootstepRow* row = FindRow(motion); row != nullptr && next_ < kPerRow) {
    if (row->frames[next_] <= frame && frame != last_fired_) {
      step = Boss2Footstep{row->slots[next_], row->key};
      ++next_;
      last_fired_ = frame;
    }
  }
  motion_ = motion;
  return step;
}

int Boss2StepQuake(float depth) {
  const float d = std::fabs(depth);
  if (d >= 120.0f) return 0;
  return static_cast<int>(4.0f * (125.0f - d) / 10.0f);
}

}  // namespace kwal
