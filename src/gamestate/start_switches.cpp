/*
 * Compares each command-line argument with two fixed spellings and returns the switches found,
 * leaving the others false.
 */
#include "gamestate/start_switches.h"

#include <string_view>

namespace kwal {

StartSwitches ReadStartSwitches(int argc, const char* const* argv) {
  StartSwitches switches;
  for (int i = 1; i < argc; ++i) {
    // A string_view must not be built from a null pointer.
    if (argv[i] == nullptr) continue;
    const std::string_view argument = argv[i];
    if (argument == "/offline") switches.offline = true;
    if (argument == "/ig") switches.ig = true;
  }
  return switches;
}

}  // namespace kwal
