#pragma once
// The command-line switches that the game record reads at start.

namespace kwal {

struct StartSwitches {
  bool offline = false;  // "/offline": the online features stay off
  bool ig = false;       // "/ig": a loaded save's display options return to their defaults
};

// Looks at every argument after the program name; a switch counts only as a
// whole argument spelled exactly so (case-sensitive).
StartSwitches ReadStartSwitches(int argc, const char* const* argv);

}  // namespace kwal
