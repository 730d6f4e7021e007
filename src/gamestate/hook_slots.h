#pragma once
// The hook slots through which game modes change how a stage handles a
// completed word, a correct key, a miss, a dropped target, a key that no word
// box took, two mode-defined moments, the event script's hook opcodes and the
// script's spawns. An empty slot means the standard handling alone.

#include <cstdint>

#include "gamestate/player_data.h"

namespace kwal {

// A word box of the typing core. The hooks only pass it on to the mode that
// installed them.
class SingleWordBoxClass;

inline constexpr int kEventHookCount = 256;

// `word_keys`: the per-key statistics of the completed word alone.
using WordCompleteHook = void (*)(int side, SingleWordBoxClass* box, int grade, int value, int points,
                                  const KeyStatsTable& word_keys);
using KeyHook = void (*)(int side, SingleWordBoxClass* box);
using TargetDropHook = void (*)(int side, SingleWordBoxClass* box);
using StrayKeyHook = void (*)(int side, int key);
using ModeHook = void (*)();
using EventHook = std::int32_t (*)(std::int32_t x, std::int32_t y, std::int32_t z);
// Gets the spawn record the script is about to spawn and answers the record
// to spawn in its place (or the same one).
using SpawnHook = void* (*)(void* record);

void SetWordCompleteHook(WordCompleteHook hook);
void SetCorrectKeyHook(KeyHook hook);
void SetMissKeyHook(KeyHook hook);
void SetTargetDropHook(TargetDropHook hook);
void SetStrayKeyHook(StrayKeyHook hook);
void SetModeHook1(ModeHook hook);
void SetModeHook2(ModeHook hook);
// An index outside 0 to 255 is ignored.
void SetEventHook(EventHook hook, int index);
void SetSpawnHook(SpawnHook hook);

// Run by the typing statistics after their own update.
void RunWordCompleteHook(int side, SingleWordBoxClass* box, int grade, int value, int points,
                         const KeyStatsTable& word_keys);
void RunCorrectKeyHook(int side, SingleWordBoxClass* box);
void RunMissKeyHook(int side, SingleWordBoxClass* box);

// Run by the word-box manager.
void RunTargetDropHook(int side, SingleWordBoxClass* box);
void RunStrayKeyHook(int side, int key);

// Run by the game modes.
void RunModeHook1();
void RunModeHook2();

// The hook's answer; 0 when the slot is empty or the index is outside 0 to 255.
std::int32_t CallEventHook(int index, std::int32_t x, std::int32_t y, std::int32_t z);
// Whether a hook is installed at the index (false outside 0 to 255).
bool HasEventHook(int index);
void ClearEventHooks();

// The hook's answer, or the record itself when no hook is set.
void* RunSpawnHook(void* record);

// At every stage start: the target-drop, word-complete, correct-key and miss
// hooks, both mode hooks and event hooks 0 to 3 become empty.
void ClearStageHooks();

}  // namespace kwal
