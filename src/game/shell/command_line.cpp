/*
 * Turns the program's arguments into a CommandLineOptions record, or into one error text at the
 * first problem found. The parser checks each option by itself and then, after the last argument,
 * the combinations that depend on each other. It stores nothing globally: SetProgramOptions keeps
 * a copy, GetProgramOptions reads it, and TakeStartStage hands out the requested stage once per
 * stored set of options.
 */
#include "game/shell/command_line.h"

#include <limits>
#include <set>
#include <string>

#include "app/scenes/scene_types.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

CommandLineOptions g_program_options;
bool g_start_stage_taken = false;

// Accepts digits and nothing else: an empty text, a sign, a space or a decimal point gives no
// value. Leading zeros are fine, so "007" is 7.
std::optional<std::uint64_t> ParseCount(const char* text) {
  if (*text == '\0') return std::nullopt;
  std::uint64_t value = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
    const std::uint64_t digit = static_cast<std::uint64_t>(*c - '0');
    // Tests before multiplying, because unsigned arithmetic would wrap silently. With
    // 1844674407370955161 read so far, a digit 5 still fits and gives the largest 64-bit value,
    // while a 6 lowers the limit to 1844674407370955160 and is refused.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// "FRAME:FILE": a whole number, a colon and a file name.
std::optional<ScreenshotRequest> ParseScreenshot(const std::string& text) {
  // The first colon splits, so the file name may hold more of them: "120:C:/a.png" is frame 120
  // and file "C:/a.png". "120:" fails on the next line, and ":a.png" fails in ParseCount.
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 == text.size()) return std::nullopt;
  const std::optional<std::uint64_t> frame = ParseCount(text.substr(0, colon).c_str());
  if (!frame) return std::nullopt;
  return ScreenshotRequest{*frame, text.substr(colon + 1)};
}

}  // namespace

// Stops at the first problem, sets error and returns no options; on success error is left as it
// was. --help is just recorded, so a later mistake still makes the parse fail.
std::optional<CommandLineOptions> ParseCommandLine(int argc, const char* const* argv, std::string& error) {
  CommandLineOptions options;
  // Each option says one thing once: a second "--frames" would leave the
  // run to guess which one is meant. Only screenshots come in numbers.
  std::set<std::string> given;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // Both spellings of help share one entry in the set, so "-h --help" counts as given twice.
    const std::string spelled_as = option == "-h" ? std::string("--help") : option;
    if (spelled_as != "--screenshot" && !given.insert(spelled_as).second) {
      error = option + " is given twice: give it once";
      return std::nullopt;
    }
    // The branches below use value without a null check, so a new option that reads it must be
    // added to this list too.
    const bool takes_value = option == "--data-dir" || option == "--user-dir" || option == "--frames" ||
                             option == "--screenshot" || option == "--replay" || option == "--stage" ||
                             option == "--event-scene" || option == "--scene" || option == "--slow-machine";
    const char* value = nullptr;
    if (takes_value) {
      // The next argument is taken as the value even when it looks like an option; a missing or
      // empty one is an error.
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        error = option + " needs a value";
        return std::nullopt;
      }
      value = argv[++i];
    }
    if (option == "--help" || option == "-h") {
      options.help = true;
    } else if (option == "--data-dir") {
      options.data_dir = value;
    } else if (option == "--user-dir") {
      options.user_dir = value;
    } else if (option == "--headless") {
      options.headless = true;
    } else if (option == "--frames") {
      options.frames = ParseCount(value);
      if (!options.frames) {
        error = std::string("--frames needs a whole number, not ") + value;
        return std::nullopt;
      }
    } else if (option == "--unpaced") {
      options.unpaced = true;
    } else if (option == "--draw-screenshots-only") {
      options.draw_screenshots_only = true;
    } else if (option == "--screenshot") {
      const std::optional<ScreenshotRequest> request = ParseScreenshot(value);
      if (!request) {
        error = std::string("--screenshot needs FRAME:FILE.png, not ") + value;
        return std::nullopt;
      }
      options.screenshots.push_back(*request);
    } else if (option == "--replay") {
      options.replay = value;
    } else if (option == "--slow-machine") {
      options.slow_machine_seed = ParseCount(value);
      if (!options.slow_machine_seed) {
        error = std::string("--slow-machine needs a whole number as its seed, not ") + value;
        return std::nullopt;
      }
    } else if (option == "--stage") {
      const std::optional<std::uint64_t> stage = ParseCount(value);
      // The range is checked on the 64-bit number, before the cast to 16 bits could cut a large
      // one down to a valid stage.
      if (!stage || *stage > kLastStartStage) {
        error = std::string("--stage needs a stage number from 0 to 87, not ") + value;
        return std::nullopt;
      }
      options.start_stage = static_cast<std::int16_t>(*stage);
    } else if (option == "--event-scene") {
      const std::optional<std::uint64_t> event_scene = ParseCount(value);
      if (!event_scene || *event_scene > static_cast<std::uint64_t>(kLastCommandLineEventScene)) {
        error = std::string("--event-scene needs an event scene number from 0 to 255, not ") + value;
        return std::nullopt;
      }
      options.start_event_scene = static_cast<std::int16_t>(*event_scene);
    } else if (option == "--time-mode") {
      options.start_time_mode = true;
    } else if (option == "--scene") {
      const std::optional<std::uint64_t> scene = ParseCount(value);
      if (!scene || *scene == kSceneBoot || *scene >= kSceneCount) {
        error = std::string("--scene needs a scene number from 1 to 33, not ") + value;
        return std::nullopt;
      }
      options.scene_after_boot = static_cast<int>(*scene);
    } else if (option == "/offline") {
      options.offline = true;
    } else if (option == "/ig") {
      options.reset_display = true;
    } else {
      error = "unknown option " + option;
      return std::nullopt;
    }
  }
  // These checks wait until the arguments are all read, so "--time-mode --stage 3" works as well
  // as the other order.
  if (!options.start_stage && (options.start_event_scene || options.start_time_mode)) {
    error = std::string(options.start_event_scene ? "--event-scene" : "--time-mode") +
            " needs --stage: it says how that stage is played";
    return std::nullopt;
  }
  // An unset start_stage compares unequal to the number, so this concerns an explicit --stage 7.
  // Event scene 0 passes, being the same as leaving the option out.
  if (options.start_stage == kEndingStage && options.start_event_scene.value_or(0) != 0) {
    error =
        "--event-scene does not apply to stage 7: the endings start as the stage select starts them, "
        "with the ending the play so far chooses";
    return std::nullopt;
  }
  if (options.draw_screenshots_only && !options.headless) {
    error = "--draw-screenshots-only needs --headless: a window shows every frame";
    return std::nullopt;
  }
  if (options.slow_machine_seed && !RunsDeterministically(options)) {
    error = "--slow-machine needs --replay, or --headless with --unpaced: it makes a run that repeats slow";
    return std::nullopt;
  }
  if (options.frames) {
    for (const ScreenshotRequest& request : options.screenshots) {
      // Frame steps count from 0: with --frames 100, a screenshot at 99 is accepted and one at 100
      // is refused.
      if (request.frame < *options.frames) continue;
      // Zero has its own wording because 0 - 1 would wrap to the largest unsigned number.
      const std::string steps = *options.frames == 0
                                    ? std::string("no frame step")
                                    : "frame steps 0 to " + std::to_string(*options.frames - 1);
      error = "--screenshot " + std::to_string(request.frame) + ":" + request.file.string() +
              " is never taken: --frames " + std::to_string(*options.frames) + " runs " + steps;
      return std::nullopt;
    }
  }
  return options;
}

