// The item models of the previews (the display's, the item change window's
// and the clone screens') reach the preview target: their meshes are drawn
// while the target is bound, and none is left waiting in the draw list for
// the screen's flush, which comes after the target is unbound.
#include "stage/display/hud_item_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/models/model_banks.h"
#include "app/models/model_data_fixture.h"
#include "engine/frame_pacer.h"
#include "engine/load_requests.h"
#include "gamestate/model_ids.h"
#include "render2d/preview_target.h"
#include "render3d/draw_list.h"
#include "render3d/render_core_switches.h"

namespace kwal {
namespace {

constexpr int kItemModelBank = 117;
constexpr int kPlainDna = 50;

class HudItemPreviewTest : public testing::ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    if (HasFatalFailure()) return;
    GetFramePacer().set_draw_flag(true);
    RequestMdlBankLoad(kItemModelBank);
    Drain();
    ASSERT_TRUE(IsModelBankLoaded(kItemModelBank));
    ASSERT_EQ(CreatePreviewTarget(), 1);
    ASSERT_TRUE(HasPreviewTarget());
  }
  void TearDown() override {
    ReleasePreviewTarget();
    KzResetDrawList();
    ModelDataTest::TearDown();
  }

  // The draw calls the device saw while the preview target was bound (from
  // the first render-target switch to the next), and after it.
  struct DrawsByTarget {
    int in_target = 0;
    int after = 0;
  };
  DrawsByTarget CountDraws() const {
    DrawsByTarget draws;
    int switches = 0;
    for (const std::string& call : device()->calls()) {
      if (call.rfind("SetRenderTarget", 0) == 0) ++switches;
      if (call.rfind("DrawIndexedPrimitive", 0) != 0 && call.rfind("DrawPrimitive", 0) != 0) continue;
      if (switches == 1) ++draws.in_target;
      if (switches >= 2) ++draws.after;
    }
    return draws;
  }
};

TEST_F(HudItemPreviewTest, TheModelIsDrawnIntoTheBoundTargetPlainOrBlended) {
  for (const bool blended : {false, true}) {
    SCOPED_TRACE(blended ? "blended" : "plain");
    device()->ClearCalls();
    {
      const HudItemPreview preview(kHudItemLight);
      ASSERT_TRUE(preview.IsOpen());
      DrawHudItemModel({GetItemModelId(kPlainDna), 0.0f, 0.0f, -80.0f, 0, 1.0f, blended});
      EXPECT_EQ(KzOverlayDraw, 1) << "the preview's own 2D still goes in at once";
      EXPECT_EQ(KzForceModelBlend, 0);
    }
    EXPECT_EQ(KzDrawListCount(), 0) << "no mesh waits for the screen's flush";
    KzFlushDrawListAll();
    const DrawsByTarget draws = CountDraws();
    EXPECT_GT(draws.in_target, 0);
    EXPECT_EQ(draws.after, 0);
    KzResetDrawList();
  }
}

}  // namespace
}  // namespace kwal
