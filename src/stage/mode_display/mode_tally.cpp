/*
 * Counts knock-downs per side, takes off those lost to hits, and draws the result. CountKill
 * raises a side's kills, Step turns newly taken hits into calls of Penalise, and Penalise raises
 * consumed. Nothing here lowers kills, so Net, TotalNet and Remaining are worked out afresh from
 * the two counters. Draw picks its panel by stage and quota.
 */
#include "stage/mode_display/mode_tally.h"

#include <algorithm>

#include "app/pause/game_state_stack.h"
#include "gamestate/stage_number.h"
#include "render2d/game_sheet.h"
#include "render2d/sheet_rects.h"
#include "stage/mode_display/mode_clock.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

constexpr std::int32_t kPenaltyShownFrames = 300;
constexpr int kSurvivalStage = 20;
constexpr int kHundredKillStage = 33;
constexpr float kPanelDepth = 0.0001f;
constexpr float kPenaltyDepth = 0.00002f;
constexpr std::uint32_t kWhite = 0xffffffffu;

// Game-sheet rows.
constexpr int kMinusRow = 306;
constexpr int kPenaltyDigitRow = 307;
constexpr int kKnockLabelRow = 390;
constexpr int kRemainderLabelRow = 404;
constexpr int kCountDigitRow = 347;

// The tallies stand on the line under the clock, whose digits take y 20 to
// 52: the remainder, and the hundred-kill drill's knock-down count (which
// on the clock's own line would lie over its minutes).
constexpr float kTallyY = 55.0f;

int Side(int side) { return side == 1 ? 1 : 0; }

}  // namespace

ModeTally::ModeTally() { AcquireGameSheet(); }
ModeTally::~ModeTally() { DropGameSheet(); }

void ModeTally::Init(std::int32_t quota_kills, std::int32_t penalty_kills) {
  quota = quota_kills;
  penalty = penalty_kills;
  consumed[0] = consumed[1] = 0;
}

void ModeTally::CountKill(int side) { ++kills[Side(side)]; }

void ModeTally::Step() {
  // While this test fails, the flash counters stand still and new hits wait uncharged, because
  // damage_count stays ahead of hit_seen.
  if (!IsTopStateBelow(1)) return;
  for (std::int32_t& frames : flash) {
    if (frames > 0) --frames;
  }
  if (penalty <= 0) return;
  for (int side = 0; side < 2; ++side) {
    // One hit at most is charged per call, side 0 first. With damage_count 3 and hit_seen 1, two
    // calls are needed to catch up, and side 1 waits until side 0 is done.
    if (GetSideRecord(side).damage_count <= hit_seen[side]) continue;
    Penalise(side, penalty);
    // The hit counts as seen even when Penalise took nothing from a side with no net knock-downs,
    // so it is not charged later.
    ++hit_seen[side];
    return;
  }
}

std::int32_t ModeTally::Net(int side) const {
  side = Side(side);
  // A penalty may exceed what the side has. With 2 kills and a penalty of 5 the net is 0, and it
  // stays 0 until the sixth kill.
  return std::max(0, kills[side] - consumed[side]);
}

std::int32_t ModeTally::TotalNet() const { return Net(0) + Net(1); }

// Goes below 0 once the sides pass the quota; Draw clamps it for display.
std::int32_t ModeTally::Remaining() const { return quota - TotalNet(); }

void ModeTally::Penalise(int side, std::int32_t n) {
  side = Side(side);
  if (Net(side) <= 0) return;
  consumed[side] += n;
  flash[side] = kPenaltyShownFrames;
  last_penalty[side] = n;
}

void ModeTally::Draw() {
  const int stage = GetStageNumber();
  if (stage == kSurvivalStage) {
    for (int side = 0; side < 2; ++side) {
      if (flash[side] < 1) continue;
      const std::uint32_t colour = TimeChangeColour(flash[side]);
      if (colour == 0) continue;
      const float x = side == 0 ? 150.0f : 490.0f;
      DrawGameSpriteCropped(16.0f, 16.0f, kMinusRow, x, 420.0f, kPenaltyDepth, 16.0f, 16.0f, colour, kAnchorTopLeft);
      DrawGameDigits(last_penalty[side], 1, false, kPenaltyDigitRow, 16.0f, 16.0f, x + 16.0f, 420.0f, kPenaltyDepth,
                     1.0f, colour);
    }
    return;
  }
  // A quota takes precedence over the stage, so the total is drawn on the hundred-kill stage only
  // without one.
  if (quota >= 1) {
    DrawGameSpriteCropped(128.0f, 32.0f, kRemainderLabelRow, 256.0f, kTallyY, kPanelDepth, 128.0f, 32.0f, kWhite,
                          kAnchorTopLeft);
    DrawGameDigits(std::max(0, Remaining()), 2, false, kCountDigitRow, 32.0f, 22.0f, 308.0f, kTallyY, kPanelDepth, 1.0f,
                   kWhite);
  } else if (stage == kHundredKillStage) {
    DrawGameSpriteCropped(256.0f, 32.0f, kKnockLabelRow, 192.0f, kTallyY, kPanelDepth, 256.0f, 32.0f, kWhite,
                          kAnchorTopLeft);
    DrawGameDigits(TotalNet(), 4, false, kCountDigitRow, 32.0f, 22.0f, 291.0f, kTallyY, kPanelDepth, 1.0f, kWhite);
  }
}

}  // namespace kwal
