// The demo's minion stage of the fifth boss run as the program runs it
// (headless and unpaced): its script, numbered as the boss's stage so that
// the program can start it, spawns the table minions through spawn kind 25
// and a blast through kind 27 from the spawners the start-up installs, and
// the picture shows the four minions under their word boxes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "boss/boss5/boss5_komono.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "stage/event/event_interpreter.h"
#include "stage_script_compiler.h"
#include "support/whole_program_run.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

std::string DemoStageFile(const std::string& name) {
  std::ifstream in(std::string(KWAL_TEST_SOURCE_DIR) + "/../tools/datagen/content/stages/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string DemoMinionScript() {
  std::string script = DemoStageFile("stage88.evs");
  const std::size_t at = script.find("script 88 0 0");
  if (at != std::string::npos) script.replace(at, 13, "script 18 0 0");
  // The story's mode record it names lives with the first stage's script;
  // the place it is set in, with the other places.
  return script + "\ndata story_mode\n  u8 29 0\n  u16 0 0 0\n  f32 0 0 0\n  i32 0\n" +
         DemoStageFile("areas.evs");
}

TEST(Boss5MinionStagePictureTest, TheTableMinionsHoverUnderTheirWordBoxes) {
  const datagen::CompiledStageScripts compiled = datagen::CompileStageScripts(DemoMinionScript(), "test");
  ASSERT_TRUE(compiled.ok()) << compiled.error;
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  int minions = 0;
  int shown_boxes = 0;
  const FrameStepObserver observer = [&](std::uint64_t step) {
    if (step != 140) return;
    minions = Boss5KomonoCount();
    for (int slot = 0; slot < kKomonoSlotCount; ++slot) {
      const int id = Boss5KomonoGetBoxId(slot);
      if (id >= 0 && FindWordBox(id) != nullptr) ++shown_boxes;
    }
  };
  SetEventImageOverride(compiled.image);
  const int status = program.Run(
      {"--stage", "18", "--frames", "150", "--screenshot", program.Shot(140, "minions")}, observer);
  SetEventImageOverride({});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  EXPECT_EQ(log.find("has no spawner installed"), std::string::npos) << log;
  EXPECT_EQ(minions, 4);
  EXPECT_EQ(shown_boxes, 4);
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(program.ShotPath("minions").string(), &image));
  // The boxes' frames and words light up the dark corridor around the
  // screen's middle, where the minions hover.
  int lit = 0;
  for (std::uint32_t y = image.height / 4; y < image.height * 3 / 4; ++y) {
    for (std::uint32_t x = image.width / 8; x < image.width * 7 / 8; ++x) {
      const std::uint32_t pixel = image.At(x, y);
      const std::uint32_t r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
      if (r + g + b > 300) ++lit;
    }
  }
  EXPECT_GT(lit, 2000) << "the minions' word boxes are not on the picture";
}

}  // namespace
}  // namespace kwal
