/*
 * Plays a recorded typist as a small state machine driven by time. The constructor copies the
 * selected clone record and derives waits and chances from it; after that, callers set a mode,
 * Ctrl lets the matching wait run out, and the mode it moves to tells them that a lock-on or a key
 * is due. Callers then act and set the next mode themselves. g_clone names the current task, and
 * the free functions at the end work through it.
 */
#include "typing/kwal_clone_task.h"

#include <algorithm>
#include <cstring>

#include "engine/float_to_int.h"
#include "engine/frame_pacer.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "gamestate/clone_record_layout.h"
#include "gamestate/clone_slots.h"
#include "gamestate/player_slot.h"
#include "gamestate/user_data.h"
#include "platform/log.h"

namespace kwal {
namespace {

using namespace clone_layout;

constexpr const char* kCtrlName = "&KwalCloneTask::Ctrl";
constexpr std::int32_t kCertain = 10000;
constexpr std::int32_t kAccuracyWithoutRecord = 9000;
constexpr std::int32_t kShakyChance = 2000;  // of 10000, per target
constexpr int kDrawnKinds = 8;               // 42 to 49

CloneTickSource g_tick_source = nullptr;
KwalCloneTask* g_clone = nullptr;

std::int32_t Now() {
  return static_cast<std::int32_t>(g_tick_source != nullptr ? g_tick_source() : GetGameTickCount());
}

// Elapsed milliseconds, right across a wrap of the tick count.
std::int32_t Since(std::int32_t start) {
  // Subtracting as unsigned avoids signed overflow: from 0x7FFFFFF0 to 0x80000010 gives 32 ms.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(Now()) - static_cast<std::uint32_t>(start));
}

// The value passes through float first, which can round it up before truncation: 9999.9999 becomes
// 10000.
std::int32_t Truncated(double value) { return TruncateToInt32(static_cast<float>(value)); }

}  // namespace

void SetCloneTickSource(CloneTickSource source) { g_tick_source = source; }

KwalCloneTask::KwalCloneTask() {
  // The old clone is killed before this one registers, so if its destructor runs at once it can't
  // clear the new registration; if it runs later, the destructor's own check does that job.
  if (g_clone != nullptr) g_clone->Kill();
  g_clone = this;
  SetCloneOpponent(this);

  const int slot = GetSelectedCloneIndex();
  if (GetPlayerSlot() == kGuestSlot || IsCloneSlotEmpty(slot) || !IsCloneReady(slot)) {
    platform::LogInfo("clone opponent: no playable clone in slot %d; side 1 has no clone moves", slot);
    // A disabled clone still becomes g_clone, but its mode stays kCloneModeNone, so CloneIsRunning
    // answers false.
    AddState(this, &KwalCloneTask::CtrlDisable, 0, "&KwalCloneTask::CtrlDisable", this);
    return;
  }
  disabled_ = false;
  // A copy: later changes of the DNA type through CloneSetKind don't reach the profile's slot.
  record = *GetCurrentCloneRecord(slot);
  kind = Load<std::uint16_t>(record, kDna);
  DeriveValues();
  // Assigned directly because SetModeNow would replace the state named kCtrlName, which is added
  // only on the next line.
  mode = kCloneModeStarting;
  AddState(this, &KwalCloneTask::Ctrl, 0, kCtrlName, this);
  platform::LogInfo("clone opponent: slot %d, DNA %d, %d ms a key, accuracy %d", slot, kind, key_interval,
                    accuracy);
}

KwalCloneTask::~KwalCloneTask() {
  // An older clone that dies after its successor leaves the successor in place.
  if (g_clone != this) return;
  g_clone = nullptr;
  SetCloneOpponent(nullptr);
}

void KwalCloneTask::DeriveValues() {
  // Also overwrites the second key table in the shared user data, not just this task's fields.
  std::memcpy(GetUserData().second_key_table, record.bytes + kKeyTable, kKeyTableSize);
  TypingTotals totals;
  std::memcpy(&totals, record.bytes + kTypingStats, sizeof totals);
  const double speed = totals.speed;
  // Keys a minute become milliseconds a key: 300 gives 200. A speed of 0 gives no wait instead of
  // a division by zero, and negative results are raised to 0.
  key_interval = speed == 0.0 ? 0 : std::max(0, Truncated(60000.0 / speed));
  reaction_time = Truncated(totals.reaction_time);
  // Successes in ten-thousandths, so 3 of 4 gives 7500; no judgements at all gives 0.
  judgement =
      totals.judgement_count == 0
          ? 0
          : Truncated(static_cast<double>(totals.judgement_successes) / totals.judgement_count * 10000.0);
  accuracy = Truncated(totals.accuracy * 10000.0);
  for (std::size_t key = 0; key < key_times.size(); ++key) {
    const std::size_t entry = kKeyStats + key * kKeyStatsEntry;
    key_times[key] = {Truncated(Load<double>(record, entry + kKeyTimeInEntry)),
                      Truncated(Load<double>(record, entry + kKeyMissInEntry) * 10000.0)};
  }
}

int KwalCloneTask::KeyInterval() const {
  // The careful type takes half as long again, 300 ms for 200. This is worked out on each call
  // because kind can change during play.
  if (kind == kDnaCareful) return TruncateToInt32(static_cast<float>(key_interval) * 1.5f);
  return key_interval;
}

void KwalCloneTask::SetModeNow(int m) {
  // A clone without a record stays out of play whatever the manager asks.
  if (disabled_) return;
  mode = m;
  switch (m) {
    case kCloneModeNone:
    case kCloneModeStopped:
      // Stand is empty, so waits no longer run out until kCloneModeStarting puts Ctrl back;
      // setting another mode doesn't do that.
      SetStateByName(this, &KwalCloneTask::Stand, kCtrlName, this);
      break;
    case kCloneModeStarting:
      SetStateByName(this, &KwalCloneTask::Ctrl, kCtrlName, this);
      break;
    case kCloneModeJudged:
      wait_start = Now();
      // The wait is fixed here, so a change of kind affects the next key and not this one.
      key_wait = KeyInterval();
      break;
    case kCloneModeTargetGiven:
      wait_start = Now();
      lock_on_wait = reaction_time;
      break;
    default:
      break;
  }
}

// Giving a box leaves the mode alone, and the caller starts the lock-on wait with
// kCloneModeTargetGiven. Taking the box away returns the clone to idle and clears done.
void KwalCloneTask::SetTargetNow(SingleWordBoxClass* box) {
  if (disabled_) return;
  target = box;
  if (box == nullptr) {
    SetModeNow(kCloneModeIdle);
    done = 0;
    return;
  }
  // Both values must be the artist's: once a kind is drawn they differ, so later targets keep the
  // drawn one.
  if (Load<std::uint16_t>(record, kDna) == kDnaArtist && kind == kDnaArtist) {
    do {
      kind = static_cast<std::uint16_t>(kDnaSincere + StdRand() % kDrawnKinds);
    } while (kind == kDnaArtist);
    platform::LogInfo("clone opponent: the artist's DNA plays as %d from now on", kind);
  }
  // Rolled once per target, after the artist's draw, so an artist that has just turned nervous
  // gets its roll too.
  shaky = kind == kDnaNervous && StdRand() % 10000 < kShakyChance ? 1 : 0;
}

// Each call rolls anew, so a key should be asked about once. p is the chance of a right key, and a
// roll from 0 to 9999 above it is a miss. With accuracy 9500 a nervous clone uses 9750 when steady
// and 4750 when shaky; the careful type's 10000 can't be exceeded.
bool KwalCloneTask::RollMiss() {
  if (disabled_) return false;
  std::uint32_t p = static_cast<std::uint32_t>(accuracy == 0 ? kAccuracyWithoutRecord : accuracy);
  if (kind == kDnaCareful) p = kCertain;
  if (kind == kDnaNervous) p = shaky == 0 ? (p + kCertain) / 2 : p / 2;
  return p < static_cast<std::uint32_t>(StdRand() % 10000);
}

// Only the start and the two waits are handled here. Typing and locking last until a caller sets
// another mode, so a due key stays due until it is dealt with.
void KwalCloneTask::Ctrl() {
  switch (mode) {
    case kCloneModeStarting:
      SetModeNow(kCloneModeIdle);
      break;
    case kCloneModeJudged:
      if (Since(wait_start) >= key_wait) {
        SetModeNow(kCloneModeTyping);
        wait_start = Now();
      }
      break;
    case kCloneModeTargetGiven:
      if (Since(wait_start) >= lock_on_wait) {
        SetModeNow(kCloneModeLocking);
        wait_start = Now();
      }
      break;
    default:
      break;
  }
}

KwalCloneTask* CreateKwalCloneTask(SYSTEM_TASK* list) {
  return CreateTask<KwalCloneTask>(list, list->prev, list);
}

KwalCloneTask* CurrentCloneTask() { return g_clone; }

// A stopped clone still counts as running; only kCloneModeNone does not.
bool CloneIsRunning() { return g_clone != nullptr && g_clone->mode != kCloneModeNone; }
int CloneCurrentMode() { return g_clone != nullptr ? g_clone->mode : kCloneModeNone; }
void CloneSetMode(int mode) {
  if (g_clone != nullptr) g_clone->SetModeNow(mode);
}
bool CloneIsKeyDue() { return g_clone != nullptr && g_clone->mode == kCloneModeTyping; }
bool CloneIsLockOnDue() { return g_clone != nullptr && g_clone->mode == kCloneModeLocking; }
bool CloneRollMiss() { return g_clone != nullptr && g_clone->RollMiss(); }
bool CloneGetDoneFlag() { return g_clone != nullptr && g_clone->done != 0; }
void CloneSetDoneFlag() {
  if (g_clone != nullptr) g_clone->done = 1;
}
void CloneSetTarget(SingleWordBoxClass* box) {
  if (g_clone != nullptr) g_clone->SetTargetNow(box);
}
SingleWordBoxClass* CloneGetTarget() { return g_clone != nullptr ? g_clone->target : nullptr; }
std::uint16_t CloneGetKind() { return g_clone != nullptr ? g_clone->kind : 0; }
void CloneSetKind(std::uint16_t kind) {
  if (g_clone == nullptr) return;
  // Record and kind are set together, so choosing the artist's type again lets the next target
  // draw a new kind.
  Store<std::uint16_t>(g_clone->record, kDna, kind);
  g_clone->kind = kind;
}

void CloneCycleKind() {
  if (!CloneIsRunning()) return;
  // Adding 1, taking the remainder by 8 and adding 42 moves three places on within the eight
  // types: 42 gives 43 % 8 + 42 = 45. Three and eight share no factor, so every type is reached.
  CloneSetKind(static_cast<std::uint16_t>((CloneGetKind() + 1) % kDrawnKinds + kDnaSincere));
  platform::LogInfo("clone opponent: DNA %d from the debug key", CloneGetKind());
}

}  // namespace kwal
