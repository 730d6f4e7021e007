#pragma once
// The per-drill rules the controller plugs in: what each drill sets up, what
// a completed word, a missed key, a stray key and a spawn record do on it,
// and its own frame.

#include <cstdint>
#include <string_view>

namespace kwal {

class DrillModeTask;
class SingleWordBoxClass;

int WordListIndexOf(std::string_view name);

bool UsesMissKeyHook(int stage);
bool UsesSpawnHook(int stage);

void SetUpDrillWords(DrillModeTask& mode);
// The marathon's start banner; true once the drill runs.
bool StepMarathonStart(DrillModeTask& mode);

void DrillWordRule(DrillModeTask& mode, int side, int grade, int keys, std::int32_t word_ms);
void DrillMissRule(DrillModeTask& mode, int side, SingleWordBoxClass* box);
void DrillAnyKeyRule(DrillModeTask& mode, int side, int key);
void DrillSpawnRule(DrillModeTask& mode, std::uint8_t* record);

}  // namespace kwal
