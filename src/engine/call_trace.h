#pragma once
// A named-call trace: a task or hook that a test puts in the game frame or
// the scene change reports each call here, by name, so that the test can
// watch in which order the frame reaches it. Nothing reports while no
// observer is set.

#include <functional>
#include <string_view>

namespace kwal {

using CallTraceObserver = std::function<void(std::string_view name)>;

// An empty function stops the reporting.
void SetCallTraceObserver(CallTraceObserver observer);

void NoteTracedCall(std::string_view name);

}  // namespace kwal
