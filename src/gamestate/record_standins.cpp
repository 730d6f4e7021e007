// STAND-IN: see record_standins.h.
#include "gamestate/record_standins.h"

#include <map>

#include "engine/standin_trace.h"

namespace kwal {
namespace {

constexpr int kGuestSlot = 4;

// The map is built on the first call, so it is ready even for callers that run during static
// initialisation.
std::map<std::int32_t, std::int32_t>& GameVars() {
  static std::map<std::int32_t, std::int32_t> vars;
  return vars;
}

int g_player_slot = kGuestSlot;

}  // namespace

void SetGameVar(std::int32_t key, std::int32_t value) {
  NoteStandInCall("SetGameVar");
  GameVars()[key] = value;
}

std::int32_t GetGameVar(std::int32_t key) {
  // Uses find instead of [], which would add the missing key with the value 0. A stored -1 looks
  // the same to the caller as a key never set.
  const auto found = GameVars().find(key);
  return found == GameVars().end() ? -1 : found->second;
}

void ClearGameVars() {
  NoteStandInCall("ClearGameVars");
  GameVars().clear();
}

void SelectPlayerSlot(int slot) {
  NoteStandInCall("SelectPlayerSlot");
  g_player_slot = slot;
}

int GetPlayerSlot() { return g_player_slot; }

// Both arguments are dropped; only the name of the call is noted.
void PlaySoundId(int argument, int id) { NoteStandInCall("PlaySoundId"); }

void MarkSceneChange() { NoteStandInCall("MarkSceneChange"); }

void StepPhaseCounter() { NoteStandInCall("StepPhaseCounter"); }

void StepPulseValues() { NoteStandInCall("StepPulseValues"); }

std::int32_t GetStageNumber() { return 0; }

std::int32_t GetPlayModeValue() { return 0; }

// Hands back the id it was given, so the caller goes on with the placeholder model itself.
std::int32_t GetReplacementModelId(std::int32_t placeholder) { return placeholder; }

bool IsStoryStage() { return false; }

bool IsCloneEnabled() { return false; }

bool IsCloneActive() { return false; }

void UpdateSideWaitFlags() { NoteStandInCall("UpdateSideWaitFlags"); }

void ClearPlayGlobalsAtStart() { NoteStandInCall("ClearPlayGlobalsAtStart"); }

void ClearScenePlayValues() { NoteStandInCall("ClearScenePlayValues"); }

}  // namespace kwal
