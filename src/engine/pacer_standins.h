#pragma once
// STAND-IN for the frame pacer's interface until the pacer lands: its draw
// flag, its start and its lag reset, and the font code's text buffer that the
// timing code clears. The pacer replaces this file; its callers stay.

namespace kwal {

// The draw flag: true while the current update draws. Without the pacer every
// update draws; tests clear it to play a skipped frame.
bool IsDrawFrame();
void SetDrawFrame(bool draw);

// `InitPacer`: the pacer's time base (game initialisation).
void InitPacer();
// `ResetPacerLag`: the pacer's lateness allowance back to 0 (scene changes and
// a drained load queue).
void ResetPacerLag();
// `ClearTextScratch`: clears the font code's text buffer (game initialisation).
void ClearTextScratch();

}  // namespace kwal
