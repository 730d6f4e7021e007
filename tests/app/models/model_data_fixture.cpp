#include "app/models/model_data_fixture.h"

#include <chrono>
#include <thread>

#include "app/loading/archive_files.h"
#include "game/wiring/load_queue_wiring.h"
#include "app/models/body_loader.h"
#include "app/models/model_banks.h"
#include "app/models/model_groups.h"
#include "app/motion/motion_banks.h"
#include "app/sound/sound_manager.h"
#include "engine/frame_pacer.h"
#include "engine/load_queue.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_heap.h"
#include "gamestate/game_record.h"
#include "platform/adx_kit_calls.h"
#include "platform/game_path.h"
#include "platform/log.h"
#include "render3d/model_error.h"
#include "render3d/render_core.h"
#include "render3d/texture.h"
#include "render3d/texture_device.h"

namespace kwal::testing {

void ModelDataTest::SetUp() {
  // No bank loaded, as at boot: a test without this fixture may have had a
  // bank marked loaded through a load queue an earlier run left wired.
  ReleaseAllModels();
  previous_data_folder_ = platform::GetDataFolder();
  // The archive kit is made afresh over the demo data, not taken over from
  // whatever folder an earlier test's kit read.
  platform::ADXT_Finish();
  platform::SetDataFolder(KWAL_TEST_DATA_DIR);
  platform::SetLogSink([this](platform::LogLevel level, std::string_view message) {
    if (level >= platform::LogLevel::kError) errors_.emplace_back(message);
  });
  ForgetTaskHeapContents();
  MallocInit();
  // Every frame draws, whatever frame an earlier whole-program run ended on.
  GetFramePacer().set_draw_flag(true);
  KzInitMatrixStacks();
  // Full-size model textures and the default texture language in the test's
  // own record.
  GetUserData().display_option_2 = 2;
  GetUserData().texture_language = 0;
  // Both random generators as at program start: bodies and figures draw
  // from them.
  SeedRandom(1);
  StdSrand(1);
  Kz3DClearLastError();
  platform::D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = 64;
  parameters.BackBufferHeight = 64;
  parameters.BackBufferFormat = platform::D3DFMT_X8R8G8B8;
  device_ = platform::RecordingDevice::Create(parameters, platform::D3DCAPS8{});
  KzGraphicsInit(RenderApplication{});
  KzSetDevice(device_);
  TextureDevice textures;
  textures.device = device_;
  SetTextureDevice(textures);
  InitSound(nullptr);
  InitSoundManager();
  WireLoadQueue();
  InitLoadQueue();
  ASSERT_TRUE(SetupArchiveSystem());
  // The partitions load on the archive kit's own thread: a busy machine
  // takes longer, so the wait is bounded by time, not by a count of steps,
  // and every partition must be there when it ends.
  std::int32_t step = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (step != kArchiveStepDone && std::chrono::steady_clock::now() < deadline) {
    step = LoadAfsPartitionsStep(step);
    ASSERT_NE(step, kArchiveStepFailed);
    if (step != kArchiveStepDone) std::this_thread::yield();
  }
  ASSERT_EQ(step, kArchiveStepDone) << "the archives' partitions did not load";
  InitModelGroupTable();
  ResetModelBankLoader();
  ResetBodyLoader();
  ResetMotionBanks();
  ClearDrawnModelCounters();
}

void ModelDataTest::TearDown() {
  ReleaseAllModels();
  ResetBodies();
  ReleaseCommonBodyTextures();
  ResetMotionBanks();
  InitLoadQueue();
  for (KzTexture* record : TextureRecords()) {
    record->reference_count = 0;
    KzTextureRelease(record);
  }
  SetTextureDevice({});
  KzSetDevice(nullptr);
  device_->Release();
  platform::ADXT_Finish();
  ResetArchiveGlobals();
  ClearArchiveReadError();
  ShutdownSound();
  platform::SetDataFolder(previous_data_folder_);
  platform::SetLogSink({});
}

void ModelDataTest::Drain() { DrainLoadQueue(); }

}  // namespace kwal::testing
