/*
 * Runs a four-by-four grid of doors as a small state machine per cell, driven by a countdown.
 * StepAndDrawDrillGrid paints the backdrop, then steps each cell before asking DrillCellPictureOf
 * for its picture, so a state change shows in the same frame. DrillDisplayWindow is a separate
 * path: it answers a request for a display time from the drill's clock and the grid in
 * GetDrillWork, and counts each window it grants.
 */
#include "modes/drill/drill_grid.h"

#include "app/scenes/game_globals.h"
#include "engine/random.h"
#include "modes/drill/drill_mode_task.h"
#include "modes/mode_carry_record.h"
#include "platform/log.h"
#include "render2d/game_sheet.h"
#include "render2d/sheet_rects.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr int kTurnFrames = 10;
constexpr int kMiddleFrame = 5;
constexpr int kClosedRow = 376;
constexpr int kOpenRow = 375;
constexpr int kBackdropRow = 449;
constexpr float kCellSize = 128.0f;
constexpr float kDepth = 0.0001f;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

std::int32_t Fps() { return FrameRate > 0 ? FrameRate : 60; }

void DrawPicture(int row, float tex_w, float tex_h, float x, float y, float w, float h) {
  DrawGameSpriteCropped(tex_w, tex_h, row, x, y, kDepth, w, h, kWhite, kAnchorTopLeft);
}

}  // namespace

void StepDrillGridCell(DrillGridState& grid, int cell) {
  if (cell < 0 || cell >= kDrillGridCells) return;
  DrillCellState& state = grid.cell_state[cell];
  std::int32_t& frame = grid.cell_frame[cell];
  // The timer is not looked at during a turn, so a started turn runs its full ten frames. A timer
  // of 60 seen by a closed cell makes it open ten steps later and start closing on the 60th.
  switch (state) {
    case DrillCellState::kClosed:
      if (grid.cell_timer[cell] >= 1) {
        state = DrillCellState::kOpening;
        frame = 0;
      }
      break;
    case DrillCellState::kOpen:
      if (grid.cell_timer[cell] < 1) {
        state = DrillCellState::kClosing;
        frame = 0;
      }
      break;
    case DrillCellState::kOpening:
    case DrillCellState::kClosing:
      if (++frame >= kTurnFrames) {
        state = state == DrillCellState::kOpening ? DrillCellState::kOpen : DrillCellState::kClosed;
        frame = 0;
      }
      break;
  }
  // Drops in every state, so an idle cell goes below zero; the tests are therefore ranges and not
  // comparisons with zero.
  --grid.cell_timer[cell];
}

std::optional<DrillCellPicture> DrillCellPictureOf(const DrillGridState& grid, int cell) {
  if (cell < 0 || cell >= kDrillGridCells) return std::nullopt;
  const DrillCellState state = grid.cell_state[cell];
  if (state == DrillCellState::kClosed) return DrillCellPicture{kClosedRow, 0.0f, kCellSize};
  if (state == DrillCellState::kOpen) return DrillCellPicture{kOpenRow, 0.0f, kCellSize};
  // A turn: the leaving picture narrows to the middle, the coming one widens
  // out of it.
  const int f = grid.cell_frame[cell];
  const bool opening = state == DrillCellState::kOpening;
  if (f < kMiddleFrame) {
    // At frame 4 the leaving picture is 128 - 100 = 28 wide, shifted by 51.2; at frame 6 the
    // coming one is 150 - 122 = 28 wide with the same shift, so the two halves mirror each other.
    return DrillCellPicture{opening ? kClosedRow : kOpenRow, 12.8f * static_cast<float>(f),
                            kCellSize - 25.0f * static_cast<float>(f)};
  }
  if (f > kMiddleFrame) {
    return DrillCellPicture{opening ? kOpenRow : kClosedRow, 12.8f * static_cast<float>(kTurnFrames - f),
                            25.0f * static_cast<float>(f) - 122.0f};
  }
  return std::nullopt;
}

void StepAndDrawDrillGrid(DrillGridState& grid) {
  DrawPicture(kBackdropRow, 1024.0f, 512.0f, 0.0f, 0.0f, 640.0f, 480.0f);
  for (int cell = 0; cell < kDrillGridCells; ++cell) {
    StepDrillGridCell(grid, cell);
    const std::optional<DrillCellPicture> picture = DrillCellPictureOf(grid, cell);
    if (!picture) continue;
    // Cell 6 lands at x 368, y 132. The pitch of 116 by 93 is less than the 128-pixel picture, so
    // later cells overlap earlier ones.
    const float x = 136.0f + 116.0f * static_cast<float>(cell % 4);
    const float y = 39.0f + 93.0f * static_cast<float>(cell / 4);
    DrawPicture(picture->row, kCellSize, kCellSize, x + picture->shift, y, picture->width, kCellSize);
  }
}

std::int32_t DrillDisplayWindow(int slot) {
  DrillModeTask* mode = CurrentModeAs<DrillModeTask>();
  // The cells wait for the drill's start and shut with its end.
  if (mode == nullptr || mode->stage != 27 || !mode->start_seen || mode->end_decided) return 0;
  const std::int32_t frames = DrillCellPopChance(GetDrillWork().grid, slot, mode->clock.Elapsed(), Fps(),
                                                 CountActiveWordBoxes(), static_cast<int>(StdRand()));
  // Only a granted window raises the total; a refused request leaves it alone.
  if (frames >= 1) {
    ++mode->counters.total;
    platform::LogDebug("drill mode: cell %d opens for %d frames", slot, frames);
  }
  return frames;
}

}  // namespace kwal
