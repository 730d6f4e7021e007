#pragma once
// STAND-IN support. The stand-ins of subsystems that are not built yet report
// each call they take here, by name, so that tests can watch in which order
// the game frame and the scene change reach them. Queries (functions that
// only answer) do not report. This goes away with the last stand-in.

#include <functional>
#include <string_view>

namespace kwal {

using StandInObserver = std::function<void(std::string_view name)>;

// An empty function stops the reporting.
void SetStandInObserver(StandInObserver observer);

void NoteStandInCall(std::string_view name);

}  // namespace kwal
