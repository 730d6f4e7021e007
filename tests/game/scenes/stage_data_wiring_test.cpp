// The stage data loaders and time-slow as the started game wires them: each
// test fails when a stand-in takes the place of the real code again.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/loading/archive_files.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/unusable_data_files.h"
#include "game/scenes/game_frame_fixture.h"
#include "gamestate/stage_number.h"
#include "platform/adx_afs.h"
#include "stage/camera/camera_path_eval.h"
#include "stage/camera/camera_paths.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/collision_mesh.h"
#include "stage/collision/stage_meshes.h"
#include "stage/event/event_script_state.h"
#include "stage/side_record.h"
#include "stage/time_slow.h"
#include "stage/time_slow_overlay.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

class StageDataWiringTest : public testing::GameFrameTest {
 protected:
  void SetUp() override {
    GameFrameTest::SetUp();
    // Runs frames until the boot loader has brought up the archives and
    // handed over to the next scene.
    for (int frame = 0; frame < 2000 && GetCurrentScene() == kSceneBoot; ++frame) Frame();
    ASSERT_NE(GetCurrentScene(), kSceneBoot);
  }
  void TearDown() override {
    StopTimeSlow();
    ClearArchiveReadError();
    GameFrameTest::TearDown();
  }
};

TEST_F(StageDataWiringTest, TheGameFrameStepsTimeSlow) {
  ASSERT_EQ(StartTimeSlow(30), 1);
  std::vector<int> open;
  for (int frame = 1; frame < 30; ++frame) {
    Frame();
    if (TimeSlowGate() == 1) open.push_back(frame);
  }
  EXPECT_EQ(open, (std::vector<int>{10, 20}));
  ASSERT_TRUE(IsTimeSlowActive());
  Frame();
  EXPECT_FALSE(IsTimeSlowActive());
}

TEST_F(StageDataWiringTest, TheStageBuildLoadsTheTimeSlowPictures) {
  SetStageNumber(1);
  EnterSceneNow(kSceneStagePlay);
  Frame();
  for (std::int32_t index = 0; index < kTimeSlowTextureCount; ++index) {
    EXPECT_NE(GetTimeSlowTexture(index), nullptr) << TimeSlowTextureMember(index);
  }
  SetStageNumber(0);
}

TEST_F(StageDataWiringTest, TheStageLoadersReadTheDemoDataAndEverySceneChangeForgetsThem) {
  RequestColliBankLoad(0);
  RequestCpBankLoad(1);
  DrainLoadQueue();
  const CollisionMesh stage = GetCollisionMesh(0);
  ASSERT_NE(stage.data, nullptr);
  const float eye[3] = {0, 15, -100};
  const float below[3] = {0, -15, -100};
  EXPECT_EQ(MeshSegmentQuery(below, eye, stage), 1);
  EXPECT_EQ(GetMeshHitResult().point[1], 0.0f);
  ASSERT_TRUE(IsCameraPathBankLoaded(1));
  float position[3] = {};
  ASSERT_TRUE(EvalPathTrack(1, 0.0f, position, nullptr, nullptr, nullptr));
  EXPECT_EQ(position[1], 15.0f);

  EnterSceneNow(kSceneTitle);
  EXPECT_FALSE(IsCameraPathBankLoaded(1));
  EXPECT_EQ(GetCollisionMesh(0).data, nullptr);
}

// The demo stage's opening: the camera rides its rail, path 1, from time 0
// to 600, one time unit a frame, so that the ride takes 600 frames, and ten
// times as many while time-slow runs; the corridor is the stage's mesh.
class DemoStageRideTest : public StageDataWiringTest {
 protected:
  void SetUp() override {
    StageDataWiringTest::SetUp();
    SetStageNumber(1);
    EnterSceneNow(kSceneStagePlay);
    SetSidePlayState(0, 0);
    for (int frame = 0; frame < 100 && !Riding(); ++frame) Frame();
    ASSERT_TRUE(Riding());
  }
  void TearDown() override {
    SetStageNumber(0);
    StageDataWiringTest::TearDown();
  }
  static bool Riding() {
    const CameraTask* camera = GetCameraTask();
    return camera != nullptr && camera->slots[0].job_type == 16 && camera->slots[0].prepared_path >= 0;
  }
};

