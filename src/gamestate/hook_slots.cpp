/*
 * Keeps the installed hooks in one shared table, which the setters fill and the runners call
 * through. Setting nullptr empties a slot, and each runner tests its slot first, so callers need
 * no check of their own. A hook stays installed across stages unless ClearStageHooks or
 * ClearEventHooks covers it.
 */
#include "gamestate/hook_slots.h"

#include <array>

namespace kwal {
namespace {

struct HookSlots {
  WordCompleteHook word_complete = nullptr;
  KeyHook correct_key = nullptr;
  KeyHook miss_key = nullptr;
  TargetDropHook target_drop = nullptr;
  StrayKeyHook stray_key = nullptr;
  ModeHook mode1 = nullptr;
  ModeHook mode2 = nullptr;
  std::array<EventHook, kEventHookCount> event{};
  SpawnHook spawn = nullptr;
};

HookSlots g_hooks;

// The setter, the call and the query share this range check, so an index of -1 or 256 never
// reaches the array.
bool IsEventHookIndex(int index) { return index >= 0 && index < kEventHookCount; }

}  // namespace

void SetWordCompleteHook(WordCompleteHook hook) { g_hooks.word_complete = hook; }
void SetCorrectKeyHook(KeyHook hook) { g_hooks.correct_key = hook; }
void SetMissKeyHook(KeyHook hook) { g_hooks.miss_key = hook; }
void SetTargetDropHook(TargetDropHook hook) { g_hooks.target_drop = hook; }
void SetStrayKeyHook(StrayKeyHook hook) { g_hooks.stray_key = hook; }
void SetModeHook1(ModeHook hook) { g_hooks.mode1 = hook; }
void SetModeHook2(ModeHook hook) { g_hooks.mode2 = hook; }
void SetSpawnHook(SpawnHook hook) { g_hooks.spawn = hook; }

void SetEventHook(EventHook hook, int index) {
  if (IsEventHookIndex(index)) g_hooks.event[index] = hook;
}

void RunWordCompleteHook(int side, SingleWordBoxClass* box, int grade, int value, int points,
                         const KeyStatsTable& word_keys) {
  if (g_hooks.word_complete != nullptr) g_hooks.word_complete(side, box, grade, value, points, word_keys);
}

void RunCorrectKeyHook(int side, SingleWordBoxClass* box) {
  if (g_hooks.correct_key != nullptr) g_hooks.correct_key(side, box);
}

void RunMissKeyHook(int side, SingleWordBoxClass* box) {
  if (g_hooks.miss_key != nullptr) g_hooks.miss_key(side, box);
}

void RunTargetDropHook(int side, SingleWordBoxClass* box) {
  if (g_hooks.target_drop != nullptr) g_hooks.target_drop(side, box);
}

void RunStrayKeyHook(int side, int key) {
  if (g_hooks.stray_key != nullptr) g_hooks.stray_key(side, key);
}

void RunModeHook1() {
  if (g_hooks.mode1 != nullptr) g_hooks.mode1();
}

void RunModeHook2() {
  if (g_hooks.mode2 != nullptr) g_hooks.mode2();
}

// A 0 can also be the hook's own answer; HasEventHook tells an empty slot from a hook that
// answered 0.
std::int32_t CallEventHook(int index, std::int32_t x, std::int32_t y, std::int32_t z) {
  if (!IsEventHookIndex(index) || g_hooks.event[index] == nullptr) return 0;
  return g_hooks.event[index](x, y, z);
}

bool HasEventHook(int index) { return IsEventHookIndex(index) && g_hooks.event[index] != nullptr; }

// Empties all 256 event slots, where ClearStageHooks empties only the first four.
void ClearEventHooks() { g_hooks.event.fill(nullptr); }

void* RunSpawnHook(void* record) { return g_hooks.spawn != nullptr ? g_hooks.spawn(record) : record; }

// The stray-key hook, the spawn hook and event hooks 4 to 255 are left installed, so a mode that
// sets them has to empty them itself when they should no longer run.
void ClearStageHooks() {
  g_hooks.target_drop = nullptr;
  g_hooks.word_complete = nullptr;
  g_hooks.correct_key = nullptr;
  g_hooks.miss_key = nullptr;
  g_hooks.mode1 = nullptr;
  g_hooks.mode2 = nullptr;
  for (int i = 0; i < 4; ++i) g_hooks.event[i] = nullptr;
}

}  // namespace kwal
