// The profile mode select's drawing: the first ring of entry plates with the
// film of the entry in front, the player board, and the ring sliding in and
// out while a request runs.
#include <algorithm>
#include <cmath>

#include "engine/angle_math.h"
#include "profile/mode_select/mode_select_entries.h"
#include "profile/mode_select/mode_select_label_flight.h"
#include "profile/mode_select/player_mode_select.h"
#include "profile/profile_figure.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/mode_sheet.h"

namespace kwal {
namespace {

constexpr float kRingY = 200.0f;
constexpr float kRingStartX = -32.0f;
constexpr float kSmallPlate = 112.0f;
constexpr float kSmallAdvance = 120.0f;
constexpr float kLargePlate = 240.0f;
constexpr float kLargeAdvance = 248.0f;
constexpr int kRingSlots = 5;
constexpr int kFrontSlot = 2;
constexpr float kFilmX = 228.0f;
constexpr float kFilmY = 94.0f;
constexpr float kTitleX = 176.0f;
constexpr float kTitleY = 34.0f;
constexpr float kTitleWidth = 304.0f;
constexpr float kFrameX = 328.0f;
constexpr float kFrameY = 194.0f;
constexpr float kBoardX = 25.0f;
constexpr float kBoardY = 35.0f;
constexpr float kBoardHeight = 272.0f;
constexpr float kElementDepth = 0.0001f;
constexpr float kBoardDepth = kPlayerBoardBehindRingDepth;
constexpr int kArrowLeft = 0;
constexpr int kArrowRight = 2;
constexpr std::uint32_t kArrowAnchor = 5;

// The pulse of the film frame and the arrows: (sin + 1) / 2, a period of 64
// frames.
float Pulse(std::int32_t counter) { return (KzSin(static_cast<Angle16>(counter * 1024)) + 1.0f) / 2.0f; }

// The share of a span of the request's clock that has run: 0 before it,
// 1 after it.
float Progress(std::int32_t remaining, std::int32_t from, std::int32_t to) {
  if (remaining >= from) return 0.0f;
  if (remaining <= to) return 1.0f;
  return static_cast<float>(from - remaining) / static_cast<float>(from - to);
}

}  // namespace

void PlayerModeSelectCtrlTask::DrawBoard(float offset_x) {
  DrawMenuPlayerBoard(kBoardX + offset_x, kBoardY, kBoardHeight, kBoardDepth);
  // The figure stands in the board: it slides with it.
  if (figure != nullptr) MoveProfileFigure(*figure, kProfileFigureX + static_cast<std::int32_t>(offset_x));
}

void PlayerModeSelectCtrlTask::DrawRing(float offset_x, float alpha, float film_alpha) {
  float x = kRingStartX + offset_x;
  for (int slot = 0; slot < kRingSlots; ++slot) {
    const int count = main_count > 0 ? main_count : kFirstRingEntries;
    const int entry = (main_index + slot - kFrontSlot + count) % count;
    if (slot == kFrontSlot) {
      DrawMenuTitleBaseB(x, kRingY, kLargePlate, kElementDepth, alpha);
      x += kLargeAdvance;
      continue;
    }
    DrawMenuTitleBaseB(x, kRingY, kSmallPlate, kElementDepth, alpha);
    DrawModeSelectLabel(entry, x - 8.0f, kRingY, kElementDepth, alpha);
    x += kSmallAdvance;
  }
  if (film_alpha <= 0.0f) return;
  const float pulse = Pulse(pulse_counter_);
  DrawModeFilm(main_index, kFilmX + offset_x, kFilmY, kElementDepth, 1.0f);
  const float frame = 192.0f + 50.0f + 20.0f * (1.0f + pulse);
  DrawMenuFilmCursor(kFrameX + offset_x, kFrameY, frame, frame, kElementDepth, film_alpha);
  DrawMenuTitleBaseB(kTitleX, kTitleY, kTitleWidth, kElementDepth, film_alpha);
  DrawModeSelectLabel(main_index, kTitleX + 8.0f, kTitleY, kElementDepth, film_alpha);
  DrawMenuCursorArrow(kArrowLeft, 166 + offset_x, 253, pulse * film_alpha, kElementDepth, kArrowAnchor);
  DrawMenuCursorArrow(kArrowRight, 433 + offset_x, 253, pulse * film_alpha, kElementDepth, kArrowAnchor);
  DrawKeyInfoBar(0, film_alpha, 0, 449);
}

// The game modes ring (pictures 6 to 9; three slots, the front one in the
// middle) or the practice ring (pictures 10 and 11; two slots, the front one
// first).
void PlayerModeSelectCtrlTask::DrawSubRing(bool practice, float offset_x, float alpha, float film_alpha,
                                           bool corner_label) {
  const int count = practice ? 2 : 4;
  const int slots = practice ? 2 : 3;
  const int front = practice ? 0 : 1;
  const int index = practice ? practice_index : mode_index;
  const int first_picture = practice ? 10 : 6;
  float x = (practice ? 208.0f : 68.0f) + offset_x;
  for (int slot = 0; slot < slots; ++slot) {
    const int entry = (index + slot - front + count) % count;
    if (slot == front) {
      DrawMenuTitleBaseB(x, kRingY, kLargePlate, kElementDepth, alpha);
      x += kLargeAdvance;
      continue;
    }
    DrawMenuTitleBaseB(x, kRingY, kSmallPlate, kElementDepth, alpha);
    DrawModeSelectLabel(first_picture + entry, x - 8.0f, kRingY, kElementDepth, alpha);
    x += 140.0f;
  }
  // The first ring's entry the sub ring belongs to.
  if (corner_label) DrawModeSelectLabel(main_index, kLabelInCorner.x, kLabelInCorner.y, kElementDepth, alpha);
  if (film_alpha <= 0.0f) return;
  const float pulse = Pulse(pulse_counter_);
  DrawModeFilm(first_picture + index, kFilmX + offset_x, kFilmY, kElementDepth, film_alpha);
  const float frame = 192.0f + 50.0f + 20.0f * (1.0f + pulse);
  DrawMenuFilmCursor(kFrameX + offset_x, kFrameY, frame, frame, kElementDepth, film_alpha);
  DrawMenuTitleBaseB(kTitleX, kTitleY, kTitleWidth, kElementDepth, film_alpha);
  DrawModeSelectLabel(first_picture + index, kTitleX + 8.0f, kTitleY, kElementDepth, film_alpha);
  DrawMenuCursorArrow(kArrowLeft, 166 + offset_x, 253, pulse * film_alpha, kElementDepth, kArrowAnchor);
  DrawMenuCursorArrow(kArrowRight, 433 + offset_x, 253, pulse * film_alpha, kElementDepth, kArrowAnchor);
  DrawKeyInfoBar(0, film_alpha, 0, 449);
}

// Each request draws the ring on its own clock, the delay that remains.
void PlayerModeSelectCtrlTask::DrawRequest() {
  const std::int32_t clock = request_delay;
  switch (request) {
    case kRequestEnter: {
      // The ring slides in from the right edge over 60 frames and the board
      // from the left over 30; the film comes in once the ring is there.
      const float ring = Progress(clock, 120, 60);
      const float board = Progress(clock, 120, 90);
      DrawBoard(-160.0f * (1.0f - board));
      DrawRing(640.0f * (1.0f - ring), 1.0f, Progress(clock, 60, 0));
      break;
    }
    case kRequestTurnRing: {
      // The ring turns by one entry toward the direction of the move.
      const float turn = Progress(clock, 20, 0);
      const float shift = (direction == 1 ? 1.0f : -1.0f) * kSmallAdvance * turn;
      DrawBoard(0.0f);
      DrawRing(shift, 1.0f, 1.0f - turn);
      break;
    }
    case kRequestTurnModeRing:
    case kRequestTurnPracticeRing: {
      const float turn = Progress(clock, 20, 0);
      const float shift = (direction == 1 ? 1.0f : -1.0f) * 140.0f * turn;
      DrawBoard(0.0f);
      DrawSubRing(request == kRequestTurnPracticeRing, shift, 1.0f, 1.0f - turn);
      break;
    }
    case kRequestLeaveRing:
    case kRequestLeaveModeRing:
    case kRequestLeavePracticeRing: {
      // Out to the right over 60 frames, the film fading over 30 and the
      // board leaving during the last 30.
      const float ring = Progress(clock, 90, 30);
      const float film = 1.0f - Progress(clock, 90, 60);
      DrawBoard(-160.0f * Progress(clock, 30, 0));
      if (request == kRequestLeaveRing) {
        DrawRing(640.0f * ring, 1.0f - ring, film);
      } else {
        DrawSubRing(request == kRequestLeavePracticeRing, 640.0f * ring, 1.0f - ring, film);
      }
      break;
    }
    case kRequestReturnToRing: {
      const float ring = Progress(clock, 90, 30);
      DrawBoard(-160.0f * (1.0f - Progress(clock, 90, 60)));
      if (menu_state == kMenuModeRing || menu_state == kMenuPracticeRing) {
        DrawSubRing(menu_state == kMenuPracticeRing, 640.0f * (1.0f - ring), ring, Progress(clock, 30, 0));
      } else {
        DrawRing(640.0f * (1.0f - ring), ring, Progress(clock, 30, 0));
      }
      break;
    }
    case kRequestIntoSubRing:
    case kRequestOutOfSubRing: {
      // The first ring slides out to the left while the sub ring comes in
      // from the right during the last 60 frames; out of the sub ring the
      // same backwards.
      const bool into = request == kRequestIntoSubRing;
      const float out = Progress(clock, 120, 60);
      const float in = Progress(clock, 60, 0);
      const bool practice = main_index == kPracticeEntry;
      DrawBoard(0.0f);
      // The entry's label flies to the corner while the first ring leaves,
      // and back during the last 30 frames out of the sub ring.
      const float flight = into ? Progress(clock, 120, 60) : 1.0f - Progress(clock, 30, 0);
      if (into) {
        DrawRing(-640.0f * out, 1.0f - out, 1.0f - Progress(clock, 120, 90));
        DrawSubRing(practice, 640.0f * (1.0f - in), in, Progress(clock, 30, 0), false);
      } else {
        DrawSubRing(practice, 640.0f * out, 1.0f - out, 1.0f - Progress(clock, 120, 90), false);
        DrawRing(-640.0f * (1.0f - in), in, Progress(clock, 30, 0));
      }
      const LabelPlace label = LabelFlightPlace(flight);
      DrawModeSelectLabel(main_index, label.x, label.y, kElementDepth, 1.0f);
      break;
    }
    default:
      break;
  }
}

}  // namespace kwal
