#pragma once
// A started game (GameInit over a test application with a display device on
// a scripted Direct3D object, the game record in a temporary per-user folder)
// whose stand-in calls each test watches, and a task that runs in the current
// scene's root list and a subtitle line, each reporting its runs and its
// destruction among those calls.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/display/d3d_device_setup.h"
#include "app/sound/sound_fixture.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/gfx/fake_gfx_system.h"
#include "stage/subtitles/subtitle_lines.h"
#include "support/game_record_scope.h"
#include "support/settled_archive_reads.h"
#include "support/temp_folder.h"

namespace kwal::testing {

// Reports "<label>" each time it runs and "<label>~" when it is destroyed.
class SceneProbeTask : public virtual SystemTask2 {
 public:
  explicit SceneProbeTask(const char* label);
  ~SceneProbeTask() override;
  void Exec();

 private:
  const char* label_;
};

// A subtitle line in the active list that reports "<label>" each time it is
// stepped and "<label>~" when it is destroyed; it never ends by itself.
class SubtitleProbeLine : public IJimaku {
 public:
  explicit SubtitleProbeLine(const char* label) : label_(label) {}
  ~SubtitleProbeLine() override;
  void Step() override;
  void Draw() override {}
  bool IsEnded() const override { return false; }

 private:
  const char* label_;
};

class GameFrameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs one game frame; the stand-in calls it made.
  std::vector<std::string> Frame();
  // Requests `scene` and runs the frame that enters it.
  void EnterSceneNow(int scene);
  // Adds a probe at the end of the current scene's root list.
  SceneProbeTask* AddSceneProbe(const char* label);
  // Appends a probe line to the active subtitle lines.
  void AddSubtitleProbe(const char* label);
  // The log lines that contain `text`.
  int LogCount(std::string_view text) const;
  // The display's device, which writes down its calls.
  platform::RecordingDevice& device() { return *gfx_.last_device; }

  // First, so that it goes last: the record the test found comes back after
  // everything else is torn down.
  GameRecordScope record_;
  // The boot's loads end at the first frame that polls them, however busy
  // the machine is.
  SettledArchiveReads settled_reads_;
  FakeDesktopDisplay desktop_;
  platform::FakeGfxSystem gfx_;
  std::unique_ptr<DisplayDevice> display_;
  TempFolder user_;
  // The boot scene reads the demo data, or the folder a test sets here
  // before SetUp.
  std::filesystem::path data_dir_ = KWAL_TEST_DATA_DIR;
  std::unique_ptr<DataFolderScope> data_folder_;
  std::unique_ptr<TestApplication> app_;
  std::vector<std::string> calls_;
  std::vector<std::string> log_;
};

// Up to `count` calls of `calls` from the first `first` on; empty when
// `first` is missing.
std::vector<std::string> CallsFrom(const std::vector<std::string>& calls, std::string_view first,
                                   std::size_t count);

}  // namespace kwal::testing
