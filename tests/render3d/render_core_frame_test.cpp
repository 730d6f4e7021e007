// Clearing, the scene brackets, viewports and the 2D scale record.
#include "engine/frame_pacer.h"
#include "render3d/render_core.h"
#include "render3d/render_core_fixture.h"

namespace kwal::testing {
namespace {

using namespace platform;

class RenderCoreFrameTest : public RenderCoreTest {};

// The second argument of Clear is a bit mask: 1 colour, 2 depth, 4 stencil. An ordinary colour
// gives 1 + 2 = 3, or 7 with the stencil. The colour 0xFFFFFFFF stands for "leave the colour
// alone" and drops bit 1, which gives 2 or 6.
TEST_F(RenderCoreFrameTest, ClearIncludesTheStencilOnlyWhenAvailable) {
  struct Case {
    uint32_t colour;
    bool stencil;
    bool draws;
    const char* expected;  // null: no clear
  };
  const Case cases[] = {
      {0xFF102030, false, true, "Clear(0, 3, 0xFF102030, 1, 0)"},
      {0xFF102030, true, true, "Clear(0, 7, 0xFF102030, 1, 0)"},
      {0xFF102030, true, false, nullptr},
      // The depth-only clear runs on skipped frames too.
      {0xFFFFFFFF, false, false, "Clear(0, 2, 0xFFFFFFFF, 1, 0)"},
      {0xFFFFFFFF, true, true, "Clear(0, 6, 0xFFFFFFFF, 1, 0)"},
  };
  for (const Case& c : cases) {
    ClearCalls();
    if (c.stencil) {
      KzEnableStencilClear();
    } else {
      KzDisableStencilClear();
    }
    EXPECT_EQ(KzIsStencilAvailable(), c.stencil);
    GetFramePacer().set_draw_flag(c.draws);
    // A clear that is left out on a skipped frame still answers true, so callers do not take it
    // for a device failure.
    EXPECT_TRUE(KzClear(c.colour));
    const std::vector<std::string> expected =
        c.expected != nullptr ? std::vector<std::string>{c.expected} : std::vector<std::string>{};
    EXPECT_EQ(calls(), expected) << std::hex << c.colour << " stencil " << c.stencil << " draws " << c.draws;
  }
}

TEST_F(RenderCoreFrameTest, BeginSceneAnswersTheDevice) {
  EXPECT_TRUE(KzBeginScene());
  // The refused call opens no nested scene, so the one KzEndScene below closes the bracket.
  EXPECT_FALSE(KzBeginScene());  // already in a scene
  EXPECT_TRUE(KzEndScene());
}

// 800 / 3 is 266.67 and becomes 266; rounding to nearest would give 267.
TEST_F(RenderCoreFrameTest, RelativeViewportTruncatesTowardsZero) {
  ASSERT_TRUE(KzSetViewportRel(0.0f, 0.0f, 1.0f, 1.0f));
  ASSERT_TRUE(KzSetViewportRel(0.1f, 0.25f, 1.0f / 3.0f, 0.5f));
  EXPECT_EQ(calls(),
            (std::vector<std::string>{"SetViewport(0, 0, 800, 600)", "SetViewport(80, 150, 266, 300)"}));
  const D3DVIEWPORT8& viewport = device()->state().viewport();
  EXPECT_EQ(viewport.MinZ, 0.0f);
  EXPECT_EQ(viewport.MaxZ, 1.0f);
}

TEST_F(RenderCoreFrameTest, TwoDimensionalScaleFollowsLayoutAndOffset) {
  EXPECT_EQ(KzGetVirtualScreenWidth(), 640);
  EXPECT_EQ(KzGetVirtualScreenHeight(), 480);
  // After start-up the layout is the back buffer, the factors still 1.
  EXPECT_EQ(KzGet2DScale().layout_width, 800.0f);
  EXPECT_EQ(KzGet2DScale().layout_height, 600.0f);
  EXPECT_EQ(KzGet2DScale().scale_x, 1.0f);
  // Setting the viewport works out the factors: 640 / 800 and 480 / 600 are both 0.8.
  KzSetViewport(0, 0, 800, 600);
  EXPECT_FLOAT_EQ(KzGet2DScale().scale_x, 0.8f);
  EXPECT_FLOAT_EQ(KzGet2DScale().scale_y, 0.8f);
  // 640 / 320 and 480 / 240 give 2. The factor no longer follows the 800 x 600 viewport, which
  // would give 2.5.
  KzSetVirtualScreenSize(320, 240);
  EXPECT_EQ(KzGet2DScale().scale_x, 2.0f);
  EXPECT_EQ(KzGet2DScale().scale_y, 2.0f);
  // The offset comes through unchanged although both factors are 2 here.
  KzSetScreenOffset(4.0f, -2.0f);
  EXPECT_EQ(KzGet2DScale().scaled_offset_x, 4.0f);
  EXPECT_EQ(KzGet2DScale().scaled_offset_y, -2.0f);
}

TEST_F(RenderCoreFrameTest, AllocatorHooksAreTheAlignedPair) {
  KzInstallAllocators();
  ASSERT_NE(KzGetAllocHook(), nullptr);
  ASSERT_NE(KzGetFreeHook(), nullptr);
  // 40 is no multiple of 16, so the alignment cannot come from the size. The block must go back
  // through the paired free hook.
  void* block = KzGetAllocHook()(40);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
  EXPECT_EQ(KzGetFreeHook()(block), 1);
}

}  // namespace
}  // namespace kwal::testing
