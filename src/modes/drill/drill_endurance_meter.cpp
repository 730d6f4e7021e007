#include "modes/drill/drill_endurance_meter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "app/scenes/game_globals.h"
#include "modes/drill/drill_mode_task.h"
#include "platform/log.h"
#include "render2d/game_sheet.h"
#include "render2d/sheet_rects.h"
#include "stage/event/event_script_state.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

constexpr int kRunRounds = 3;  // rounds 0 to 2 run for a share of time; round 3 runs on
constexpr float kDepth = 0.0001f;
// The panel items: 0 to 3 name the rounds, 4 counts in, 5 and 6 ask for the
// round's word, 7 takes it.
constexpr int kPanelRows[8] = {369, 370, 371, 372, 373, 367, 366, 368};
// The panel stands in the upper part of the picture: the middle is where the
// go and end banners show and where the walking target's word box comes up.
constexpr float kPanelCentreY = 112.0f;
constexpr const char* kPhaseNames[] = {"wait", "announce", "blink", "fade", "ready", "run"};

std::int8_t& Item(int n) { return GetEventItemFlags()[static_cast<std::size_t>(n)]; }
std::int32_t Fps() { return FrameRate > 0 ? FrameRate : 60; }

void DrawPanel(int item, std::int32_t alpha) {
  const std::uint32_t argb = (static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu;
  DrawGameSprite(kPanelRows[item], 320.0f, kPanelCentreY, kDepth, argb, kAnchorCentre);
}

void Enter(DrillModeTask& mode, DrillMeterPhase phase) {
  mode.meter_phase = phase;
  mode.meter_frames = 0;
  platform::LogDebug("drill mode: endurance meter round %d: %s", mode.meter_round,
                     kPhaseNames[static_cast<int>(phase)]);
}

}  // namespace

std::int32_t DrillMeterAlpha(DrillMeterPhase phase, std::int32_t frame, int fps) {
  if (phase == DrillMeterPhase::kBlink) {
    const float angle =
        static_cast<float>((1024 * frame) & 0xFFFF) * 2.0f * std::numbers::pi_v<float> / 65536.0f;
    return static_cast<std::int32_t>((std::sin(angle) + 1.0f) * 127.5f);
  }
  if (phase == DrillMeterPhase::kFade) return std::max(0, 255 - frame * 510 / (3 * fps));
  return 255;
}

void LoadEnduranceMeterRows() {
  for (int row : kPanelRows) LoadGameSheetRow(row);
}

void StepEnduranceMeter(DrillModeTask& mode) {
  const int fps = Fps();
  const std::int32_t frame = mode.meter_frames++;
  switch (mode.meter_phase) {
    case DrillMeterPhase::kWait:
      if (Item(197) != 0 && Item(201) == 0) {
        Item(197) = 1;
        Enter(mode, DrillMeterPhase::kAnnounce);
      }
      break;
    case DrillMeterPhase::kAnnounce:
      DrawPanel(std::min(mode.meter_round, 3), 255);
      if (frame + 1 >= 3 * fps) {
        Item(199) = 1;
        Enter(mode, DrillMeterPhase::kBlink);
      }
      break;
    case DrillMeterPhase::kBlink: {
      const std::int32_t alpha = DrillMeterAlpha(DrillMeterPhase::kBlink, frame, fps);
      DrawPanel(6, alpha);
      DrawPanel(5, alpha);
      break;
    }
    case DrillMeterPhase::kFade:
      DrawPanel(7, DrillMeterAlpha(DrillMeterPhase::kFade, frame, fps));
      if (frame + 1 >= 3 * fps) Enter(mode, DrillMeterPhase::kReady);
      break;
    case DrillMeterPhase::kReady:
      DrawPanel(4, 255);
      if (frame + 1 >= 3 * fps) {
        // The first round's time starts here; later rounds go on from where
        // the last one stopped.
        if (mode.meter_round == 0) {
          mode.clock.Init(mode.clock.limit, mode.clock.penalty_per_hit, mode.clock.end_time);
        } else {
          mode.clock.Unfreeze();
        }
        Item(200) = 1;
        SetWordPickIndex(-1);
        Enter(mode, DrillMeterPhase::kRun);
      }
      break;
    case DrillMeterPhase::kRun:
      if (mode.meter_round < kRunRounds && Item(201) == 0 &&
          mode.clock.Elapsed() >= (mode.meter_round + 1) * 60 * fps) {
        Item(201) = 1;
      }
      if (Item(201) == 2) {
        mode.clock.Freeze();
        ++mode.meter_round;
        SetWordPickIndex(mode.meter_round);
        Item(201) = 3;
        Enter(mode, DrillMeterPhase::kWait);
      }
      break;
  }
}

void EnduranceWordTyped(DrillModeTask& mode) {
  if (mode.meter_phase == DrillMeterPhase::kBlink) Enter(mode, DrillMeterPhase::kFade);
}

}  // namespace kwal