// A replay is enough by itself, whereas --headless and --unpaced count only together.
bool RunsDeterministically(const CommandLineOptions& options) {
  return (options.headless && options.unpaced) || options.replay.has_value();
}

// The stage limit 87 is written out here and in the parser's message, so both must follow
// kLastStartStage.
void PrintUsage(std::FILE* out) {
  std::fputs(
      "usage: kwal [options]\n"
      "  --help                   print this text\n"
      "  --data-dir DIR           the game data folder\n"
      "  --user-dir DIR           the folder for the settings file and the save\n"
      "  --headless               no window and no audio device\n"
      "  --frames N               run N frame steps, then exit with status 0\n"
      "  --unpaced                run frames one after another without waiting\n"
      "  --screenshot FRAME:FILE  save the picture after frame step FRAME as PNG\n"
      "  --draw-screenshots-only  with --headless: draw only the frames --screenshot\n"
      "                           saves (none without it); a picture that needs an\n"
      "                           undrawn frame fails the run\n"
      "  --replay FILE            type the key events of a file on both keyboards\n"
      "  --slow-machine SEED      with --replay or --headless --unpaced: play as a\n"
      "                           slow machine would (frames of 20-40 ms, keys\n"
      "                           arriving together, late reads), the same every run\n"
      "  --stage N                after the boot, play stage N (one of 0 to 87 the\n"
      "                           game data has a script for)\n"
      "  --event-scene E          start that stage at its event scene E\n"
      "  --time-mode              play that stage in time mode (a clock, no lives)\n"
      "  --scene N                go on to scene N after the boot loader (4: the title movie)\n"
      "  /offline                 start without the online features\n"
      "  /ig                      reset the display settings\n",
      out);
}

// Clearing the flag lets TakeStartStage hand out the stage of the new options, even if an earlier
// one was taken.
void SetProgramOptions(const CommandLineOptions& options) {
  g_program_options = options;
  g_start_stage_taken = false;
}

// Gives the stage on the first call and nothing afterwards, so one request starts one stage.
// Without --stage the result is empty from the start; without --event-scene the event scene is 0.
std::optional<CommandLineStageStart> TakeStartStage() {
  if (g_start_stage_taken || !g_program_options.start_stage) return std::nullopt;
  g_start_stage_taken = true;
  return CommandLineStageStart{*g_program_options.start_stage,
                               g_program_options.start_event_scene.value_or(0),
                               g_program_options.start_time_mode};
}

const CommandLineOptions& GetProgramOptions() { return g_program_options; }

}  // namespace kwal
