// A device whose draws are discarded checks and counts every draw and clear
// as before, answers as before, and leaves the picture as it was: nothing
// reaches OpenGL until drawing is taken up again.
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

TEST_F(GlDiscardedDrawsTest, DrawsAndClearsAreCheckedAndCountedButLeaveThePictureAsItWas) {
  device()->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0), D3D_OK);
  const std::vector<HRESULT> drawn = DrawEveryKind(0xFF00FF00);
  EXPECT_EQ(Capture().At(8, 8), 0xFF00FF00u);
  ASSERT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0), D3D_OK);

  gl()->set_draws_discarded(true);
  const uint64_t draws = gl()->draw_count();
  const uint64_t calls = gl()->gl_draw_calls();
  EXPECT_EQ(DrawEveryKind(0xFFFF0000), drawn) << "the same answers, refusals included";
  EXPECT_EQ(device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0), D3D_OK);
  EXPECT_EQ(device()->Clear(1, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(gl()->draw_count(), draws + 3);
  EXPECT_EQ(gl()->gl_draw_calls(), calls);
  EXPECT_EQ(Capture().At(8, 8), 0xFF102030u) << "neither the draws nor the clear reached the picture";

  gl()->set_draws_discarded(false);
  DrawEveryKind(0xFF0000FF);
  EXPECT_EQ(Capture().At(8, 8), 0xFF0000FFu);
}

}  // namespace
}  // namespace kwal::platform::testing
