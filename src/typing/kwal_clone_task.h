#pragma once
// The clone opponent: a recorded player (a clone record of the current
// profile) who types as side 1. The task only keeps time and rolls dice;
// the word-box manager decides, through the accessors below, when the clone
// locks on to its box and when it types its next key, and whether that key
// is a miss. At most one exists: a newer one replaces the older.

#include <array>
#include <cstdint>

#include "engine/task_system.h"
#include "gamestate/player_data.h"
#include "typing/clone_opponent.h"

namespace kwal {

// DNA types, the clone's playing personality (the DNA item numbers).
inline constexpr std::uint16_t kDnaSincere = 42;
inline constexpr std::uint16_t kDnaCareful = 44;
inline constexpr std::uint16_t kDnaNervous = 46;
inline constexpr std::uint16_t kDnaArtist = 47;
inline constexpr std::uint16_t kDnaPlain = 50;

// Modes besides those of clone_opponent.h.
inline constexpr int kCloneModeStopped = 1;
inline constexpr int kCloneModeStarting = 2;

using CloneTickSource = std::uint32_t (*)();
// Milliseconds the clone times its waits by; null restores the game's tick
// count.
void SetCloneTickSource(CloneTickSource source);

class KwalCloneTask final : public virtual SystemTask2, public CloneOpponent {
 public:
  KwalCloneTask();
  ~KwalCloneTask() override;

  void Ctrl();
  void CtrlDisable() {}
  void Stand() {}

  void SetModeNow(int mode);
  void SetTargetNow(SingleWordBoxClass* box);
  bool RollMiss();
  int KeyInterval() const;
  bool Disabled() const { return disabled_; }

  // What the word-box manager sees.
  int GetChar() override { return kind; }
  int GetMode() override { return mode; }
  int GetRawMode() override { return mode; }
  void SetMode(int m) override { SetModeNow(m); }
  SingleWordBoxClass* GetTarget() override { return target; }
  void SetTarget(SingleWordBoxClass* box) override { SetTargetNow(box); }
  bool NextKeyIsMiss() override { return RollMiss(); }
  bool IsHolding() override { return done != 0; }
  void SetDoneFlag() override { done = 1; }

  CloneRecord record{};
  std::int32_t key_interval = 0;  // ms between two keys
  std::int32_t reaction_time = 0;
  std::int32_t judgement = 0;                                // x 10000
  std::int32_t accuracy = 0;                                 // chance in ten-thousandths that a key is right
  std::array<std::array<std::int32_t, 2>, 256> key_times{};  // average ms, miss rate x 10000
  std::uint16_t kind = 0;
  std::int32_t wait_start = 0;
  std::int32_t mode = kCloneModeNone;
  std::int32_t lock_on_wait = 0;
  std::int32_t key_wait = 0;
  std::uint8_t done = 0;
  std::uint8_t shaky = 0;
  SingleWordBoxClass* target = nullptr;

 private:
  void DeriveValues();
  bool disabled_ = true;
};

// `CreateKwalCloneTask`: at the end of `list`; null when the task heap is
// full (the stage then runs without a clone).
KwalCloneTask* CreateKwalCloneTask(SYSTEM_TASK* list);
KwalCloneTask* CurrentCloneTask();

// The accessors; without a clone they do nothing and answer 0, false or
// null.
bool CloneIsRunning();
int CloneCurrentMode();
void CloneSetMode(int mode);
bool CloneIsKeyDue();
bool CloneIsLockOnDue();
bool CloneRollMiss();
bool CloneGetDoneFlag();
void CloneSetDoneFlag();
void CloneSetTarget(SingleWordBoxClass* box);
SingleWordBoxClass* CloneGetTarget();
std::uint16_t CloneGetKind();
// The record's DNA type and the type the clone plays with.
void CloneSetKind(std::uint16_t kind);
// The debug key's step: a running clone goes on to the next of the eight
// types 42 to 49 (42, 45, 48, 43, 46, 49, 44, 47 and round again; 50 goes
// to 45).
void CloneCycleKind();

}  // namespace kwal
