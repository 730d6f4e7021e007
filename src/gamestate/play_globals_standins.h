#pragma once
// STAND-IN for the play globals of the game record that the stage play and
// the game modes own, until they land: the player characters' replacement
// models, the per-side wait flags and the play values cleared at start and at
// every scene change. They answer the placeholder model itself; the rest only
// report themselves. The stage play replaces this file; its callers stay.

#include <cstdint>

namespace kwal {

// The model id the game record keeps for placeholder model 101, 103 or 104.
std::int32_t GetReplacementModelId(std::int32_t placeholder);

// `UpdateSideWaitFlags`: once per game frame.
void UpdateSideWaitFlags();
// The play globals of the game record cleared by the game initialisation, and
// the stage flag word's low four bits and seven play values cleared at every
// scene change.
void ClearPlayGlobalsAtStart();
void ClearScenePlayValues();

}  // namespace kwal
