#pragma once
// The hub's clone data entry opens the clone data menu, which lives in the
// network library above this one: the game installs the function that
// makes it (as a child of the running task).

#include "profile/personal_clone_mode_task.h"

namespace kwal {

using CloneDataMenuMaker = PersonalCloneModeTask* (*)();

void SetCloneDataMenuMaker(CloneDataMenuMaker maker);
// The menu, or null when no maker is installed or it could not be made.
PersonalCloneModeTask* OpenCloneDataMenu();

}  // namespace kwal
