#pragma once
// The stage-effect groups: one put record places several models, animated
// models, FCV effects and sound cues (44-byte entries, see iput.h) and runs
// them on one frame clock counted from the group's start. Each entry comes
// at its appear frame and goes at its remove frame (a negative frame never
// fires); the frames are compared with the clock divided by the frame-rate
// factor.
//
//   kind 0 `TStageEffect`      starts and ends at camera points; head 20 bytes
//   kind 1 `TStageEffect2`     starts at a point, ends at either of two; 28
//   kind 2 `TStageEffectFlag`  starts and ends on event item flags; 20
//
// Entry kinds: 3 `CModelPut`, 9 `CDynamicPut`, 12 `CDynamicFadePut`,
// 19 `CFCVPut`, 22 `CFCVLoopPut`, 38 a sound cue (no object: its key plays on
// every frame from its appear frame until the group ends); others nothing.
//
// `TCameraYFollowPutter` (kind 26): a model shown from one camera point to
// another that can follow the camera's eye height between two more.

#include <cstdint>
#include <memory>
#include <vector>

#include "world/camera_point.h"
#include "world/put_dispatch.h"
#include "world/put_task.h"
#include "world/puts/iput.h"

namespace kwal {

inline constexpr std::int32_t kSoundCueEntryKind = 38;

// The entry's object, or null for a sound cue and the kinds that make none.
std::unique_ptr<IPut> CreateEntryPut(const PutBody& entry);

class TStageEffectBase : public TPutTask {
 public:
  void ctrl() override;
  void disp() override;

  // The live puts, by entry (null: absent).
  const std::vector<std::unique_ptr<IPut>>& Puts() const { return puts; }

  PutBody body;
  std::int32_t frame_counter = 0;
  bool started = false;

 protected:
  // `entries_at`: where the head ends. The entry count must fit the body
  // (the factory checks it).
  TStageEffectBase(const PutBody& body, std::size_t entries_at);
  // Whether the group starts this call, and whether it goes on in the call
  // on which it starts.
  virtual bool TestStart() = 0;
  virtual bool StepsOnStartFrame() const { return false; }
  // Whether the group ends this call; `stop_puts`: `IPut::Stop` on every
  // live put first.
  virtual bool TestEnd(bool* stop_puts) = 0;

  PutBody Entry(std::size_t index) const;

  std::size_t entries_at_;
  std::vector<std::unique_ptr<IPut>> puts;

 private:
  void ApplyCancel();
  void StepEntries();
};

class TStageEffect : public TStageEffectBase {
 public:
  explicit TStageEffect(const PutBody& body);

 protected:
  bool TestStart() override;
  bool TestEnd(bool* stop_puts) override;
};

class TStageEffect2 : public TStageEffectBase {
 public:
  explicit TStageEffect2(const PutBody& body);

 protected:
  bool TestStart() override;
  bool TestEnd(bool* stop_puts) override;
};

class TStageEffectFlag : public TStageEffectBase {
 public:
  explicit TStageEffectFlag(const PutBody& body);

 protected:
  bool TestStart() override;
  bool StepsOnStartFrame() const override { return true; }
  bool TestEnd(bool* stop_puts) override;
};

// Where a group's entries start, by kind (0 for kinds that are no group).
std::size_t StageEffectEntriesAt(std::int32_t kind);
// Whether the entry count of a group's body fits it: from 0 to what the
// body holds after its head.
bool StageEffectEntriesFit(const PutBody& body, std::size_t entries_at);

class TCameraYFollowPutter : public TPutTask {
 public:
  static constexpr std::uint32_t kShown = 0x1;
  static constexpr std::uint32_t kFollowing = 0x2;
  static constexpr std::uint32_t kFollowStopped = 0x4;

  explicit TCameraYFollowPutter(const PutBody& body);
  void ctrl() override;
  void disp() override;

  PutBody body;
  std::int32_t model = 0;
  Vec3 position{};
  float height_offset = 0.0f;
  std::uint32_t flags = 0;
};

// The follower's own point test: the camera runs on the point's path and its
// time lies within one path step of the point's, either side.
bool IsCameraNearPathPoint(const CameraPathProgress& camera, const CameraPoint& point);

// What plays a sound cue's key (`PlaySe` unless a test listens in; null
// puts it back).
using SoundCuePlayer = std::int32_t (*)(std::int32_t key);
void SetSoundCuePlayer(SoundCuePlayer player);

// The factory of a group kind (0, 1, 2) or the follower (26); null for others.
PutFactory StageEffectGroupFactory(std::int32_t kind);

}  // namespace kwal
