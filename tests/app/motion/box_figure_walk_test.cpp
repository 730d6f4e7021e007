// The demo data's body 0 (a box-figure) loaded through the load queue, bound
// to a motion object and walking with the human-type enemies' walk motion:
// four moments of its step cycle drawn by the object's own frame step on the
// real OpenGL device (headless), compared with a committed golden picture.
// KWAL_UPDATE_GOLDENS=1 rewrites the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/models/body_loader.h"
#include "app/models/model_data_fixture.h"
#include "app/motion/motion_tables.h"
#include "app/objects/mot_obj_task.h"
#include "app/scenes/game_globals.h"
#include "engine/frame_pacer.h"
#include "engine/load_requests.h"
#include "engine/matrix_stack.h"
#include "engine/projection.h"
#include "platform/gfx/gl_system.h"
#include "render3d/draw_list.h"
#include "render3d/render_core.h"
#include "render3d/render_core_lights.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"
#include "render3d/texture_device.h"
#include "support/golden_image.h"
#include "support/look_at_camera.h"

namespace kwal::testing {
namespace {

using namespace platform;

constexpr uint32_t kSize = 256;  // four 128 x 128 moments
constexpr uint32_t kBackground = 0xFF303848;
constexpr int32_t kWalkMotion = 1132;


class BoxFigureWalkTest : public ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(Succeeded(CreateHeadlessDevice(kSize, kSize, &headless_, &error))) << error;
    RenderApplication application;
    application.back_buffer_size = [](uint32_t* width, uint32_t* height) {
      *width = kSize;
      *height = kSize;
    };
    KzGraphicsInit(application);
    KzSetDevice(headless_.device);
    KzResetStateCache();
    KzSetMaxSimultaneousTextures(4);
    TextureDevice textures;
    textures.device = headless_.device;
    SetTextureDevice(textures);
  }
  void TearDown() override {
    KzResetDrawList();
    GetFramePacer().set_draw_flag(true);
    ModelDataTest::TearDown();
  }

  HeadlessDevice headless_;
};

TEST_F(BoxFigureWalkTest, TheBoxFigureWalksThroughItsStepCycle) {
  RequestK3DBodyLoad(0);
  Drain();
  ASSERT_TRUE(IsBodyLoaded(0));

  MotObjTask figure;
  figure.model_set_index = 0;
  figure.channels[0].motion = kWalkMotion;
  ASSERT_TRUE(figure.SetupModel(1.0f));
  MotionStart(kWalkMotion, &figure);
  EXPECT_EQ(figure.bone_count, 28);

  ASSERT_TRUE(KzBeginScene());
  KzSetViewportRel(0, 0, 1, 1);
  KzSetZEnable(1);
  KzSetZWriteEnable(1);
  KzSetAlphaBlendEnable(1);
  KzSetAlphaTestEnable(1);
  KzSetDefaultTextureAlpha();
  KzSetDefaultLightingStates();
  KzClear(kBackground);
  KzSetAmbient(0xFF404040);
  KzLightClear(0);
  KzLightSetType(0, 3);
  KzLightSetDirection(0, -0.5f, -0.7f, -0.5f);
  KzLightSetDiffuse(0, 0.9f, 0.9f, 0.85f);
  KzLightCommit(0);
  KzLightEnable(0, 1);

  // Four moments a fifth of the cycle apart; the root motion carries the
  // figure forward and the camera follows it from the side.
  const int kMoments[4] = {0, 10, 20, 30};
  int frame = 0;
  float travelled = 0;
  for (int moment = 0; moment < 4; ++moment) {
    for (; frame <= kMoments[moment]; ++frame) {
      const bool drawn = frame == kMoments[moment];
      GetFramePacer().set_draw_flag(drawn);
      ++GlobalFrameCount;
      if (drawn) {
        KzSetViewport((moment % 2) * 128, (moment / 2) * 128, 128, 128);
        KzInitMatrixStacks();
        KzLoadIdentity();
        KzSetPerspective(0x2800, 1.0f, 3.0f, 300.0f);
        KzSetProjection(*KzGetCurrentMatrix());
        const Vec3 at = {figure.position.x, 9, figure.position.z};
        KzSetView(LookAt({at.x + 20, 13, at.z + 10}, at));
        KzLoadIdentity();
      }
      figure.StepMotion();
      figure.channels[0].time += figure.channels[0].speed / MotionFrameUnit;
    }
    if (moment == 3) travelled = figure.position.z;
  }
  GetFramePacer().set_draw_flag(true);
  ASSERT_TRUE(KzEndScene());
  EXPECT_GT(travelled, 5.0f) << "the walk's root motion moved the figure forward";

  RgbaImage picture;
  ASSERT_TRUE(CaptureBackBuffer(headless_.device, &picture));
  ExpectMatchesGolden(picture, "app", "box_figure_walk", 4, 16);
}

}  // namespace
}  // namespace kwal::testing
