// The boot scene over the demo data and over data folders that lack a file:
// its steps frame by frame, the muted effects until the queue is empty, the
// hand-over to the logo scene, and the stop with a message when a loader fails.
#include "frontend/boot_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/loading/archive_files.h"
#include "game/wiring/load_queue_wiring.h"
#include "app/models/model_banks.h"
#include "app/models/model_groups.h"
#include "app/models/model_resets.h"
#include "app/scenes/scene_machine.h"
#include "app/sound/sound_manager.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "frontend/scene_entries.h"
#include "platform/adx_kit_calls.h"
#include "platform/game_path.h"
#include "platform/gfx/recording_device.h"
#include "platform/log.h"
#include "render2d/sprite_bank_table.h"
#include "render2d/sprite_banks.h"
#include "render3d/texture_device.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "support/settled_archive_reads.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

namespace fs = std::filesystem;

struct FrameState {
  std::int32_t step;
  std::uint8_t effects_enabled;
  int pending_scene;
};

class BootSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_data_folder_ = platform::GetDataFolder();
    // The boot makes the archive kit over this test's data folder.
    platform::ADXT_Finish();
    platform::SetLogSink([this](platform::LogLevel level, std::string_view message) {
      if (level >= platform::LogLevel::kError) errors_.emplace_back(message);
    });
    ForgetTaskHeapContents();
    MallocInit();
    ClearSceneState();
    InitSceneMachine();
    InitSound(nullptr);
    InitSoundManager();
    WireLoadQueue();
    InitLoadQueue();
  }

  void TearDown() override {
    KillSceneTasks();
    // The boot's banks stay loaded in the game; the next test boots afresh.
    ReleaseLoadedModelData();
    ShutdownSpriteBank();
    platform::ADXT_Finish();
    ResetArchiveGlobals();
    ClearArchiveReadError();
    ShutdownSound();
    platform::SetDataFolder(previous_data_folder_);
    platform::SetLogSink({});
  }

  // The demo data, or a copy of it without one file.
  void UseDemoData(const char* left_out = nullptr) {
    if (left_out == nullptr) {
      platform::SetDataFolder(KWAL_TEST_DATA_DIR);
      return;
    }
    fs::copy(KWAL_TEST_DATA_DIR, copy_.path(), fs::copy_options::recursive);
    fs::remove(copy_.path() / "FS" / left_out);
    platform::SetDataFolder(copy_.path());
  }

  // One game frame as far as the boot sees it: the scene's tasks, then one
  // load-queue step.
  FrameState Frame() {
    frame_function_();
    StepLoadQueue();
    return {GetBootStep(), GetSoundManager().ready, GetPendingSceneRequest()};
  }

  std::vector<FrameState> RunFrames(int count) {
    frame_function_ = InitBootScene();
    std::vector<FrameState> frames;
    for (int i = 0; i < count; ++i) {
      frames.push_back(Frame());
      if (frames.back().pending_scene >= 0 || frames.back().step == kBootStepFailed) break;
    }
    return frames;
  }

  // The archive kit reads on its own thread; each frame's poll finishes what
  // it has queued, so the boot's frames do not depend on the machine's load.
  testing::SettledArchiveReads settled_reads_;
  SceneFrameFunction frame_function_ = nullptr;
  fs::path previous_data_folder_;
  TempFolder copy_;
  std::vector<std::string> errors_;
};

TEST_F(BootSceneTest, TheDemoDataBootsToTheLogoWithEffectsOnOnlyAfterTheQueueEmptied) {
  UseDemoData();
  // What a play would have left: the boot puts both sides out of play.
  GetSideRecord(1).state = 5;
  GetSideRecord(1).lives = 3;
  GetSideRecord(1).score = 1200;
  GetStagePlayGlobals().player_control = 0;
  const std::vector<FrameState> frames = RunFrames(2000);
  ASSERT_GE(frames.size(), 3u);
  EXPECT_TRUE(errors_.empty()) << errors_.front();

  // The first frame did all of step 0: both sprite banks are in.
  EXPECT_EQ(frames.front().step, kBootStepPartitions);
  EXPECT_TRUE(IsSpriteBankLoaded(kSpriteBankComn0));
  EXPECT_TRUE(IsSpriteBankLoaded(kSpriteBankCommon));

  // Steps only go forward; effects stay off until step 4 ends, in the frame
  // in which the step becomes 5; the next frame asks for the logo.
  std::int32_t last_step = 0;
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
    EXPECT_GE(frames[i].step, last_step) << i;
    last_step = frames[i].step;
    EXPECT_EQ(frames[i].effects_enabled, frames[i].step == kBootStepDone ? 1 : 0) << i;
    EXPECT_EQ(frames[i].pending_scene, kNoSceneRequest) << i;
  }
  ASSERT_EQ(frames[frames.size() - 2].step, kBootStepDone);
  // Step 4 waited one frame for the queue step that ran the model request.
  EXPECT_EQ(frames[frames.size() - 3].step, kBootStepQueueEmpty);
  EXPECT_EQ(frames.back().pending_scene, kSceneLogo);
  EXPECT_EQ(frames.back().effects_enabled, 1);
  EXPECT_NE(GetEventTable(), nullptr);
  for (int side = 0; side < 2; ++side) {
    EXPECT_EQ(GetSideRecord(side).side, side);
    EXPECT_EQ(GetSideRecord(side).state, 9);
    EXPECT_EQ(GetSideRecord(side).lives, 0);
    EXPECT_EQ(GetSideRecord(side).score, 0);
  }
  EXPECT_EQ(GetStagePlayGlobals().player_control, 1) << "the play globals are back at their start";
}

