// Where the bosses' sounds come from: a positioned sound (the first, second
// and fourth bosses' footfalls, strikes and voices) starts panned and
// quieted by its place as heard from the camera, not centred at full
// volume; and, as the program runs the stages (headless and unpaced), the
// fifth boss's entrance crackles twice and quakes as the camera drops in on
// its first path and crackles with some of the debris on the next, and the
// ground quakes while the third boss's roots burrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/sound/sound_effects.h"
#include "app/sound/sound_manager.h"
#include "boss/boss3/boss3_task.h"
#include "boss/boss5/boss5_sounds.h"
#include "stage/camera/camera_task.h"
#include "stage/stage_play_globals.h"
#include "app/sound/sound_fixture.h"
#include "boss/positioned_sound.h"
#include "support/whole_program_run.h"
#include "world/camera_point.h"

namespace kwal {
namespace {

using BossSoundPlaceTest = testing::SoundTest;

// With no camera the eye is at the origin looking down -z, +x on its right.
TEST_F(BossSoundPlaceTest, APositionedSoundStartsPannedAndQuietedByItsPlace) {
  const std::int32_t key = OneShotKeys(SeSet::kHandle, 1).at(0);
  struct Case {
    Vec3 at;
    std::int32_t pan;
    std::int32_t quieter_by;  // hundredths of a decibel
  };
  const Case cases[] = {
      {{0.0f, 0.0f, -50.0f}, 0, 0},      // ahead and near: centred, full
      {{300.0f, 0.0f, 0.0f}, 10000, 954},  // right and three times the near range away
      {{-80.0f, 0.0f, 0.0f}, -10000, 0},   // left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x);
    PlaySeAt(key, c.at);
    const SeSlot* slot = SlotOf(SeSet::kHandle, key);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->buffer, nullptr);
    EXPECT_EQ(slot->buffer->GetPan(), c.pan);
    EXPECT_EQ(slot->buffer->GetVolume(), GetSeVolume() - c.quieter_by);
    ClearSeFrameList();
  }
}

struct HeardSound {
  std::string name;
  CameraPathProgress camera;
};

std::vector<HeardSound> g_heard;

void Hear(std::string_view name) { g_heard.push_back({std::string(name), GetCameraPathProgress()}); }

TEST(BossSoundPlacesTest, TheFifthBossesEntranceCracklesAndQuakesOnItsFirstPaths) {
  testing::WholeProgramRun program;
  g_heard.clear();
  SetBoss5SoundSink(&Hear);
  std::vector<int> crackle_quakes;
  const int status = program.Run({"--stage", "18", "--frames", "700"}, [&](std::uint64_t) {
    const CameraPathProgress camera = GetCameraPathProgress();
    const int t = static_cast<int>(camera.time);
    if (camera.path_id == 139 && t >= 190 && t <= 215 && t % 5 == 0) {
      crackle_quakes.push_back(GetStagePlayGlobals().quake_level);
    }
  });
  SetBoss5SoundSink(nullptr);
  ASSERT_EQ(status, 0) << program.log();
  std::vector<int> crackles_on_139;
  int crackles_on_140 = 0;
  for (const HeardSound& sound : g_heard) {
    if (sound.name != "arc_kuttuki") continue;
    if (sound.camera.path_id == 139) crackles_on_139.push_back(static_cast<int>(sound.camera.time));
    if (sound.camera.path_id == 140) {
      ++crackles_on_140;
      EXPECT_LT(sound.camera.time, 970.0f);
    }
  }
  crackles_on_139.erase(std::unique(crackles_on_139.begin(), crackles_on_139.end()), crackles_on_139.end());
  EXPECT_EQ(crackles_on_139, (std::vector<int>{195, 210}));
  EXPECT_GT(crackles_on_140, 0) << "some of the debris crackles";
  ASSERT_FALSE(crackle_quakes.empty());
  for (const int quake : crackle_quakes) EXPECT_GE(quake, 5) << "the crackles quake";
}

TEST(BossSoundPlacesTest, TheGroundQuakesWhileTheThirdBossesRootsBurrow) {
  testing::WholeProgramRun program;
  constexpr std::int32_t kRootsAttack = 2;
  int burrowing = 0;
  int quaking = 0;
  const int status = program.Run({"--stage", "14", "--frames", "2900"}, [&](std::uint64_t) {
    const Boss3Task* boss = GetCurrentBoss3();
    if (boss == nullptr || boss->attack_type != kRootsAttack || boss->holders == 0) return;
    ++burrowing;
    if (GetStagePlayGlobals().quake_level > 0) ++quaking;
  });
  ASSERT_EQ(status, 0) << program.log();
  ASSERT_GT(burrowing, 60) << "the roots attack within the run";
  // Raised to 5 every fifth frame of a growing root and lowered one a frame.
  EXPECT_GT(quaking, burrowing / 2);
}

}  // namespace
}  // namespace kwal
