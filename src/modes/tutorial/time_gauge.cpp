/*
 * Draws a time gauge and, afterwards, a result bar, on two levels: page says what to show, and
 * mode says which step function PageHook runs. Callers set the page through SetGaugePage, SetTime
 * or SetCounts; the step functions read it and move the mode, so a page set from outside takes
 * effect at the next PageHook. SetCounts must have filled widths and edges before the result pages
 * draw from them.
 */
#include "modes/tutorial/time_gauge.h"

#include "engine/task_system.h"
#include "gamestate/sound_ids.h"
#include "modes/tutorial/lesson_input.h"
#include "modes/tutorial/lesson_time.h"
#include "render2d/system_mask.h"
#include "render2d/tutorial_sheet.h"

namespace kwal {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kOrange = 0xFFFF8000u;
constexpr std::uint32_t kYellow = 0xFFFFFF00u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr float kInset = 2.0f;

// Tick intervals of the timing pages 2 to 5: faster as the time runs out.
constexpr std::int32_t kTickIntervals[4] = {60, 30, 15, 8};

// Segments in the order E, D, C, B, A; E has no bar.
enum Segment : int { kSegE = 0, kSegD = 1, kSegC = 2, kSegB = 3, kSegA = 4 };
constexpr std::uint32_t kSegmentColours[5] = {0, kRed, kOrange, kYellow, kGreen};

}  // namespace

timeGaugeTask::timeGaugeTask() = default;

void timeGaugeTask::SetPos(float new_x, float new_y, float new_z) {
  x = new_x;
  y = new_y;
  z = new_z;
}

// Restarts the tick count as well, so the first tick of a new key comes after a full interval.
void timeGaugeTask::SetGaugePage(std::int32_t new_page) {
  SetPage(new_page);
  frame_counter = 0;
}

void timeGaugeTask::SetTime(std::uint32_t ms) {
  const LessonBand band = BandOfTime(ms);
  // The page changes without SetPage: the tick keeps its rhythm.
  if (band == kBandE) {
    page = kGaugeTimeOut;
    frames_in_page = 0;
    return;
  }
  page = kGaugeTiming + static_cast<std::int32_t>(band);
  // Overwriting frames_in_page ties the bar to the clock instead of the frame count. With 1,500 ms
  // bands, 2000 ms leaves 500 in its band, and 500 * 180 / 1500 is 60 of 180 frames. Multiplying
  // before dividing keeps the integer result from dropping to 0.
  frames_in_page = static_cast<std::int32_t>((ms % kLessonBandMs) * kGaugeBandFrames / kLessonBandMs);
}

void timeGaugeTask::SetCounts(int new_total, int e, int d, int c, int b, int a) {
  total = new_total;
  counts = {e, d, c, b, a};
  // For width 380 the inner width is 376: with a total of 8 and counts of 2, 0, 0, 2, 4, the
  // widths are 94, 0, 0, 94, 188 and the edges 0, 94, 94, 94, 188, 376.
  const float inner = width - 2.0f * kInset;
  edges[0] = 0.0f;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // No keys measured gives no segments rather than a division by zero.
    widths[i] = total > 0 ? inner * static_cast<float>(counts[i]) / static_cast<float>(total) : 0.0f;
    edges[i + 1] = edges[i] + widths[i];
  }
  edges[5] = inner;
  SetGaugePage(kGaugeResult);
}

void timeGaugeTask::DrawFrame() const { DrawTutorialMeter(x, y, z, width, 1.0f); }

void timeGaugeTask::DrawTimingBars() const {
  const float inner = width - 2.0f * kInset;
  // The share of the band still left. At frame 60 the top colour keeps two thirds of the bar, and
  // the next colour shows in the gap it leaves on the right.
  const float p = 1.0f - static_cast<float>(frames_in_page) / static_cast<float>(kGaugeBandFrames);
  // Fractions of red, orange, yellow and green; the later ones lie over the
  // earlier.
  std::array<float, 4> bars{};
  switch (page) {
    case kGaugeFull:
      bars = {1.0f, 1.0f, 1.0f, 1.0f};
      break;
    case kGaugeTiming:
      bars = {1.0f, 1.0f, 1.0f, p};
      break;
    case kGaugeTiming + 1:
      bars = {1.0f, 1.0f, p, 0.0f};
      break;
    case kGaugeTiming + 2:
      bars = {1.0f, p, 0.0f, 0.0f};
      break;
    case kGaugeTiming + 3:
      bars = {p, 0.0f, 0.0f, 0.0f};
      break;
    default:
      return;
  }
  constexpr std::uint32_t kColours[4] = {kRed, kOrange, kYellow, kGreen};
  for (int i = 0; i < 4; ++i) {
    if (bars[static_cast<std::size_t>(i)] <= 0.0f) continue;
    DrawSystemMaskRect(kColours[i], x + kInset, y + kInset, z, inner * bars[static_cast<std::size_t>(i)],
                       height - 2.0f * kInset);
  }
}