TEST_F(DemoStageRideTest, TheCameraRidesTheRailToItsEndInSixHundredFrames) {
  const CameraSlot& slot = GetCameraTask()->slots[0];
  ASSERT_EQ(slot.path_id, 1);
  int frames = 0;
  float position[3] = {};
  while (Riding() && frames < 2000) {
    Frame();
    ++frames;
    if (frames == 300) {
      ASSERT_TRUE(EvalPathTrack(1, slot.path_time, position, nullptr, nullptr, nullptr));
      EXPECT_EQ(GetCameraPos().x, position[0]);
      EXPECT_EQ(GetCameraPos().y, 15.0f);
      EXPECT_EQ(GetCameraPos().z, position[2]);
      EXPECT_LT(position[2], -80.0f);
    }
  }
  EXPECT_EQ(frames, 600);
  EXPECT_EQ(slot.path_time, 600.0f);
  EXPECT_EQ(GetStageMeshId(0), 0);
  EXPECT_NE(GetStageMesh(0).data, nullptr);
}

TEST_F(DemoStageRideTest, TimeSlowSlowsTheRide) {
  const float start = GetCameraTask()->slots[0].path_time;
  ASSERT_EQ(StartTimeSlow(0), 1);
  for (int frame = 0; frame < 100; ++frame) Frame();
  EXPECT_EQ(GetCameraTask()->slots[0].path_time, start + 10.0f);
}

// A copy of the demo data whose rail (file 0 of CP.AFS) and corridor (file 0
// of COLLI.AFS) are overwritten with 0xFF bytes: every offset in them points
// outside the file, while the archives themselves stay whole.
class DamagedStageDataTest : public StageDataWiringTest {
 protected:
  void SetUp() override {
    std::filesystem::copy(KWAL_TEST_DATA_DIR, data_.path(), std::filesystem::copy_options::recursive);
    OverwriteFirstFile(data_.path() / "FS" / "CP.AFS");
    OverwriteFirstFile(data_.path() / "FS" / "COLLI.AFS");
    data_dir_ = data_.path();
    StageDataWiringTest::SetUp();
  }
  void TearDown() override {
    SetStageNumber(0);
    StageDataWiringTest::TearDown();
  }
  static void OverwriteFirstFile(const std::filesystem::path& archive) {
    std::FILE* file = std::fopen(archive.c_str(), "rb");
    ASSERT_NE(file, nullptr) << archive;
    std::string error;
    const std::optional<platform::AfsTable> table = platform::LoadAfsTable(file, error);
    std::fclose(file);
    ASSERT_TRUE(table && !table->files.empty()) << archive << ": " << error;
    const platform::AfsFileEntry& first = table->files.front();
    std::fstream out(archive, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(first.start_sector * platform::kAfsSectorBytes));
    const std::string garbage(first.size_bytes, '\xFF');
    out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    ASSERT_TRUE(out.good()) << archive;
  }

  TempFolder data_;
};

// The stage cannot ride without its rail nor judge hits without its corridor:
// it stops on them as unusable data (the run's end, one message), and the
// log names each archive and the file inside it once.
TEST_F(DamagedStageDataTest, TheStageStopsOnItsDamagedRailAndCorridorNamingTheArchivesAndTheirFiles) {
  static std::vector<std::string> reported;
  reported.clear();
  ForgetUnusableDataFiles();
  SetUnusableDataFileHandler([](const std::string& message) { reported.push_back(message); });
  SetStageNumber(1);
  EnterSceneNow(kSceneStagePlay);
  SetSidePlayState(0, 0);
  for (int frame = 0; frame < 100; ++frame) Frame();
  SetUnusableDataFileHandler(nullptr);
  ForgetUnusableDataFiles();

  ASSERT_EQ(reported.size(), 1u);
  const auto archive = [this](const char* name) {
    return "the data file \"" + (data_.path() / "FS" / name).string() + "\" cannot be used: ";
  };
  const std::string rail =
      archive("CP.AFS") + "its file 0 (camera-path bank 1) 17 of its 17 paths point outside the file";
  const std::string corridor =
      archive("COLLI.AFS") + "its file 0 (collision bank 0) has 5 item offsets outside the file";
  EXPECT_TRUE(reported[0].find(rail) != std::string::npos || reported[0].find(corridor) != std::string::npos)
      << reported[0];
  EXPECT_EQ(LogCount(rail), 1);
  EXPECT_EQ(LogCount(corridor), 1);
  EXPECT_EQ(LogCount("KZ_ERROR"), 2);
}

}  // namespace
}  // namespace kwal
