#pragma once
// What the tutorial mode hangs into stage play: its word-complete, miss and
// mode hooks, course 4's quiz hooks of the event script, the course-1 combo
// gauge, and closing every word box.

namespace kwal {

void InstallTutorialModeHooks();
// Every hook back to the empty one, the event hooks cleared.
void RemoveTutorialModeHooks();
void InstallCourse4EventHooks();
// Each box's owner closes its box.
void CloseAllTutorialBoxes();
// The course-1 gauge of the combo gauge with its target mark.
void CreateTutorialComboArrow(float combo_target);

}  // namespace kwal
