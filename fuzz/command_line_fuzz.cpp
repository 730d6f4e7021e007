// Parses arbitrary bytes as the program's arguments (split at zero bytes,
// after the program name): the options are taken, or refused with a reason.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/shell/command_line.h"
#include "gamestate/start_switches.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments = {"kwal"};
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (!current.empty()) arguments.push_back(current);
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(arguments.size());

  std::string error;
  const std::optional<kwal::CommandLineOptions> options = kwal::ParseCommandLine(argc, argv.data(), error);
  Check(options.has_value() || !error.empty());
  static_cast<void>(kwal::ReadStartSwitches(argc, argv.data()));
  return 0;
}
