#pragma once
// The program's command line.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "stage/play/command_line_stage.h"

namespace kwal {

// "--screenshot FRAME:FILE.png": the picture after frame step FRAME (counted
// from 0) goes to FILE as PNG.
struct ScreenshotRequest {
  std::uint64_t frame = 0;
  std::filesystem::path file;

  bool operator==(const ScreenshotRequest&) const = default;
};

// The highest stage number "--stage" takes: the stages with a stage flow.
inline constexpr std::uint64_t kLastStartStage = 87;

struct CommandLineOptions {
  // "--help": print the usage and do nothing else.
  bool help = false;
  std::optional<std::filesystem::path> data_dir;
  std::optional<std::filesystem::path> user_dir;
  bool headless = false;
  std::optional<std::uint64_t> frames;
  // The frame pacer does not wait: frames follow each other at once.
  bool unpaced = false;
  std::vector<ScreenshotRequest> screenshots;
  // "--draw-screenshots-only" (headless): the device draws only the frames
  // that a screenshot saves, for runs whose other pictures nobody looks at.
  bool draw_screenshots_only = false;
  // A key-event file typed on both keyboards in place of the real ones.
  std::optional<std::filesystem::path> replay;
  // "--slow-machine SEED" (with --replay, or --headless --unpaced): the run
  // plays as on a slow machine (engine/slow_machine.h) drawn from SEED.
  std::optional<std::uint64_t> slow_machine_seed;
  // "--stage N": after the boot, straight into stage play with stage N.
  std::optional<std::int16_t> start_stage;
  // "--event-scene E": the event scene that stage starts at (none given:
  // where the stage's play begins, its event scene 0 as a rule).
  std::optional<std::int16_t> start_event_scene;
  // "--time-mode": that stage plays in time mode.
  bool start_time_mode = false;
  // The scene the boot loader goes on to instead of the logo.
  std::optional<int> scene_after_boot;
  // The game's own switches, for the save data to act on.
  bool offline = false;        // "/offline": no online features
  bool reset_display = false;  // "/ig": display settings back to their defaults
};

// Empty when an option is unknown or lacks its value, when a screenshot
// asks for a frame step past the last one that --frames runs, or when
// --draw-screenshots-only comes without --headless, or --slow-machine
// comes with a run that is not deterministic; `error` then says why.
std::optional<CommandLineOptions> ParseCommandLine(int argc, const char* const* argv, std::string& error);

void PrintUsage(std::FILE* out);

// Runs whose frames and loads must not depend on the machine's speed, so
// that the same command gives the same pictures: headless runs that do not
// wait for the frame time, and every replay.
bool RunsDeterministically(const CommandLineOptions& options);

// The options of this run, kept for code that reads them later.
void SetProgramOptions(const CommandLineOptions& options);
const CommandLineOptions& GetProgramOptions();
// The run's "--stage" number the first time it is asked for after
// SetProgramOptions, nothing after that (a later boot in the same run goes
// on to the logo).
std::optional<CommandLineStageStart> TakeStartStage();

}  // namespace kwal
