#pragma once
// STAND-IN for the play globals of the game record that the stage play and
// the game modes own, until they land: the per-side wait flags and the play
// values cleared at start and at every scene change. They only report
// themselves. The stage play replaces this file; its callers stay.

namespace kwal {

// `UpdateSideWaitFlags`: once per game frame.
void UpdateSideWaitFlags();
// The play globals of the game record cleared by the game initialisation, and
// the stage flag word's low four bits and seven play values cleared at every
// scene change.
void ClearPlayGlobalsAtStart();
void ClearScenePlayValues();

}  // namespace kwal
