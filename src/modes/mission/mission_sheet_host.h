#pragma once
// The game sheet's mission panel asks the running play for the mission's
// commands; the mission mode answers from its tables.

namespace kwal {

void InstallMissionSheetHost();

}  // namespace kwal