TEST_F(BootSceneTest, TheBootLoadsTheCommonModelBankWithItsTextures) {
  UseDemoData();
  platform::D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = 64;
  parameters.BackBufferHeight = 64;
  parameters.BackBufferFormat = platform::D3DFMT_X8R8G8B8;
  platform::RecordingDevice* device = platform::RecordingDevice::Create(parameters, platform::D3DCAPS8{});
  TextureDevice textures;
  textures.device = device;
  SetTextureDevice(textures);
  RunFrames(2000);
  ASSERT_EQ(GetBootStep(), kBootStepDone);
  EXPECT_TRUE(IsModelBankLoaded(kCommonModelBank));
  const ModelSlot* box = GetModelSlot(45);  // the demo crate
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(IsResourceLoaded(box->state));
  ASSERT_NE(box->model, nullptr);
  EXPECT_EQ(box->triangle_count, 12);
  EXPECT_NE(box->model->meshes[0].layers[0].texture, nullptr) << "its stage found the bank's texture";
  EXPECT_EQ(GetModelSlot(42)->model, nullptr) << "a model the bank's archive lacks stays empty";
  ReleaseAllModels();
  SetTextureDevice({});
  device->Release();
}

TEST_F(BootSceneTest, AnEarlierSceneRequestWinsOverTheFinishStep) {
  UseDemoData();
  frame_function_ = InitBootScene();
  for (int i = 0; i < 2000 && GetBootStep() != kBootStepDone; ++i) Frame();
  ASSERT_EQ(GetBootStep(), kBootStepDone);
  RequestScene(kSceneMainMenu);
  Frame();
  EXPECT_EQ(GetPendingSceneRequest(), kSceneMainMenu);
}

struct MissingFileCase {
  const char* file;
  std::int32_t failed_in_step_after;  // the last step reached before the failure
};

class BootSceneFailureTest : public BootSceneTest, public ::testing::WithParamInterface<MissingFileCase> {};

TEST_P(BootSceneFailureTest, AMissingFileStopsTheBootWithAMessageNamingIt) {
  UseDemoData(GetParam().file);
  const std::vector<FrameState> frames = RunFrames(2000);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.back().step, kBootStepFailed);
  EXPECT_EQ(frames.back().effects_enabled, 0);
  EXPECT_EQ(frames.back().pending_scene, kNoSceneRequest);
  ASSERT_FALSE(errors_.empty());
  EXPECT_EQ(errors_.back().rfind("KZ_ERROR:", 0), 0u) << errors_.back();
  EXPECT_NE(errors_.back().find(GetParam().file), std::string::npos) << errors_.back();
  if (frames.size() > 1) {
    EXPECT_EQ(frames[frames.size() - 2].step, GetParam().failed_in_step_after);
  }
  // Nothing more happens in later frames.
  const std::size_t error_count = errors_.size();
  EXPECT_EQ(Frame().step, kBootStepFailed);
  EXPECT_EQ(errors_.size(), error_count);
}

INSTANTIATE_TEST_SUITE_P(Files, BootSceneFailureTest,
                         ::testing::Values(MissingFileCase{"SPR.AFS", kBootStepStartArchives},
                                           MissingFileCase{"SPRTBL.AFS", kBootStepStartArchives},
                                           MissingFileCase{"MDL.AFS", kBootStepPartitions},
                                           MissingFileCase{"EVTBL.BIN", kBootStepPartitions}));

}  // namespace
}  // namespace kwal
