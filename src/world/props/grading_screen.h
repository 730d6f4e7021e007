#pragma once
// `TPreMirtResult` (put kind 49): a small grading screen for the stage's
// kill count. Four grades (the thresholds one higher in play mode 2), each
// with its sprite, voice line and three message rows of which one is drawn
// at random; the message's layout column is the wide one in region 2 with
// language 2. After 240 frames the kill count goes back to 0 and the task
// dies.

#include <cstdint>

#include "world/put_task.h"

namespace kwal {

inline constexpr std::int32_t kGradingLastFrame = 240;
inline constexpr std::int32_t kGradingSe = 273070;
inline constexpr std::int32_t kGradingNoSprite = 2373;

struct GradingGrade {
  std::int32_t sprite;
  std::int32_t voice;
  std::int32_t first_row;
  bool upper;
};

// The grade of a kill count in a play mode.
GradingGrade GradeForKills(std::int32_t kills, std::int32_t play_mode);

struct GradingMessageRow {
  std::int16_t x1[2];
  std::int16_t second_sprite;
  std::int16_t x2[2];
  std::int16_t third_sprite;  // kGradingNoSprite: none
  std::int16_t x3[2];
};
inline constexpr int kGradingMessageRows = 12;
const GradingMessageRow& GradingMessage(std::int32_t row);

class TPreMirtResult : public TPutTask {
 public:
  TPreMirtResult();
  void ctrl() override;
  void disp() override;

  std::int32_t frame = -1;  // the frame shown
  GradingGrade grade{};
  std::int32_t row = 0;
  std::int32_t wide = 0;  // the layout column
};

}  // namespace kwal
