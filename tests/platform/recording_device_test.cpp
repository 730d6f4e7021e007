// The recording device keeps Direct3D's bookkeeping while it writes calls down.
#include "platform/gfx/recording_device.h"

#include <gtest/gtest.h>

namespace kwal::platform {
namespace {

// Gives each test a fresh 320 by 240 device and gives back the reference from Create at the end.
class RecordingDeviceTest : public ::testing::Test {
 protected:
  RecordingDeviceTest() {
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 320;
    parameters.BackBufferHeight = 240;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    // With an automatic depth buffer Direct3D starts with depth testing on, which the first test
    // reads back as D3DRS_ZENABLE.
    parameters.EnableAutoDepthStencil = 1;
    parameters.AutoDepthStencilFormat = D3DFMT_D16;
    device_ = RecordingDevice::Create(parameters, D3DCAPS8{});
  }
  ~RecordingDeviceTest() override { device_->Release(); }

  RecordingDevice* device_;
};

TEST_F(RecordingDeviceTest, WritesCallsDownAndKeepsTheState) {
  device_->SetRenderState(D3DRS_ZWRITEENABLE, 0);
  device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
  device_->SetVertexShader(0x1C4);
  // A strip of two triangles takes four vertices, here of 32 bytes each.
  const uint8_t vertices[4 * 32] = {};
  device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, vertices, 32);
  // Arguments are written as plain numbers: D3DRS_ZWRITEENABLE is 14, D3DTOP_ADD is 7 and a
  // triangle strip is 5. The shader handle is in hexadecimal. The vertex pointer is left out, so
  // the text is the same on every run.
  EXPECT_EQ(device_->calls(),
            (std::vector<std::string>{"SetRenderState(14, 0)", "SetTextureStageState(1, 1, 7)",
                                      "SetVertexShader(0x1C4)", "DrawPrimitiveUP(5, 2, 32)"}));
  // Matching up to the comma counts the calls for this state whatever value was set.
  EXPECT_EQ(device_->CountCalls("SetRenderState(14,"), 1u);
  uint32_t value = 1;
  device_->GetRenderState(D3DRS_ZWRITEENABLE, &value);
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(device_->state().stage_state(1, D3DTSS_COLOROP), static_cast<uint32_t>(D3DTOP_ADD));
  D3DVIEWPORT8 viewport{};
  // No viewport was set, so it covers the back buffer.
  device_->GetViewport(&viewport);
  EXPECT_EQ(viewport.Width, 320u);
  EXPECT_EQ(device_->state().render_state(D3DRS_ZENABLE), static_cast<uint32_t>(D3DZB_TRUE));
}

TEST_F(RecordingDeviceTest, BindingsHoldReferencesAndDrawsFromMemoryUnbindStreamZero) {
  GfxTexture* texture = nullptr;
  GfxVertexBuffer* buffer = nullptr;
  ASSERT_EQ(device_->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  ASSERT_EQ(device_->CreateVertexBuffer(64, 0, 0x144, D3DPOOL_MANAGED, &buffer), D3D_OK);
  device_->SetTexture(0, texture);
  device_->SetStreamSource(0, buffer, 28);
  // Creation and binding make two references, and Release returns what is left. From here on the
  // binding alone keeps the object alive.
  EXPECT_EQ(texture->Release(), 1u);  // the device's reference remains
  EXPECT_EQ(buffer->Release(), 1u);
  GfxVertexBuffer* bound = nullptr;
  uint32_t stride = 0;
  device_->GetStreamSource(0, &bound, &stride);
  EXPECT_EQ(bound, buffer);
  EXPECT_EQ(stride, 28u);
  // GetStreamSource added a reference for the caller. Without this release the buffer would
  // outlive its binding and the count below would be 4.
  bound->Release();
  const uint8_t vertices[3 * 28] = {};
  device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vertices, 28);
  device_->GetStreamSource(0, &bound, &stride);
  EXPECT_EQ(bound, nullptr);  // and the buffer is gone with the binding
  EXPECT_EQ(device_->live_resources(), 3u);
  // Unbinding drops the texture's last reference. The two resources still counted were not created
  // by this test.
  device_->SetTexture(0, nullptr);
  EXPECT_EQ(device_->live_resources(), 2u);
}

TEST_F(RecordingDeviceTest, LossAndResetFollowDirect3D) {
  EXPECT_EQ(device_->TestCooperativeLevel(), D3D_OK);
  // The argument is the number of TestCooperativeLevel calls that still answer "lost". The failed
  // Reset in between does not use one up: the calls give lost, lost, then ready for a reset.
  device_->SimulateDeviceLoss(2);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
  D3DPRESENT_PARAMETERS parameters = device_->parameters();
  EXPECT_EQ(device_->Reset(&parameters), D3DERR_DEVICELOST);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  // Being ready for a reset is not enough to present.
  EXPECT_EQ(device_->Present(nullptr, nullptr), D3DERR_DEVICELOST);

  GfxSurface* back_buffer = nullptr;
  ASSERT_EQ(device_->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back_buffer), D3D_OK);
  EXPECT_EQ(device_->Reset(&parameters), D3DERR_INVALIDCALL);  // the back buffer is still held
  back_buffer->Release();
  GfxTexture* managed = nullptr;
  device_->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &managed);
  // Set to a value other than the default, so the check after the reset can tell that it was put
  // back.
  device_->SetRenderState(D3DRS_FOGENABLE, 1);
  parameters.BackBufferWidth = 640;
  ASSERT_EQ(device_->Reset(&parameters), D3D_OK);  // managed textures may stay
  EXPECT_EQ(device_->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(device_->state().render_state(D3DRS_FOGENABLE), 0u);  // states back to their defaults
  D3DVIEWPORT8 viewport{};
  device_->GetViewport(&viewport);
  EXPECT_EQ(viewport.Width, 640u);
  managed->Release();
}

}  // namespace
}  // namespace kwal::platform
