// The demo CP.AFS read back by the camera-path banks: the paths evaluate to
// their keys and between them as their Hermite segments give, the bank jobs
// load, skip and release, and damaged archives leave their paths absent,
// are reported as unusable data (naming the archive and the file inside)
// while evaluation keeps the caller's pose.
#include "demo_camera_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/loading/archive_files.h"
#include "engine/load_requests.h"
#include "engine/unusable_data_files.h"
#include "stage/camera/camera_path_eval.h"
#include "stage/camera/camera_path_tables.h"
#include "stage/camera/camera_paths.h"
#include "tools/stage_archive_fixture.h"

namespace kwal::datagen {
namespace {

double Hermite(const SplineKey& a, const SplineKey& b, double t) {
  const double g = double{b.time} - a.time;
  const double s = (t - a.time) / g;
  return a.value * (2 * s * s * s - 3 * s * s + 1) + g * a.out_slope * (s * s * s - 2 * s * s + s) +
         b.value * (3 * s * s - 2 * s * s * s) + g * b.in_slope * (s * s * s - s * s);
}

struct Track {
  float position[3] = {-1, -1, -1};
  float target[3] = {-1, -1, -1};
  std::int32_t roll = -1;
  float field_of_view = -1;

  bool Eval(std::int32_t path, float time) {
    return EvalPathTrack(path, time, position, target, &roll, &field_of_view);
  }
  float Channel(int channel) const {
    return channel < 3    ? position[channel]
           : channel < 6  ? target[channel - 3]
           : channel == 6 ? roll
                          : field_of_view;
  }
};

class DemoCameraPathsTest : public testing::StageArchiveTest {
 protected:
  void SetUp() override {
    WriteArchive("CP.AFS", BuildCameraPathFiles());
    RegisterPartition("CP.AFS", kCameraPathPartition);
  }
};

TEST_F(DemoCameraPathsTest, TheRailEvaluatesToItsKeysAndBetweenThemByItsSegments) {
  const CameraPathSource& rail = DemoCameraPathSource(kDemoRailPath);
  ASSERT_EQ(rail.channels[0].size(), 16u);
  Track track;
  for (std::size_t k = 0; k < rail.channels[0].size(); ++k) {
    const float time = rail.channels[0][k].time;
    ASSERT_TRUE(track.Eval(kDemoRailPath, time));
    for (int channel : {0, 2, 3, 5}) {
      EXPECT_EQ(track.Channel(channel), rail.channels[static_cast<std::size_t>(channel)][k].value)
          << "channel " << channel << " key " << k;
    }
    EXPECT_EQ(track.position[1], 15.0f);
    EXPECT_EQ(track.roll, 0);
    EXPECT_EQ(track.field_of_view, 45.0f);
  }
  for (const float time : {1.0f, 37.5f, 400.0f, 1199.0f}) {
    ASSERT_TRUE(track.Eval(kDemoRailPath, time));
    for (int channel : {0, 2, 3, 5}) {
      const std::vector<SplineKey>& keys = rail.channels[static_cast<std::size_t>(channel)];
      std::size_t k = 1;
      while (keys[k].time < time) ++k;
      EXPECT_NEAR(track.Channel(channel), Hermite(keys[k - 1], keys[k], time), 1e-3)
          << channel << " at " << time;
    }
  }
}

TEST_F(DemoCameraPathsTest, TimesBeforeAndAfterThePathHoldItsEnds) {
  Track start;
  Track before;
  Track end;
  Track after;
  ASSERT_TRUE(start.Eval(kDemoCirclePath, 0.0f));
  ASSERT_TRUE(before.Eval(kDemoCirclePath, -30.0f));
  ASSERT_TRUE(end.Eval(kDemoCirclePath, kDemoCircleEndTime));
  ASSERT_TRUE(after.Eval(kDemoCirclePath, kDemoCircleEndTime + 500.0f));
  for (int channel = 0; channel < 8; ++channel) {
    EXPECT_EQ(before.Channel(channel), start.Channel(channel)) << channel;
    EXPECT_EQ(after.Channel(channel), end.Channel(channel)) << channel;
  }
  // The circle starts and ends at its nearest point to the entrance.
  EXPECT_FLOAT_EQ(start.position[2], -200.0f);
  EXPECT_FLOAT_EQ(start.position[1], 30.0f);
  // The pose form truncates the look-at channels to angles.
  float position[3];
  std::int32_t angles[3] = {9, 9, 9};
  ASSERT_TRUE(EvalPathPose(kDemoCirclePath, 0.0f, position, angles));
  EXPECT_EQ(angles[0], 0);
  EXPECT_EQ(angles[1], 15);
  EXPECT_EQ(angles[2], -240);
}

// The ranking's flight starts at the start pose, where the mode select,
// which shares the path, holds it, and ends above the ring's place looking
// down at the arena's sand under it.
TEST_F(DemoCameraPathsTest, TheRankingFlightRisesFromTheStartPoseToLookDownAtTheRing) {
  Track start;
  Track end;
  ASSERT_TRUE(start.Eval(kDemoRankingFlightPath, 0.0f));
  ASSERT_TRUE(end.Eval(kDemoRankingFlightPath, kDemoRankingFlightEndTime));
  const float start_pose[8] = {0, 15, 0, 0, 15, -100, 0, 45};
  for (int channel = 0; channel < 8; ++channel) EXPECT_FLOAT_EQ(start.Channel(channel), start_pose[channel]) << channel;
  EXPECT_FLOAT_EQ(end.position[1], 55.0f);
  EXPECT_FLOAT_EQ(end.target[1], 0.0f);
  EXPECT_FLOAT_EQ(end.target[2], -60.0f);
  Track middle;
  ASSERT_TRUE(middle.Eval(kDemoRankingFlightPath, kDemoRankingFlightEndTime / 2));
  EXPECT_GT(middle.position[1], start.position[1]);
  EXPECT_LT(middle.position[1], end.position[1]);
}

TEST_F(DemoCameraPathsTest, ABankLoadsInStepsOnceAndIsReleasedWithItsPaths) {
  const std::vector<std::int32_t> answers = RunJob(&CpBankLoadStep, 2);
  ASSERT_GE(answers.size(), 3u) << "start, read, finish";
  EXPECT_EQ(answers.back(), kLoadResultFinished);
  EXPECT_TRUE(IsCameraPathBankLoaded(2));
  EXPECT_EQ(GetCameraPathBankState(2), kCameraPathLoaded);
  for (std::int32_t path : {18, 30, 41}) EXPECT_EQ(GetCameraPathState(path), kCameraPathLoaded) << path;
  for (std::int32_t path : {17, 42}) EXPECT_EQ(GetCameraPathState(path), 0u) << path;
  EXPECT_EQ(RunJob(&CpBankLoadStep, 2), std::vector<std::int32_t>{kLoadResultFinished}) << "read once";

  EXPECT_EQ(CpBankRelease({kLoadKindRelease, 2}), kLoadResultFinished);
  EXPECT_FALSE(IsCameraPathBankLoaded(2));
  EXPECT_EQ(GetCameraPathState(18), 0u);
  EXPECT_EQ(FindCameraPath(18), nullptr);
  EXPECT_EQ(CpBankRelease({kLoadKindRelease, 2}), kLoadResultFinished);
  EXPECT_EQ(CpBankRelease({kLoadKindRelease, 7}), kLoadResultFinished) << "never loaded";

  // Evaluating a path of the released bank loads it again on the spot.
  Track track;
  EXPECT_TRUE(track.Eval(30, 0.0f));
  EXPECT_TRUE(IsCameraPathBankLoaded(2));
  EXPECT_EQ(GetLoadQueuePending(), 0);
  // Banks outside the table, and banks without paths.
  EXPECT_EQ(RunJob(&CpBankLoadStep, 30), std::vector<std::int32_t>{kLoadResultFinished});
  EXPECT_FALSE(track.Eval(0, 0.0f));
  EXPECT_FALSE(track.Eval(339, 0.0f));
  EXPECT_TRUE(log_.size() == 1 && LogCount("bank 30 does not exist") == 1);
}

TEST_F(DemoCameraPathsTest, AResetForgetsEveryBankAndTheLoaderInTheMiddleOfARead) {
  ASSERT_EQ(RunJob(&CpBankLoadStep, 1).back(), kLoadResultFinished);
  ASSERT_EQ(CpBankLoadStep({kLoadKindLoad, 3}), kLoadResultInProgress);
  ResetCameraPaths();
  for (std::int32_t bank : {1, 3}) EXPECT_EQ(GetCameraPathBankState(bank), 0u) << bank;
  EXPECT_EQ(GetCameraPathState(1), 0u);
  EXPECT_EQ(RunJob(&CpBankLoadStep, 3).back(), kLoadResultFinished);
  EXPECT_TRUE(IsCameraPathBankLoaded(3));
}

// Archives that are damaged after the boot registered them.
class DamagedCameraPathsTest : public testing::StageArchiveTest {};

TEST_F(DamagedCameraPathsTest, AFileThatCannotBeReadIsTriedAFewTimesThenTheBankIsAbsentAndThePoseHeld) {
  WriteArchive("CP.AFS", BuildCameraPathFiles());
  RegisterPartition("CP.AFS", kCameraPathPartition);
  // The archive loses its last banks: their reads come up short.
  std::filesystem::resize_file(ArchivePath("CP.AFS"), std::filesystem::file_size(ArchivePath("CP.AFS")) / 2);

  const std::vector<std::int32_t> answers = RunJob(&CpBankLoadStep, 28);
  EXPECT_EQ(answers.back(), kLoadResultFinished);
  EXPECT_LT(answers.size(), 20u);
  EXPECT_TRUE(HasCameraPathBankFailed(28));
  EXPECT_EQ(GetCameraPathBankState(28), 0u);
  EXPECT_TRUE(HasCameraPathReadFailed());
  EXPECT_EQ(LogCount("CP.AFS\" cannot be used: its file 27 (camera-path bank 28) cannot be read"), 1);
  EXPECT_EQ(LogCount("reading bank 28 failed; trying again"), kCameraPathReadAttempts - 1);
  EXPECT_FALSE(IsArchiveReadErrorRaised()) << "the other loads go on";

  // Evaluation holds the caller's pose and does not read again.
  Track track;
  track.position[0] = 123.0f;
  const std::size_t lines = log_.size();
  for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(track.Eval(335, 10.0f));
  EXPECT_EQ(track.position[0], 123.0f);
  EXPECT_EQ(track.field_of_view, -1.0f);
  EXPECT_EQ(log_.size(), lines);
  // A new request from the script tries again.
  EXPECT_EQ(RequestCpBankLoad(28), kEnqueueQueued);
  DrainLoadQueue();
  EXPECT_EQ(LogCount("reading bank 28 failed; trying again"), 2 * (kCameraPathReadAttempts - 1));
  EXPECT_EQ(LogCount("cannot be read"), 1) << "the file is reported once";
  // A bank still whole loads.
  EXPECT_TRUE(track.Eval(1, 0.0f));
}

TEST_F(DamagedCameraPathsTest, AMissingFileOrPathsOutsideTheFileLeaveOnlyThosePathsAbsent) {
  std::vector<std::vector<std::uint8_t>> files = BuildCameraPathFiles();
  // Bank 1 with its paths 3 to 17 pointing past the end of the file.
  for (std::uint32_t i = 2; i < 17; ++i) {
    const std::uint32_t outside = 0x7FFFFFF0u + i;
    std::memcpy(files[0].data() + 4 * i, &outside, 4);
  }
  files.resize(10);  // banks 11 to 28 missing
  WriteArchive("CP.AFS", files);
  RegisterPartition("CP.AFS", kCameraPathPartition);

  EXPECT_EQ(RunJob(&CpBankLoadStep, 1).back(), kLoadResultFinished);
  EXPECT_TRUE(IsCameraPathBankLoaded(1));
  EXPECT_NE(FindCameraPath(1), nullptr);
  EXPECT_NE(FindCameraPath(2), nullptr);
  EXPECT_EQ(FindCameraPath(3), nullptr);
  EXPECT_EQ(LogCount("CP.AFS\" cannot be used: its file 0 (camera-path bank 1) 15 of its 17 paths point "
                     "outside the file"),
            1);
  ForgetUnusableDataFiles();
  Track track;
  EXPECT_FALSE(track.Eval(17, 0.0f));

  EXPECT_EQ(RunJob(&CpBankLoadStep, 20).back(), kLoadResultFinished);
  EXPECT_TRUE(HasCameraPathBankFailed(20));
  EXPECT_EQ(LogCount("CP.AFS\" holds no file 19 (camera-path bank 20); it stays unloaded"), 1);
}

}  // namespace
}  // namespace kwal::datagen
