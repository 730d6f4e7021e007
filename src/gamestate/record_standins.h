#pragma once
// STAND-IN for the player-record services, the sound ids and the side wait
// flags until they land. They do the least the game needs to run: a working
// game-variable map, the guest slot always current, stage 0 in play mode 0,
// no clone opponent; the rest only report themselves. The record services
// replace this file; its callers stay.

#include <cstdint>

namespace kwal {

// The game-variable map: `GetGameVar` answers -1 for a key never set.
void SetGameVar(std::int32_t key, std::int32_t value);
std::int32_t GetGameVar(std::int32_t key);
void ClearGameVars();

// The current profile slot: 0 to 3 a saved profile, 4 the guest.
void SelectPlayerSlot(int slot);
int GetPlayerSlot();

// `PlaySoundId`: plays the sound of the game's sound-id table.
void PlaySoundId(int argument, int id);

// `MarkSceneChange`: called by the scene machine at every scene change.
void MarkSceneChange();
// The per-frame values of the menus: `StepPhaseCounter` (first step of the
// game frame) and `StepPulseValues` (after the scene's run).
void StepPhaseCounter();
void StepPulseValues();

// The current stage number and the play mode value of the game record.
std::int32_t GetStageNumber();
std::int32_t GetPlayModeValue();
// The model id the game record keeps for placeholder model 101, 103 or 104.
std::int32_t GetReplacementModelId(std::int32_t placeholder);
// `IsStoryStage`: the current stage uses the backpack.
bool IsStoryStage();
// The clone opponent of the play.
bool IsCloneEnabled();
bool IsCloneActive();

// `UpdateSideWaitFlags`: once per game frame.
void UpdateSideWaitFlags();
// The play globals of the game record cleared by the game initialisation, and
// the stage flag word's low four bits and seven play values cleared at every
// scene change.
void ClearPlayGlobalsAtStart();
void ClearScenePlayValues();

}  // namespace kwal
