#pragma once
// The program's command line.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kwal {

struct CommandLineOptions {
  std::optional<std::filesystem::path> data_dir;
  std::optional<std::filesystem::path> user_dir;
  bool headless = false;
  std::optional<std::uint64_t> frames;
  // "FRAME:FILE.png", taken now and used once screenshots exist.
  std::vector<std::string> screenshots;
  // A key-event file typed on both keyboards in place of the real ones.
  std::optional<std::filesystem::path> replay;
  // The game's own switches, for the save data to act on.
  bool offline = false;        // "/offline": no online features
  bool reset_display = false;  // "/ig": display settings back to their defaults
};

// Empty when an option is unknown or lacks its value; `error` then says why.
std::optional<CommandLineOptions> ParseCommandLine(int argc, const char* const* argv, std::string& error);

void PrintUsage(std::FILE* out);

// The options of this run, kept for code that reads them later.
void SetProgramOptions(const CommandLineOptions& options);
const CommandLineOptions& GetProgramOptions();

}  // namespace kwal
