/*
 * Draws the number of questions left and a mode's score. ModeScorePanel gathers both sides' points
 * itself and adds them to the side records when it is destroyed, so until then the records lack
 * them.
 */
#include "stage/mode_display/mode_counters.h"

#include "render2d/game_sheet.h"
#include "render2d/sheet_rects.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

constexpr int kLastQuestionRow = 269;
constexpr int kQuestionsLabelRow = 270;
constexpr int kQuestionDigitRow = 319;
constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr float kPanelDepth = 0.0001f;

}  // namespace

void DrawGameQuestionsLeft(std::int32_t remaining, float x, float y, float z) {
  DrawGameSprite(kQuestionsLabelRow, x + 472.0f, y + 406.0f, z, kWhite, kAnchorTopLeft);
  // One left, none and negative counts share the last-question sprite.
  if (remaining >= 2) {
    // Two digits with a leading zero: 7 shows as 07, and 105 as 05.
    const std::int32_t shown = remaining % 100;
    DrawGameSprite(kQuestionDigitRow + shown / 10, x + 537.0f, y + 410.0f, z, kWhite, kAnchorTopLeft);
    DrawGameSprite(kQuestionDigitRow + shown % 10, x + 569.0f, y + 410.0f, z, kWhite, kAnchorTopLeft);
  } else {
    DrawGameSprite(kLastQuestionRow, x + 537.0f, y + 410.0f, z, kWhite, kAnchorTopLeft);
  }
}

void QuestionCounter::Draw(float x, float y, float z) const { DrawGameQuestionsLeft(questions - Answered(), x, y, z); }

ModeScorePanel::ModeScorePanel() { AcquireGameSheet(); }

ModeScorePanel::~ModeScorePanel() {
  GetSideRecord(0).score += score[0];
  GetSideRecord(1).score += score[1];
  DropGameSheet();
}

// A side other than 1 scores for side 0.
void ModeScorePanel::Add(int side, std::int32_t points) { score[side == 1 ? 1 : 0] += points; }

// Shows side 0's points; side 1's are still banked at the end.
void ModeScorePanel::Draw() const { DrawGameBrainScore(score[0], 240.0f, 8.0f, kPanelDepth, 1.0f); }

}  // namespace kwal
