/*
 * Derives elapsed time from the shared play-frame counter plus two corrections, so AddTime and
 * Credit never write that counter. Init starts from zero; Restore takes over what an earlier
 * clock's destructor left in the carry record. Stop notes a final time without halting the count,
 * while Freeze and Unfreeze hold it and set it back.
 */
#include "modes/kit/mode_clock.h"

#include <algorithm>

#include "app/pause/game_state_stack.h"
#include "gamestate/clone_slots.h"
#include "modes/mode_carry_record.h"
#include "render2d/game_sheet.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr std::int32_t kChangeFlashFrames = 300;

std::int32_t& PlayTimeCounter() { return GetStagePlayGlobals().play_frames; }

}  // namespace

ModeClock::ModeClock() { AcquireGameSheet(); }

ModeClock::~ModeClock() {
  ModeCarryRecord& carry = GetModeCarryRecord();
  carry.credited = credited;
  carry.added = added;
  carry.saved_time = saved_time;
  carry.play_time = PlayTimeCounter();
  carry.frozen = frozen;
  DropGameSheet();
}

void ModeClock::ClearFields() {
  shown_second = -1;
  limit = end_time = stopped_time = penalty_per_hit = 0;
  hit_seen[0] = hit_seen[1] = 0;
  added = last_added = add_flash = 0;
  credited = last_credited = credit_flash = 0;
  frozen = 0;
  saved_time = 0;
}

void ModeClock::Init(std::int32_t limit_frames, std::int32_t penalty, std::int32_t end) {
  ClearFields();
  limit = limit_frames;
  penalty_per_hit = penalty;
  end_time = end;
  shown_second = -1;
  PlayTimeCounter() = 0;
}

void ModeClock::Restore() {
  const ModeCarryRecord& carry = GetModeCarryRecord();
  // ClearFields zeroes these three as well, and the carry record does not supply them here, so
  // they are held aside across the call.
  const std::int32_t keep_limit = limit;
  const std::int32_t keep_end = end_time;
  const std::int32_t keep_penalty = penalty_per_hit;
  ClearFields();
  limit = keep_limit;
  end_time = keep_end;
  penalty_per_hit = keep_penalty;
  added = carry.added;
  saved_time = carry.saved_time;
  credited = carry.credited;
  frozen = carry.frozen;
  PlayTimeCounter() = carry.play_time;
}

void ModeClock::Step() {
  if (!IsTopStateBelow(1)) return;
  if (add_flash > 0) --add_flash;
  if (credit_flash > 0) --credit_flash;
  if (penalty_per_hit <= 0) return;
  for (int side = 0; side < 2; ++side) {
    // A count that jumps from 2 to 4 is worked off over two steps, one penalty each. While a clone
    // is active the hit is ticked off without a charge.
    if (GetSideRecord(side).damage_count <= hit_seen[side]) continue;
    if (!IsCloneActive()) AddTime(penalty_per_hit);
    ++hit_seen[side];
    break;
  }
}

void ModeClock::Stop() {
  // Zero marks a clock not yet stopped, so later calls keep the first time.
  if (stopped_time == 0) stopped_time = Elapsed();
}

void ModeClock::Freeze() {
  if (frozen != 0) return;
  frozen = 1;
  saved_time = PlayTimeCounter();
}

void ModeClock::Unfreeze() {
  if (frozen == 0) return;
  // Frames counted during the freeze are dropped: frozen at 500 with the counter now at 620, play
  // goes on from 500.
  PlayTimeCounter() = saved_time;
  frozen = 0;
}

std::int32_t ModeClock::Elapsed() const {
  return (frozen != 0 ? saved_time : PlayTimeCounter()) + added - credited;
}

std::int32_t ModeClock::Remaining() const {
  if (limit <= 0) return -1;
  return std::max(limit - Elapsed(), 0);
}

bool ModeClock::IsOver() const { return end_time != 0 && Elapsed() >= end_time; }

void ModeClock::AddTime(std::int32_t frames) {
  added += frames;
  last_added = frames;
  add_flash = kChangeFlashFrames;
}

void ModeClock::Credit(std::int32_t frames) {
  credited += frames;
  last_credited = frames;
  credit_flash = kChangeFlashFrames;
}

}  // namespace kwal
