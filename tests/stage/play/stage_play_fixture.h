#pragma once
// The stage-play scene without the rest of the game frame: the scene machine
// enters scene 10 with a stage, and Frame() runs the scene's per-frame
// function as the game frame does (then one step of the load queue). The
// scripts are the demo data's event file unless a test compiles its own; the
// stage reads its pictures from the demo data folder, as the game does; the
// game record lives in a temporary per-user folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stage/event/event_script_fixture.h"
#include "stage_script_compiler.h"
#include "support/game_record_scope.h"
#include "support/temp_folder.h"

namespace kwal::testing {

class StagePlayTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes `source` the event file instead of the demo data's.
  void UseScripts(std::string_view source);
  // Requests scene 10 with `stage` and enters it.
  void EnterStage(int stage);
  void Frame();
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Runs frames until the play state is `state` (at most `limit` frames);
  // the number of frames run, or -1.
  int FramesUntilPlayState(int state, int limit = 600);
  int LogCount(std::string_view text) const;
  const std::vector<std::string>& log() const { return log_; }

  // First, so that it goes last: the record the test found comes back after
  // everything else is torn down.
  GameRecordScope record_;
  TempFolder user_;
  std::filesystem::path previous_data_folder_;
  // The stage-scene spawner the test found (InstallStagePlay puts its own).
  void (*stage_scene_spawner_)(std::span<const std::uint8_t>) = nullptr;
  // The demo's stages run without their enemies and objects.
  std::optional<OtherLibrariesOpcodesSteppedOver> entries_stepped_over_;
  std::vector<std::uint8_t> demo_image_;
  datagen::CompiledStageScripts compiled_;
  std::vector<std::string> log_;
};

}  // namespace kwal::testing
