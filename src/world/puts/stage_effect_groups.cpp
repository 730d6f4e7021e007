/*
 * Runs groups of timed puts from one put record, and a separate model that can follow the camera's
 * height. A factory function checks that the entries fit the record before it spawns a group, and
 * the group then waits in `ctrl` until its TestStart holds. From there each call tests the end,
 * applies an event cancel, steps the entries and only then moves the clock. The slots in `puts`
 * run parallel to the entries, and a null slot means nothing is stepped or drawn for that entry.
 */
#include "world/puts/stage_effect_groups.h"

#include <cmath>
#include <string>

#include "app/scenes/game_globals.h"
#include "app/sound/sound_effects.h"
#include "engine/task_system.h"
#include "platform/log.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "world/props/prop_support.h"
#include "world/put_cancel.h"

namespace kwal {
namespace {

constexpr std::size_t kEntryKind = 0;
// The same offset holds the resource id for entries that make an object and the key for a sound
// cue.
constexpr std::size_t kEntryKey = 4;
constexpr std::size_t kEntryCancelMode = 32;
constexpr std::size_t kEntryAppear = 36;
constexpr std::size_t kEntryRemove = 40;

bool ItemFlagEquals(std::int32_t index, std::int32_t value) {
  // An index outside the item table compares as false, so a group with such an index neither
  // starts nor ends on that flag.
  if (index < 0 || index >= kEventItemCount) return false;
  return GetEventItemFlags()[static_cast<std::size_t>(index)] == value;
}

bool AtPoint(const PutBody& body, std::size_t offset) { return IsCameraAtPathPoint(body.Point(offset)); }

// A frame of an entry against the group's clock: a negative frame never fires.
bool FrameReached(std::int32_t frame, std::int32_t counter) {
  if (frame < 0) return false;
  // A factor of zero or less counts as 1. With a factor of 0.5, frame 30 is reached at counter 15,
  // since 15 / 0.5 = 30; with 2 it takes until counter 60.
  const float factor = TimeScale > 0.0f ? TimeScale : 1.0f;
  return static_cast<float>(frame) <= static_cast<float>(counter) / factor;
}

std::int32_t EntryCount(const PutBody& body) { return body.Int(0); }

std::int32_t PlayCueKey(std::int32_t key) { return PlaySe(key); }
SoundCuePlayer g_cue_player = &PlayCueKey;

template <class T>
void CreateCheckedGroup(const PutBody& body, std::size_t entries_at, const char* name) {
  // A record that fails is reported and gets no task at all. The offset passed in must agree with
  // the one the class's constructor hands to TStageEffectBase, because the check and the later
  // reads each use their own.
  if (!StageEffectEntriesFit(body, entries_at)) {
    ReportEventFileDamage(std::string(name) + ": its " + std::to_string(EntryCount(body)) +
                          " entries do not fit its put record");
    return;
  }
  SpawnTask<T>(body);
}

void CreateStageEffect(const PutBody& body) { CreateCheckedGroup<TStageEffect>(body, 20, "TStageEffect"); }
void CreateStageEffect2(const PutBody& body) { CreateCheckedGroup<TStageEffect2>(body, 28, "TStageEffect2"); }
void CreateStageEffectFlag(const PutBody& body) {
  CreateCheckedGroup<TStageEffectFlag>(body, 20, "TStageEffectFlag");
}
void CreateFollower(const PutBody& body) { SpawnTask<TCameraYFollowPutter>(body); }

}  // namespace

std::unique_ptr<IPut> CreateEntryPut(const PutBody& entry) {
  switch (entry.Int(kEntryKind)) {
    case 3:
      return std::make_unique<CModelPut>(entry);
    case 9:
      return std::make_unique<CDynamicPut>(entry);
    case 12:
      return std::make_unique<CDynamicFadePut>(entry);
    case 19:
      return std::make_unique<CFCVPut>(entry);
    case 22:
      return std::make_unique<CFCVLoopPut>(entry);
    default:
      return nullptr;
  }
}

std::size_t StageEffectEntriesAt(std::int32_t kind) {
  switch (kind) {
    case 0:
    case 2:
      return 20;
    case 1:
      return 28;
    default:
      return 0;
  }
}

// The head test has to come first, since the subtraction below is unsigned and would wrap for a
// body shorter than its head. Dividing the remaining bytes avoids an overflowing product: a
// 108-byte body with a 20-byte head leaves 88 bytes, which is room for 2 entries.
bool StageEffectEntriesFit(const PutBody& body, std::size_t entries_at) {
  if (!body.Holds(entries_at)) return false;
  const std::int32_t count = EntryCount(body);
  if (count < 0) return false;
  return static_cast<std::size_t>(count) <= (body.bytes().size() - entries_at) / kPutEntryBytes;
}

TStageEffectBase::TStageEffectBase(const PutBody& put_body, std::size_t entries_at)
    : body(put_body), entries_at_(entries_at) {
  // A count that does not fit becomes zero slots, which keeps the loops from asking Entry for
  // bytes past the body.
  const std::int32_t count = StageEffectEntriesFit(put_body, entries_at) ? EntryCount(put_body) : 0;
  puts.resize(static_cast<std::size_t>(count));
}

PutBody TStageEffectBase::Entry(std::size_t index) const {
  // There is no range check here; callers stay below `puts.size()`. With a 20-byte head, entry 2
  // begins at 20 + 2 * 44 = 108.
  return PutBody(body.bytes().subspan(entries_at_ + index * kPutEntryBytes, kPutEntryBytes));
}

void TStageEffectBase::ctrl() {
  if (!started) {
    if (!TestStart()) return;
    started = true;
    // A group that returns here has its first step on the next call, with the clock still at 0.
    // The flag group carries on and steps frame 0 at once, after its own end test.
    if (!StepsOnStartFrame()) return;
  }
  bool stop_puts = false;
  if (TestEnd(&stop_puts)) {
    if (stop_puts) {
      for (std::unique_ptr<IPut>& put : puts) {
        if (put) put->Stop();
      }
    }
    KillSelf();
    return;
  }
  if (IsEventCancelFrame()) ApplyCancel();
  StepEntries();
  ++frame_counter;
}

void TStageEffectBase::ApplyCancel() {
  for (std::size_t i = 0; i < puts.size(); ++i) {
    if (!puts[i]) continue;
    const std::int32_t mode = Entry(i).Int(kEntryCancelMode);
    // Here the put is deleted without a Stop call, unlike at its remove frame. Finish keeps the
    // put and moves it to its end time, and the step that follows in this call sees that time.
    if (mode == kCancelRemove) {
      puts[i].reset();
    } else if (mode == kCancelFinish) {
      puts[i]->Finish();
    }
  }
}

void TStageEffectBase::StepEntries() {
  for (std::size_t i = 0; i < puts.size(); ++i) {
    const PutBody entry = Entry(i);
    std::unique_ptr<IPut>& put = puts[i];
    // A put made in this call gets its first Ctrl on the next one, so until then it draws in the
    // state its constructor left.
    if (put) {
      put->Ctrl();
    } else if (FrameReached(entry.Int(kEntryAppear), frame_counter)) {
      if (entry.Int(kEntryKind) == kSoundCueEntryKind) {
        g_cue_player(entry.Int(kEntryKey));
      } else {
        put = CreateEntryPut(entry);
      }
    }
    if (put && FrameReached(entry.Int(kEntryRemove), frame_counter)) {
      put->Stop();
      put.reset();
    }
  }
}

void TStageEffectBase::disp() {
  for (std::unique_ptr<IPut>& put : puts) {
    if (put) put->Disp();
  }
}

TStageEffect::TStageEffect(const PutBody& put_body) : TStageEffectBase(put_body, 20) {}

bool TStageEffect::TestStart() { return AtPoint(body, 4); }

bool TStageEffect::TestEnd(bool* stop_puts) {
  *stop_puts = true;
  return AtPoint(body, 12);
}

TStageEffect2::TStageEffect2(const PutBody& put_body) : TStageEffectBase(put_body, 28) {}

bool TStageEffect2::TestStart() { return AtPoint(body, 4); }

bool TStageEffect2::TestEnd(bool* stop_puts) {
  // Either end lets the destructor delete the puts without stopping them.
  *stop_puts = false;
  return AtPoint(body, 12) || AtPoint(body, 20);
}

TStageEffectFlag::TStageEffectFlag(const PutBody& put_body) : TStageEffectBase(put_body, 20) {}

bool TStageEffectFlag::TestStart() { return ItemFlagEquals(body.Int(4), body.Int(8)); }

bool TStageEffectFlag::TestEnd(bool* stop_puts) {
  *stop_puts = true;
  return ItemFlagEquals(body.Int(12), body.Int(16));
}

bool IsCameraNearPathPoint(const CameraPathProgress& camera, const CameraPoint& point) {
  // A negative camera path matches nothing, even a point whose path is the same negative number.
  // With a step of 1 and a point at 60, times from 59 to 61 all match, so the test can hold on
  // several calls in a row.
  if (camera.path_id < 0 || camera.path_id != point.path_id) return false;
  return std::fabs(camera.time - point.time) <= camera.step;
}

TCameraYFollowPutter::TCameraYFollowPutter(const PutBody& put_body)
    : body(put_body), model(put_body.Int(0)), position(put_body.Position(4)) {}

void TCameraYFollowPutter::ctrl() {
  const CameraPathProgress camera = GetCameraPathProgress();
  // The end comes before the other tests, so a call that matches it changes neither the flags nor
  // the position.
  if (IsCameraNearPathPoint(camera, body.Point(36))) {
    KillSelf();
    return;
  }
  if (IsCameraNearPathPoint(camera, body.Point(28))) flags |= kShown;
  // A follow once stopped does not start again.
  if ((flags & (kFollowing | kFollowStopped)) == 0 && IsCameraNearPathPoint(camera, body.Point(44))) {
    flags |= kFollowing;
    // The offset is taken once, when following begins, so the model does not jump: at y 10 with
    // the eye at 4 it is 6, and an eye at 5 later gives y 11.
    height_offset = position.y - GetCameraEyeHeight();
  }
  // This does not ask whether a follow is running, so reaching the stop point first rules out any
  // later follow.
  if ((flags & kFollowStopped) == 0 && IsCameraNearPathPoint(camera, body.Point(52))) {
    flags &= ~kFollowing;
    flags |= kFollowStopped;
  }
  if ((flags & kFollowing) != 0) position.y = GetCameraEyeHeight() + height_offset;
}

void TCameraYFollowPutter::disp() {
  if ((flags & kShown) == 0) return;
  DrawModelObject(model, TranslationTo(position));
}

// Null falls back to PlayCueKey, which keeps the pointer callable; StepEntries calls it without a
// test. The player is shared by all groups.
void SetSoundCuePlayer(SoundCuePlayer player) { g_cue_player = player != nullptr ? player : &PlayCueKey; }

PutFactory StageEffectGroupFactory(std::int32_t kind) {
  switch (kind) {
    case 0:
      return &CreateStageEffect;
    case 1:
      return &CreateStageEffect2;
    case 2:
      return &CreateStageEffectFlag;
    case 26:
      return &CreateFollower;
    default:
      return nullptr;
  }
}

}  // namespace kwal
