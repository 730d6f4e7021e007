/*
 * Checks how argument lists become CommandLineOptions: what is accepted and with which values,
 * what is refused with an error text, and which accepted lists count as runs that repeat. Most
 * tests go through Parse, which puts a program name in front and calls ParseCommandLine; an empty
 * optional means the list was refused. One test leaves the parser out: it hands options to
 * SetProgramOptions and reads them back through TakeStartStage, two calls that share state across
 * the process.
 */
#include "game/shell/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwal {
namespace {

// The list is taken by value, so inserting the program name at index 0 leaves the caller's list
// alone; {} becomes a count of 1. No null pointer follows the last argument, so the parser has to
// stop by the count. Without an `error` to fill, the message goes to a local string and is
// dropped.
std::optional<CommandLineOptions> Parse(std::vector<const char*> arguments, std::string* error = nullptr) {
  arguments.insert(arguments.begin(), "kwal");
  std::string ignored;
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), error ? *error : ignored);
}

TEST(CommandLine, ReadsEveryOption) {
  // The list also keeps the rules between options: screenshot step 60 lies below the 120 frames,
  // and the event scene and time mode come with a stage. 87 and 255 are the highest values taken.
  const std::optional<CommandLineOptions> options = Parse(
      {"--data-dir", "/d",           "--user-dir",    "/u",           "--headless",  "--frames", "120",
       "--unpaced",  "--screenshot", "60:a.png",      "--screenshot", "0:b:c.png",   "--replay", "keys.rpl",
       "--stage",    "87",           "--event-scene", "255",          "--time-mode", "--scene",  "17",
       "/offline",   "/ig"});
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(options->data_dir, std::filesystem::path("/d"));
  EXPECT_EQ(options->user_dir, std::filesystem::path("/u"));
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->frames, 120u);
  EXPECT_TRUE(options->unpaced);
  // A request splits at its first colon, so "0:b:c.png" is step 0 and file "b:c.png". Requests
  // keep the order of the command line and are not sorted by step.
  EXPECT_EQ(options->screenshots, (std::vector<ScreenshotRequest>{{60, "a.png"}, {0, "b:c.png"}}));
  EXPECT_EQ(options->replay, std::filesystem::path("keys.rpl"));
  EXPECT_EQ(options->start_stage, 87);
  EXPECT_EQ(options->start_event_scene, 255);
  EXPECT_TRUE(options->start_time_mode);
  EXPECT_EQ(options->scene_after_boot, 17);
  EXPECT_TRUE(options->offline);
  EXPECT_TRUE(options->reset_display);
}

TEST(CommandLine, NothingGivenMeansDefaults) {
  const std::optional<CommandLineOptions> options = Parse({});
  ASSERT_TRUE(options.has_value());
  EXPECT_FALSE(options->data_dir.has_value());
  EXPECT_FALSE(options->headless);
  EXPECT_FALSE(options->frames.has_value());
  EXPECT_FALSE(options->unpaced);
  EXPECT_TRUE(options->screenshots.empty());
  // Empty rather than 0, because 0 is a stage that can be asked for.
  EXPECT_FALSE(options->start_stage.has_value());
  EXPECT_FALSE(options->start_time_mode);
  EXPECT_FALSE(options->offline);
}

TEST(CommandLine, TheStartStageIsTakenOncePerRun) {
  CommandLineOptions options;
  options.start_stage = 6;
  options.start_event_scene = 2;
  options.start_time_mode = true;
  // Setting the same options again must make the start available once more, since one process can
  // hold several runs.
  for (int run = 0; run < 2; ++run) {
    SetProgramOptions(options);
    EXPECT_EQ(TakeStartStage(), (std::optional<CommandLineStageStart>(CommandLineStageStart{6, 2, true})))
        << "run " << run;
    EXPECT_FALSE(TakeStartStage().has_value()) << "a later boot of the run goes to the logo";
  }
  // Default options hold no stage, so this also leaves nothing behind for a later test to take.
  SetProgramOptions({});
  EXPECT_FALSE(TakeStartStage().has_value());
}

