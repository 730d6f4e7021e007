#pragma once
// Flocks and swarms in a running stage over the demo data: the stage-play
// scene builds its task tree, the event script (the test's own, or the demo's
// event file) places the creatures, side 0 plays, and the camera stands at
// (0, 15, 0) looking down -z.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/models/model_data_fixture.h"
#include "stage_script_compiler.h"
#include "support/temp_folder.h"

namespace kwal::testing {

class FlockStageTest : public ModelDataTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Enters stage 83 with a script that loads the creatures' data and spawns
  // the entries (labels of `data` blocks), then runs until they are placed.
  void Start(const std::string& entries, const std::string& data);
  // Enters the demo's own stage 83.
  void StartDemoStage();
  void Frame();
  void Frames(int count);
  int LogCount(std::string_view text) const;

  TempFolder user_;
  datagen::CompiledStageScripts compiled_;
  std::vector<std::uint8_t> demo_image_;
  std::vector<std::string> log_;
};

}  // namespace kwal::testing
