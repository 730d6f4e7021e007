#pragma once
// The staff roll's hooks: the word-complete hook that counts the names
// typed, and the three event-script hooks through which the ending script
// branches by the play sub-mode and the side-mode value. The event hooks are
// called by `Event_WAIT_FUNC` with the offset to jump to: they jump while
// the roll shows its end title's last frames (state 8) and the condition
// holds, and otherwise step over their 20-byte record.

#include <cstdint>

#include "gamestate/hook_slots.h"

namespace kwal {

void StaffRollCountName(int side, SingleWordBoxClass* box, int grade, int value, int points,
                        const KeyStatsTable& word_keys);
std::int32_t StaffRollBranchSubMode2(std::int32_t offset, std::int32_t, std::int32_t);
std::int32_t StaffRollBranchSubMode1Side0(std::int32_t offset, std::int32_t, std::int32_t);
std::int32_t StaffRollBranchSubMode1Side1(std::int32_t offset, std::int32_t, std::int32_t);

void InstallStaffRollHooks();
void RemoveStaffRollHooks();

// The edition logo sits with the menus' artwork: the shell installs its
// drawer. Without one nothing is drawn.
using EditionLogoDrawer = void (*)();
void SetEditionLogoDrawer(EditionLogoDrawer drawer);
void DrawEditionLogo();

}  // namespace kwal
