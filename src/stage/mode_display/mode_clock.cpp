/*
 * Derives a mode's time from the stage's shared play-frame counter: time added is put on top and
 * time credited is taken off. The clock does not advance that counter itself; Step runs the
 * display timers and charges hits, and Draw shows the result and plays the last seconds' tick.
 * Init sets the shared counter to 0. The destructor leaves the totals in a global record, so a
 * clock that is to carry on must call Restore after the earlier one has ended.
 */
#include "stage/mode_display/mode_clock.h"

#include "app/pause/game_state_stack.h"
#include "gamestate/clone_slots.h"
#include "gamestate/sound_ids.h"
#include "render2d/game_sheet.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr std::int32_t kFramesPerSecond = 60;
constexpr std::int32_t kChangeShownFrames = 300;
constexpr std::int32_t kFlashFrames = 90;
constexpr float kChangeDepth = 0.00002f;
constexpr float kClockDepth = 0.0001f;
// The tick of the last seconds.
constexpr std::int32_t kLastSecondsTick = 0x000D0EA9;

LastClockRecord g_last_clock;

std::int32_t& PlayTime() { return GetStagePlayGlobals().play_frames; }

}  // namespace

LastClockRecord& GetLastClockRecord() { return g_last_clock; }

// From 60 up, odd blocks of 15 are red and even ones hidden: 89 to 75 shows, 74 to 60 does not.
// Below that the alpha falls evenly: 59 gives 250, 30 gives 127.
std::uint32_t TimeChangeColour(std::int32_t flash) {
  if (flash <= 0) return 0;
  if (flash >= 60) return (flash / 15) % 2 == 1 ? 0xffff0000u : 0;
  const std::uint32_t alpha = static_cast<std::uint32_t>(flash * 255 / 60);
  return alpha << 24 | 0x00ff0000u;
}

ModeClock::ModeClock() { AcquireGameSheet(); }

// Does not write the record's frozen flag, so Restore takes the value last set through
// GetLastClockRecord.
ModeClock::~ModeClock() {
  g_last_clock.credited = credited;
  g_last_clock.added = added;
  g_last_clock.saved_time = saved_time;
  g_last_clock.play_time = PlayTime();
  DropGameSheet();
}

void ModeClock::ClearFields() {
  shown_second = 0;
  limit = end_time = stopped_time = penalty_per_hit = 0;
  hit_seen[0] = hit_seen[1] = 0;
  added = last_added = add_flash = 0;
  credited = last_credited = credit_flash = 0;
  frozen = false;
  saved_time = 0;
}

void ModeClock::Init(std::int32_t limit_frames, std::int32_t penalty, std::int32_t end) {
  ClearFields();
  limit = limit_frames;
  penalty_per_hit = penalty;
  end_time = end;
  PlayTime() = 0;
  // No second shown yet, so the first Draw cannot tick.
  shown_second = -1;
}

// Limit, penalty and end time are left at 0, which means no countdown, no charge and no end until
// they are set again.
void ModeClock::Restore() {
  const LastClockRecord last = g_last_clock;
  ClearFields();
  added = last.added;
  saved_time = last.saved_time;
  credited = last.credited;
  PlayTime() = last.play_time;
  frozen = last.frozen;
}

// Charges at most one hit per frame, side 0 first; two hits at once take two frames. With clones
// enabled a hit is marked as seen but adds no time.
void ModeClock::Step() {
  if (!IsTopStateBelow(1)) return;
  if (add_flash > 0) --add_flash;
  if (credit_flash > 0) --credit_flash;
  if (penalty_per_hit <= 0) return;
  for (int side = 0; side < 2; ++side) {
    if (GetSideRecord(side).damage_count <= hit_seen[side]) continue;
    if (!IsCloneEnabled()) AddTime(penalty_per_hit);
    ++hit_seen[side];
    return;
  }
}

// The first stop time is kept. Draw hides the clock from then on, while Elapsed goes on counting.
void ModeClock::Stop() {
  if (stopped_time == 0) stopped_time = Elapsed();
}

void ModeClock::Freeze() {
  if (frozen) return;
  frozen = true;
  saved_time = PlayTime();
}

// Winds the stage counter back, so frames played while frozen do not count: frozen at 500 and now
// at 650, it returns to 500.
void ModeClock::Unfreeze() {
  if (!frozen) return;
  PlayTime() = saved_time;
  frozen = false;
}

// For example, 600 frames played, 300 added and 120 credited make 780. Additions and credits count
// even while frozen.
std::int32_t ModeClock::Elapsed() const { return (frozen ? saved_time : PlayTime()) + added - credited; }

std::int32_t ModeClock::Remaining() const {
  if (limit <= 0) return -1;
  const std::int32_t left = limit - Elapsed();
  return left > 0 ? left : 0;
}

// An end time of 0 means the clock is never over.
bool ModeClock::IsOver() const { return end_time != 0 && Elapsed() >= end_time; }

void ModeClock::AddTime(std::int32_t frames) {
  added += frames;
  last_added = frames;
  add_flash = kChangeShownFrames;
}

void ModeClock::Credit(std::int32_t frames) {
  credited += frames;
  last_credited = frames;
  credit_flash = kChangeShownFrames;
}

void ModeClock::Flash() { add_flash = kFlashFrames; }

void ModeClock::Draw(float x, float y, int precision) {
  if (stopped_time != 0) return;
  if (limit <= 0) {
    DrawGameBrainTime(Elapsed(), y, kClockDepth, 1.0f);
  } else {
    const std::int32_t left = Remaining();
    if (left >= 0) {
      const std::int32_t second = left / kFramesPerSecond;
      // Ticks when the whole second changes to 3, 2, 1 or 0; the first of these comes at 239
      // frames left.
      if (shown_second >= 0 && second != shown_second && second <= 3) PlaySeByKey(kLastSecondsTick);
      shown_second = second;
      DrawGameBrainRest(left, y, kClockDepth, 1.0f);
    }
  }
  // Time changes stand right-aligned just left of the clock.
  if (add_flash > 0) {
    const std::uint32_t colour = TimeChangeColour(add_flash);
    if (colour != 0) DrawGameTimePenalty(last_added, x, y, kChangeDepth, 1.0f, colour, limit <= 0, precision);
  }
  if (credit_flash > 0) {
    const std::uint32_t colour = TimeChangeColour(credit_flash);
    if (colour != 0) DrawGameTimePenalty(last_credited, x, y, kChangeDepth, 1.0f, colour, true, precision);
  }
}

}  // namespace kwal
