// The second boss as the program runs its stage (headless and unpaced),
// watched after every frame: it casts its shadow (it is one of the shadow
// manager's casters for as long as it lives) and its dust is the dust
// flash, whose point light (scene light 3) lights it up where the dust
// rises: at its entrance and at its footfalls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/shadows/shadow_manager.h"
#include "boss/boss2/boss2_task.h"
#include "render3d/scene_lights.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

constexpr int kDustLight = 3;
constexpr int kDustShot = 840;

bool DustLightOn() {
  const SceneLight& light = GetSceneLightTable().lights[kDustLight];
  return light.enabled != 0 && light.type == kLightPoint && light.diffuse[0] == 2.0f && light.range == 20.0f;
}

TEST(Boss2ShadowAndDustTest, TheGiantCastsItsShadowAndItsDustFlashes) {
  testing::WholeProgramRun program;
  int alive = 0;
  int casting = 0;
  int dust_frames = 0;
  int dust_frames_in_entrance = 0;
  const int status = program.Run({"--stage", "12", "--frames", std::to_string(kDustShot + 1), "--screenshot",
                                  program.Shot(kDustShot, "boss2_dust_at_its_footfall")},
                                 [&](std::uint64_t) {
                                   const Boss2Task* boss = GetCurrentBoss2();
                                   if (boss == nullptr) return;
                                   ++alive;
                                   if (const CShadowManager* shadows = GetShadowManager()) {
                                     const auto& casters = shadows->putters;
                                     const auto self = static_cast<const IShadowPutter*>(boss);
                                     if (std::count(casters.begin(), casters.end(), self) == 1) ++casting;
                                   }
                                   if (DustLightOn()) {
                                     ++dust_frames;
                                     if (boss->Phase() == kBoss2Entrance) ++dust_frames_in_entrance;
                                   }
                                 });
  ASSERT_EQ(status, 0) << program.log();
  EXPECT_EQ(program.log().find("KZ_ERROR"), std::string::npos) << program.log();
  ASSERT_GT(alive, 0);
  EXPECT_EQ(casting, alive) << "the giant is a shadow caster while it lives";
  EXPECT_GT(dust_frames_in_entrance, 0) << "its entrance raises dust";
  EXPECT_GT(dust_frames, dust_frames_in_entrance) << "so do its footfalls";
  program.ExpectShot("boss2_dust_at_its_footfall");
}

}  // namespace
}  // namespace kwal
