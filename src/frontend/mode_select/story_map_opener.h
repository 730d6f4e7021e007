#pragma once
// Gives the floor selection of story stages the front end's story map
// screens: the story selection for a story started from it (game variable
// 5 set), the quick game's story selection otherwise, both in route use.
// Installed by the game initialisation.

namespace kwal {

void InstallStoryMapScreens();

}  // namespace kwal
