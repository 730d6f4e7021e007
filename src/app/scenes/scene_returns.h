#pragma once
// The ways screens leave for another scene that several of them share, and
// the Alt-key shortcuts they test.

namespace kwal {

// Set by the save-data check scene once it has run in this program run.
extern bool g_backup_done;

// `ReturnToMainMenu`: game variables 4, 19, 20, 1, 2 and 3 to -1, the guest
// slot current, sound 2, scene 2.
void ReturnToMainMenu();
// `ReturnToPlayerModeSelect`: game variables 5 to 18 and then 4 to -1, sound
// 2, scene 26.
void ReturnToPlayerModeSelect();
// `ReturnToTutorialMenu`: game variables 16, 17 and 18 to -1, sound 2, scene
// 30.
void ReturnToTutorialMenu();
// `RequestSceneAfterPlay`: the save-data check (scene 1) until it has run;
// then the light-gun adjustment (15) when player 0's pad is a light gun, else
// the main menu (2).
void RequestSceneAfterPlay();

// A left or right Alt key is held on input channel 0 and F2 (F3) has just
// been pressed on it.
bool IsAltF2Pressed();
bool IsAltF3Pressed();

}  // namespace kwal
