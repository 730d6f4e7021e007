#pragma once
// TEMPORARY STAND-INS for services that are not in the tree yet: the pad
// layer (`IsPlayerButtonPressed`) and the scene machine (the current scene,
// `ReturnToMainMenu`, `ReturnToPlayerModeSelect`, `ReturnToLessonStart`).
// Only the menu cursor's default context uses them. When those services
// land, the default context is pointed at them and this file pair is
// deleted; nothing else may call into it.

#include <cstdint>

namespace kwal::menu_cursor_standin {

// Player p is taken to hold pad p, fed by keyboard channel p: the arrow
// keys, Return, Escape and Pause newly pressed give the pad bits they will
// give once the pad layer reads the input panels.
bool IsPlayerButtonPressed(int player, std::uint32_t bits);

// The scene the record services' host reports.
int CurrentScene();

// Game variables 1, 2, 3, 4, 19 and 20 := -1, the guest slot current, sound
// id 2, scene 2 requested.
void ReturnToMainMenu();
// Game variables 4 to 18 := -1, sound id 2, scene 26 requested.
void ReturnToPlayerModeSelect();
// Game variables 16, 17 and 18 := -1, sound id 2, scene 30 requested again.
void ReturnToLessonStart();

}  // namespace kwal::menu_cursor_standin
