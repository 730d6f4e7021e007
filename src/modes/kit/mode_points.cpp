/*
 * Gathers points per side apart from the side records, which do not include them until this object
 * is destroyed; Draw shows side 0 alone.
 */
#include "modes/kit/mode_points.h"

#include "app/pause/game_state_stack.h"
#include "render2d/game_sheet.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

constexpr std::int32_t kFlashFrames = 60;

}  // namespace

ModePoints::ModePoints() { AcquireGameSheet(); }

ModePoints::~ModePoints() {
  GetSideRecord(0).score += points[0];
  GetSideRecord(1).score += points[1];
  DropGameSheet();
}

void ModePoints::Add(int side, std::int32_t amount) {
  // Any side but 1 counts as side 0, as in Value.
  points[side == 1 ? 1 : 0] += amount;
  last_amount = amount;
  flash = kFlashFrames;
}

void ModePoints::Step() {
  if (IsTopStateBelow(1) && flash > 0) --flash;
}

void ModePoints::Draw() { DrawGameBrainScore(points[0], 240, 8, 0.0001f, 1.0f); }

}  // namespace kwal