void timeGaugeTask::DrawSegment(int segment, float fraction) const {
  const auto i = static_cast<std::size_t>(segment);
  const float grown = widths[i] * fraction;
  if (kSegmentColours[i] == 0 || grown <= 0.0f) return;
  // A segment grows leftwards from its right edge.
  DrawSystemMaskRect(kSegmentColours[i], x + kInset + edges[i + 1] - grown, y + kInset, z, grown,
                     height - 2.0f * kInset);
}

void timeGaugeTask::StepRunning() {
  DrawFrame();
  DrawTimingBars();
  // The bar is drawn before this test, so a pause stops ticks and mode changes but not the
  // picture.
  if (IsLessonPaused()) return;
  if (page >= kGaugeTiming && page < kGaugeTiming + 4) {
    const std::int32_t interval = kTickIntervals[page - kGaugeTiming];
    if (frame_counter % interval == interval - 1) PlaySeByKey(kGaugeTickSound);
    ++frame_counter;
    return;
  }
  switch (page) {
    case kGaugeTimeOut:
    case kGaugeHeld:
    case kGaugeResultDone:
      mode = Mode::kHolding;
      break;
    case kGaugeEnd:
      Kill();
      break;
    case kGaugeResult:
      mode = Mode::kResult;
      break;
    default:
      break;
  }
}

// Shows the bare frame. Of the timing pages only 2 resumes running here; 3 to 5 do not, so a new
// key has to begin at kGaugeTiming.
void timeGaugeTask::StepHolding() {
  DrawFrame();
  switch (page) {
    case kGaugeEmpty:
    case kGaugeTiming:
      mode = Mode::kRunning;
      break;
    case kGaugeEnd:
      Kill();
      break;
    case kGaugeResult:  // a result asked for while held must not wait for ever
    case kGaugeResultFirst:
      mode = Mode::kResult;
      break;
    default:
      break;
  }
}

void timeGaugeTask::StepResult() {
  switch (page) {
    case kGaugeResult:
      SetGaugePage(kGaugeResultFirst);
      return;
    case kGaugeResultDone:
      mode = Mode::kHolding;
      return;
    case kGaugeEnd:
      Kill();
      return;
    case kGaugeEmpty:
    case kGaugeTiming:
      mode = Mode::kRunning;
      return;
    default:
      break;
  }
  if (page < kGaugeResultFirst || page > kGaugeResultFull) return;
  DrawFrame();
  const float t = static_cast<float>(frames_in_page) / static_cast<float>(kGaugeGrowFrames);
  // Page 10 grows A, 11 grows B, 12 C, 13 D, 14 waits for E; the segments
  // before the growing one are full.
  const int growing = page - kGaugeResultFirst;  // 0 A .. 4 E, 5 none
  for (int done = 0; done < growing && done < 4; ++done) DrawSegment(kSegA - done, 1.0f);
  if (growing < 5) {
    const int segment = kSegA - growing;
    // An empty band is passed over in the same call, without waiting 120 frames.
    if (counts[static_cast<std::size_t>(segment)] == 0) {
      SetGaugePage(page + 1);
      return;
    }
    DrawSegment(segment, t);
  }
  // The page lasts through frame 120, where t reaches 1 and the segment has its full width. After
  // page 15 comes 16, which hands over to holding, where just the frame is drawn.
  if (!IsLessonPaused() && frames_in_page + 1 > kGaugeGrowFrames) SetGaugePage(page + 1);
}

void timeGaugeTask::PageHook() {
  switch (mode) {
    case Mode::kRunning:
      StepRunning();
      break;
    case Mode::kHolding:
      StepHolding();
      break;
    case Mode::kResult:
      StepResult();
      break;
  }
}

timeGaugeTask* CreateTimeGauge() { return SpawnTask<timeGaugeTask>(); }

}  // namespace kwal