TEST(CommandLine, RefusesUnknownOptionsAndMissingOrBadValues) {
  // Rules between options must hold in either order: step 9 is refused although --frames 5 comes
  // after it. The long frame count exceeds 64 bits (about 1.8e19) and must be refused, not
  // wrapped. Repeats are refused even when their values agree, and --help with -h counts as one
  // option given twice.
  const std::vector<std::vector<const char*>> refused = {
      {"--bogus"},
      {"game.ini"},
      {"/OFFLINE"},  // the game's switches are spelled exactly
      {"/offline2"},
      {"--data-dir"},
      {"--data-dir", ""},
      {"--frames", "ten"},
      {"--frames", "-1"},
      {"--frames", "99999999999999999999999"},
      {"--frames"},
      {"--screenshot"},
      {"--screenshot", "a.png"},
      {"--screenshot", "60:"},
      {"--screenshot", ":a.png"},
      {"--screenshot", "x:a.png"},
      {"--stage", "88"},  // no stage flow beyond 87
      {"--stage", "-1"},
      {"--stage"},
      {"--event-scene", "256"},
      {"--event-scene", "-1"},
      // The endings start as the stage select starts them, at no event scene.
      {"--stage", "7", "--event-scene", "3"},
      // Frame steps count from 0: --frames 5 runs steps 0 to 4.
      {"--frames", "5", "--screenshot", "5:a.png"},
      {"--screenshot", "9:a.png", "--frames", "5"},
      {"--scene", "0"},  // the boot loader itself
      {"--scene", "34"},
      {"--scene", "four"},
      // Drawing nothing is for runs without a window and without pictures.
      {"--draw-screenshots-only"},
      // A slow machine that repeats needs a run that repeats.
      {"--slow-machine", "7"},
      {"--slow-machine", "7", "--headless"},
      {"--slow-machine", "seven", "--replay", "keys.rpl"},
      {"--replay", "keys.rpl", "--slow-machine"},
      // How a stage is played needs the stage.
      {"--event-scene", "2"},
      {"--time-mode"},
      {"--time-mode", "--event-scene", "0"},
      // An option given twice leaves the run to guess which one is meant.
      {"--frames", "10", "--frames", "20"},
      {"--frames", "10", "--frames", "10"},
      {"--stage", "1", "--stage", "2"},
      {"--headless", "--headless"},
      {"--help", "-h"},
      {"/offline", "/offline"},
  };
  for (const auto& arguments : refused) {
    // Fresh for each list, so that a message left by the one before cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(Parse(arguments, &error).has_value()) << arguments[0] << " " << arguments.back();
    EXPECT_FALSE(error.empty());
  }
}

TEST(CommandLine, HelpAndTheLastFrameStepsScreenshot) {
  for (const char* help : {"--help", "-h"}) {
    const std::optional<CommandLineOptions> options = Parse({"--headless", help});
    ASSERT_TRUE(options.has_value()) << help;
    EXPECT_TRUE(options->help);
  }
  EXPECT_FALSE(Parse({})->help);
  // The other side of the refused step 5: with five frames, 4 is the highest step a screenshot may
  // name.
  EXPECT_TRUE(Parse({"--frames", "5", "--screenshot", "4:a.png"}).has_value());
}

TEST(CommandLine, DrawingOnlyTheScreenshotsGoesWithAHeadlessRun) {
  EXPECT_FALSE(Parse({"--headless"})->draw_screenshots_only);
  // The option stands before --headless and is still accepted, so its need is judged on the whole
  // list.
  const std::optional<CommandLineOptions> options =
      Parse({"--draw-screenshots-only", "--headless", "--unpaced", "--screenshot", "3:a.png"});
  ASSERT_TRUE(options.has_value());
  EXPECT_TRUE(options->draw_screenshots_only);
  EXPECT_TRUE(RunsDeterministically(*options));
}

TEST(CommandLine, ASlowMachineTakesItsSeedInARunThatRepeats) {
  EXPECT_FALSE(Parse({"--replay", "keys.rpl"})->slow_machine_seed.has_value());
  // Either way of repeating is enough for a seed: a replay, or headless together with unpaced.
  for (const std::vector<const char*>& arguments :
       {std::vector<const char*>{"--replay", "keys.rpl", "--slow-machine", "42"},
        std::vector<const char*>{"--slow-machine", "42", "--headless", "--unpaced"}}) {
    const std::optional<CommandLineOptions> options = Parse(arguments);
    ASSERT_TRUE(options.has_value()) << arguments[0];
    EXPECT_EQ(options->slow_machine_seed, std::optional<std::uint64_t>(42)) << arguments[0];
  }
}

TEST(CommandLine, DeterministicRunsAreHeadlessUnpacedOrReplayed) {
  struct Case {
    std::vector<const char*> arguments;
    bool deterministic;
  };
  // Headless and unpaced count only together, while a replay is enough by itself.
  const Case cases[] = {
      {{}, false},
      {{"--headless"}, false},
      {{"--unpaced"}, false},
      {{"--headless", "--unpaced"}, true},
      {{"--replay", "keys.rpl"}, true},
  };
  for (const Case& c : cases) {
    const std::optional<CommandLineOptions> options = Parse(c.arguments);
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(RunsDeterministically(*options), c.deterministic) << c.arguments.size();
  }
}

}  // namespace
}  // namespace kwal
