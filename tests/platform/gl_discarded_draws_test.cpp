// A device whose back-buffer draws are discarded checks and counts every draw
// and clear as before, answers as before, and leaves the back buffer as it
// was, while draws into other targets still go out. A picture that needed
// the discarded draws -- a copy of the back buffer drawn with later, or a
// read of it -- is counted.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gl_device_fixture.h"

namespace kwal::platform::testing {
namespace {

struct ScreenVertex {
  float x, y, z, rhw;
  D3DCOLOR diffuse;
};
constexpr uint32_t kScreenFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

class GlDiscardedDrawsTest : public HeadlessDeviceTest {
 protected:
  uint32_t width() const override { return 16; }
  uint32_t height() const override { return 16; }

  // Every draw kind over the whole target in one colour; the results.
  std::vector<HRESULT> DrawEveryKind(D3DCOLOR colour) {
    const ScreenVertex quad[4] = {{-1, -1, 0.5f, 1, colour},
                                  {17, -1, 0.5f, 1, colour},
                                  {-1, 17, 0.5f, 1, colour},
                                  {17, 17, 0.5f, 1, colour}};
    const uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
    device()->SetVertexShader(kScreenFvf);
    std::vector<HRESULT> results;
    results.push_back(device()->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ScreenVertex)));
    results.push_back(device()->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, indices, D3DFMT_INDEX16,
                                                       quad, sizeof(ScreenVertex)));
    GfxVertexBuffer* buffer = nullptr;
    EXPECT_EQ(
        device()->CreateVertexBuffer(sizeof quad, D3DUSAGE_WRITEONLY, kScreenFvf, D3DPOOL_MANAGED, &buffer),
        D3D_OK);
    uint8_t* data = nullptr;
    EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, quad, sizeof quad);
    buffer->Unlock();
    device()->SetStreamSource(0, buffer, sizeof(ScreenVertex));
    results.push_back(device()->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2));
    results.push_back(device()->DrawPrimitive(D3DPT_TRIANGLESTRIP, 1, 2));  // past the buffer's end
    device()->SetStreamSource(0, nullptr, 0);
    buffer->Release();
    return results;
  }
};

TEST_F(GlDiscardedDrawsTest, DrawsAndClearsAreCheckedAndCountedButLeaveTheBackBufferAsItWas) {
  device()->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0), D3D_OK);
  const std::vector<HRESULT> drawn = DrawEveryKind(0xFF00FF00);
  EXPECT_EQ(Capture().At(8, 8), 0xFF00FF00u);
  ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0), D3D_OK);

  gl()->set_back_buffer_draws_discarded(true);
  const uint64_t draws = gl()->draw_count();
  const uint64_t calls = gl()->gl_draw_calls();
  EXPECT_EQ(DrawEveryKind(0xFFFF0000), drawn) << "the same answers, refusals included";
  EXPECT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0), D3D_OK);
  EXPECT_EQ(device()->Clear(1, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(gl()->draw_count(), draws + 3);
  EXPECT_EQ(gl()->gl_draw_calls(), calls);
  EXPECT_EQ(gl()->undrawn_picture_uses(), 0u);
  EXPECT_EQ(Capture().At(8, 8), 0xFF102030u) << "neither the draws nor the clear reached the picture";
  EXPECT_EQ(gl()->undrawn_picture_uses(), 1u) << "reading out the back buffer that missed them";

  // Drawing again from a whole clear on gives a picture of its own.
  gl()->set_back_buffer_draws_discarded(false);
  ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  DrawEveryKind(0xFF0000FF);
  EXPECT_EQ(Capture().At(8, 8), 0xFF0000FFu);
  EXPECT_EQ(gl()->undrawn_picture_uses(), 1u);
}

TEST_F(GlDiscardedDrawsTest, DrawsIntoOtherTargetsStillGoOut) {
  GfxTexture* target = nullptr;
  ASSERT_EQ(
      device()->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target),
      D3D_OK);
  GfxSurface* level = nullptr;
  GfxSurface* back_buffer = nullptr;
  GfxSurface* depth = nullptr;
  ASSERT_EQ(target->GetSurfaceLevel(0, &level), D3D_OK);
  ASSERT_EQ(device()->GetRenderTarget(&back_buffer), D3D_OK);
  ASSERT_EQ(device()->GetDepthStencilSurface(&depth), D3D_OK);
  gl()->set_back_buffer_draws_discarded(true);
  ASSERT_EQ(device()->SetRenderTarget(level, nullptr), D3D_OK);
  device()->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  DrawEveryKind(0xFFFFFF00);
  ASSERT_EQ(device()->SetRenderTarget(back_buffer, depth), D3D_OK);
  gl()->set_back_buffer_draws_discarded(false);
  ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  device()->SetTexture(0, target);
  device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  DrawEveryKind(0xFFFFFFFF);
  device()->SetTexture(0, nullptr);
  EXPECT_EQ(Capture().At(8, 8), 0xFFFFFF00u) << "the texture holds what was drawn into it";
  EXPECT_EQ(gl()->undrawn_picture_uses(), 0u);
  level->Release();
  back_buffer->Release();
  depth->Release();
  target->Release();
}

// As the screen fade does: a copy of the back buffer, drawn over a later
// frame. Taken from a frame whose draws were discarded, it counts once it is
// drawn with; taken after a whole clear, it does not.
TEST_F(GlDiscardedDrawsTest, ACopyOfAnUndrawnFrameCountsOnceItIsDrawnWith) {
  GfxTexture* grab = nullptr;
  ASSERT_EQ(device()->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &grab), D3D_OK);
  GfxSurface* grab_level = nullptr;
  GfxSurface* back_buffer = nullptr;
  ASSERT_EQ(grab->GetSurfaceLevel(0, &grab_level), D3D_OK);
  ASSERT_EQ(device()->GetRenderTarget(&back_buffer), D3D_OK);
  device()->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  auto draw_with_grab = [&] {
    device()->SetTexture(0, grab);
    device()->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    DrawEveryKind(0xFFFFFFFF);
    device()->SetTexture(0, nullptr);
  };

  gl()->set_back_buffer_draws_discarded(true);
  ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  DrawEveryKind(0xFF00FF00);
  ASSERT_EQ(device()->CopyRects(back_buffer, nullptr, 0, grab_level, nullptr), D3D_OK);
  draw_with_grab();
  EXPECT_EQ(gl()->undrawn_picture_uses(), 0u) << "a discarded draw uses nothing";

  gl()->set_back_buffer_draws_discarded(false);
  ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  draw_with_grab();
  const uint64_t uses = gl()->undrawn_picture_uses();
  EXPECT_GT(uses, 0u);

  ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device()->CopyRects(back_buffer, nullptr, 0, grab_level, nullptr), D3D_OK);
  draw_with_grab();
  EXPECT_EQ(gl()->undrawn_picture_uses(), uses) << "a copy of a drawn frame";
  grab_level->Release();
  back_buffer->Release();
  grab->Release();
}

}  // namespace
}  // namespace kwal::platform::testing
